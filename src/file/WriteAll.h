#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

// How long a write may wait for a descriptor that takes nothing more, or
// no limit at all.
using TStallLimit = std::optional<std::chrono::milliseconds>;
inline constexpr TStallLimit WaitAsLongAsItTakes = std::nullopt;

// Writes all of Data to Fd. Short writes and interruptions are resumed, and
// a descriptor opened without blocking that takes nothing now is waited for;
// when it takes nothing for StallLimit (each piece taken starts the wait
// anew), the write fails with ETIMEDOUT. Throws EInOutError with the
// system's error number.
void WriteAll(int Fd, const char* Data, std::size_t Size, TStallLimit StallLimit);
