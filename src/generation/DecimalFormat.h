#pragma once

// How numbers are written in the listing: decimals in the general format
// with at most 15 significant digits, and whole numbers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// General format with at most 15 significant digits; the decimal separator is
// always the point. Fixed notation for 1E-4 <= |Value| < 1E15, else "dE[-]n".
std::string FormatDecimal(double Value);

// Longest text FormatDecimal can produce, e.g. "-1.23456789012345E-308".
inline constexpr std::size_t MaxDecimalLength = 24;

// Writes FormatDecimal(Value) at Out (room for MaxDecimalLength characters)
// and returns the end.
char* WriteDecimal(char* Out, double Value);

// The layout of a magnitude 0.d1d2...dn x 10^Exponent, the same for the
// listing's numbers and for those in the fields' tooltips: fixed notation for
// FirstFixedExponent <= Exponent <= LastFixedExponent, that is from 1E-4 up
// to below 1E15, else "d.d2...dnE[-]m" with m = Exponent - 1.
inline constexpr int FirstFixedExponent = -3;
inline constexpr int LastFixedExponent = 15;

constexpr bool IsFixedLayout(int Exponent)
{
    return Exponent >= FirstFixedExponent && Exponent <= LastFixedExponent;
}

// Room that WriteDecimalLayout needs beyond the digits themselves.
inline constexpr std::size_t DecimalLayoutRoom = 24;

// Writes the magnitude 0.Digits x 10^Exponent in that layout at Out (room for
// Digits.size() + DecimalLayoutRoom characters) and returns the end. Digits
// holds at least one digit, neither the first nor the last of them a zero.
char* WriteDecimalLayout(char* Out, std::string_view Digits, int Exponent);

// Writes a whole number in decimal, with a '-' when it is negative (room for
// 20 characters), and returns the end.
char* WriteInteger(char* Out, std::int64_t Value);
