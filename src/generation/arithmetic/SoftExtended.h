#pragma once

#include "ExtendedBits.h"

#include <compare>
#include <cstdint>

// The x87 80-bit extended format in software, for platforms whose long double
// is another format: a 64-bit significand, the exponent range of the format
// with gradual underflow (denormals), and every operation rounded once to
// nearest, ties to even, exactly as the x87 unit rounds it with its precision
// control at 64 bits and its exceptions masked. Overflow gives an infinity,
// invalid operations (infinity minus infinity, zero times infinity, 0 / 0,
// infinity / infinity) the default NaN, and a NaN operand gives that NaN,
// quieted; of two NaNs the one the x87 unit picks.
//
// The interface is the one of THardwareExtended, so that the arithmetic is
// written once for either.
class TSoftExtended {
public:
    // +0
    constexpr TSoftExtended() = default;
    // Exact.
    explicit TSoftExtended(double Value);
    explicit TSoftExtended(std::int64_t Value);
    explicit TSoftExtended(std::int32_t Value) : TSoftExtended(std::int64_t{Value}) {}

    static constexpr TSoftExtended FromBits(TExtendedBits Bits) { return TSoftExtended(Bits); }
    constexpr TExtendedBits Bits() const { return Bits_; }

    // The nearest double, ties to even, with the double's gradual underflow;
    // an infinity beyond its range.
    double ToDouble() const;

    // The nearest whole number, ties to even (the sign of a zero kept).
    TSoftExtended RoundToIntegral() const;
    // Rounds to the nearest whole number, ties to even; false when that lies
    // outside the 64-bit signed range, or for a NaN.
    bool TryRoundToInt64(std::int64_t& Result) const;

    bool IsInf() const
    {
        return (Bits_.SignExponent & ExtendedFormat::ExponentMask) == ExtendedFormat::ExponentMask &&
               Bits_.Significand == ExtendedFormat::IntegerBit;
    }
    bool IsNan() const
    {
        return (Bits_.SignExponent & ExtendedFormat::ExponentMask) == ExtendedFormat::ExponentMask &&
               Bits_.Significand != ExtendedFormat::IntegerBit;
    }

    TSoftExtended operator-() const
    {
        return TSoftExtended(TExtendedBits{
            static_cast<std::uint16_t>(Bits_.SignExponent ^ ExtendedFormat::SignBit), Bits_.Significand});
    }
    TSoftExtended Abs() const
    {
        return TSoftExtended(
            TExtendedBits{static_cast<std::uint16_t>(Bits_.SignExponent & ExtendedFormat::ExponentMask),
                          Bits_.Significand});
    }

    friend TSoftExtended operator+(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator-(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator*(TSoftExtended A, TSoftExtended B);
    friend TSoftExtended operator/(TSoftExtended A, TSoftExtended B);
    TSoftExtended& operator+=(TSoftExtended B) { return *this = *this + B; }
    TSoftExtended& operator-=(TSoftExtended B) { return *this = *this - B; }
    TSoftExtended& operator*=(TSoftExtended B) { return *this = *this * B; }
    TSoftExtended& operator/=(TSoftExtended B) { return *this = *this / B; }

    // IEEE comparisons: -0 equals +0, a NaN is unordered (only != holds).
    friend bool operator==(TSoftExtended A, TSoftExtended B);
    friend std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B);

private:
    explicit constexpr TSoftExtended(TExtendedBits Bits) : Bits_(Bits) {}

    TExtendedBits Bits_{0, 0};
};
