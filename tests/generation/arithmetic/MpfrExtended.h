#pragma once

#include "ExtendedBits.h"

#include <cstdint>

// A third, independent model of the extended format's arithmetic, built on
// GNU MPFR: each operation computed at a precision of 64 bits in the exponent
// range of the extended format with its denormals (mpfr_subnormalize),
// rounded to nearest, ties to even. It knows NaNs only as such (no sign, no
// payload): a NaN result is given as the default NaN.
//
// MPFR keeps its exponent range per thread; each operation sets the range of
// the extended format and puts the previous one back.
namespace MpfrExtended {

inline constexpr TExtendedBits DefaultNan{0xFFFF, 0xC000000000000000u};

TExtendedBits Add(TExtendedBits A, TExtendedBits B);
TExtendedBits Subtract(TExtendedBits A, TExtendedBits B);
TExtendedBits Multiply(TExtendedBits A, TExtendedBits B);
TExtendedBits Divide(TExtendedBits A, TExtendedBits B);

bool Equal(TExtendedBits A, TExtendedBits B);
bool Less(TExtendedBits A, TExtendedBits B);
bool LessOrEqual(TExtendedBits A, TExtendedBits B);

TExtendedBits FromDouble(double Value);
TExtendedBits FromInt64(std::int64_t Value);
double ToDouble(TExtendedBits Value);
TExtendedBits RoundToIntegral(TExtendedBits Value);
bool TryRoundToInt64(TExtendedBits Value, std::int64_t& Result);

bool IsNan(TExtendedBits Value);

// The sine and cosine of a double, computed at 256 bits and then rounded to
// the extended format.
TExtendedBits Sine(double Radians);
TExtendedBits Cosine(double Radians);

// 10^Exponent rounded to the extended format.
TExtendedBits PowerOfTen(unsigned Exponent);

} // namespace MpfrExtended
