#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Second, deliberately plain implementations of the decimal formatter and of
// the decimal reader's arithmetic, computed exactly with big integers, to
// check the fast ones against.

// FormatDecimal for a finite Value: the exact decimal expansion of the double,
// rounded to 18 significant digits (ties to even), cut to 15 (a 16th digit of
// 5 or more rounds up), trailing zeros dropped, then laid out in fixed or
// scientific notation.
std::string ReferenceFormatDecimal(double Value);

// The value that ReadDecimal gives for valid text with these mantissa digits
// (those before and after the point, in order) and power of ten X - P, where
// |X - P| < 5120. Models every extended-precision step exactly: each M * 10
// and each + digit rounded to a 64-bit mantissa, the up to three scaling
// factors each the 64-bit-mantissa value nearest to its power of ten, each
// product or quotient rounded to 64 bits, then the rounding to double; all
// ties to even. Throws EOverflow where the extended or the double range is
// exceeded.
double ReferenceReadDecimal(bool Negative, std::string_view Digits, std::int64_t Power);
