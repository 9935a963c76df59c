#pragma once

#include "ExtendedBits.h"

#include <cfloat>

// Where long double is the x87 80-bit extended format (x86 and x86-64), the
// extended arithmetic is the hardware's: THardwareExtended is a long double
// with the interface of TSoftExtended, every operation one inline x87
// instruction, as fast as long double itself. The x87 unit rounds every
// result to nearest, ties to even, at 64 bits (the precision control of
// x86-64 Linux) with its exceptions masked.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define PADARRAY_HARDWARE_EXTENDED 1

#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>

class THardwareExtended {
public:
    // +0
    constexpr THardwareExtended() = default;
    // Exact.
    explicit constexpr THardwareExtended(double Value) : Value_(Value) {}
    explicit constexpr THardwareExtended(std::int64_t Value) : Value_(static_cast<long double>(Value)) {}
    explicit constexpr THardwareExtended(std::int32_t Value) : Value_(Value) {}

    // TExtendedBits has the memory layout of a long double (the 10 bytes of
    // the format, then padding), so that a value read from a table of bits
    // is one load.
    static THardwareExtended FromBits(const TExtendedBits& Bits)
    {
        static_assert(sizeof(TExtendedBits) == sizeof(long double) &&
                      offsetof(TExtendedBits, Significand) == 0 &&
                      offsetof(TExtendedBits, SignExponent) == 8);
        return Of(std::bit_cast<long double>(Bits));
    }
    TExtendedBits Bits() const
    {
        // The padding after the 10 bytes comes along, as padding.
        return std::bit_cast<TExtendedBits>(Value_);
    }

    double ToDouble() const { return static_cast<double>(Value_); }

    THardwareExtended RoundToIntegral() const { return Of(rintl(Value_)); }
    bool TryRoundToInt64(std::int64_t& Result) const
    {
        const long double Rounded = rintl(Value_);
        if (!(Rounded >= -0x1p63L && Rounded < 0x1p63L)) return false;
        Result = static_cast<std::int64_t>(Rounded);
        return true;
    }

    bool IsInf() const { return std::isinf(Value_); }
    bool IsNan() const { return std::isnan(Value_); }

    THardwareExtended operator-() const { return Of(-Value_); }
    THardwareExtended Abs() const { return Of(std::fabs(Value_)); }

    friend THardwareExtended operator+(THardwareExtended A, THardwareExtended B)
    {
        return Of(A.Value_ + B.Value_);
    }
    friend THardwareExtended operator-(THardwareExtended A, THardwareExtended B)
    {
        return Of(A.Value_ - B.Value_);
    }
    friend THardwareExtended operator*(THardwareExtended A, THardwareExtended B)
    {
        return Of(A.Value_ * B.Value_);
    }
    friend THardwareExtended operator/(THardwareExtended A, THardwareExtended B)
    {
        return Of(A.Value_ / B.Value_);
    }
    THardwareExtended& operator+=(THardwareExtended B) { return *this = *this + B; }
    THardwareExtended& operator-=(THardwareExtended B) { return *this = *this - B; }
    THardwareExtended& operator*=(THardwareExtended B) { return *this = *this * B; }
    THardwareExtended& operator/=(THardwareExtended B) { return *this = *this / B; }

    friend bool operator==(THardwareExtended A, THardwareExtended B) { return A.Value_ == B.Value_; }
    friend std::partial_ordering operator<=>(THardwareExtended A, THardwareExtended B)
    {
        return A.Value_ <=> B.Value_;
    }

private:
    static constexpr THardwareExtended Of(long double Value)
    {
        THardwareExtended Result;
        Result.Value_ = Value;
        return Result;
    }

    long double Value_ = 0.0L;
};

#endif
