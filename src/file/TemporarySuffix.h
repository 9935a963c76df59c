#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The letters that end a temporary file's name, so that names made at once
// by this process (ProcessId) or another differ.
inline constexpr std::size_t TemporarySuffixLength = 6;
std::string TemporarySuffix(std::uint64_t ProcessId);
