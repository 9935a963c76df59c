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
// system's error number. On Windows the bytes go to the descriptor's handle
// as they are, in no text mode, and a write waits for its reader: Windows'
// handles block, and StallLimit does not apply.
void WriteAll(int Fd, const char* Data, std::size_t Size, TStallLimit StallLimit);
