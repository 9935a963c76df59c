#pragma once

// How numbers are written in the listing: decimals in the general format
// with at most 15 significant digits, and whole numbers.

#include <cstddef>
#include <cstdint>
#include <string>

// General format with at most 15 significant digits; the decimal separator is
// always the point. Fixed notation for 1E-4 <= |Value| < 1E15, else "dE[-]n".
std::string FormatDecimal(double Value);

// Longest text FormatDecimal can produce, e.g. "-1.23456789012345E-308".
inline constexpr std::size_t MaxDecimalLength = 24;

// Writes FormatDecimal(Value) at Out (room for MaxDecimalLength characters)
// and returns the end.
char* WriteDecimal(char* Out, double Value);

// Writes a whole number in decimal, with a '-' when it is negative (room for
// 20 characters), and returns the end.
char* WriteInteger(char* Out, std::int64_t Value);
