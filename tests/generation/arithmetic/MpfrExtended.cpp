#include "MpfrExtended.h"

#include <cstdint>

#include <mpfr.h>

namespace MpfrExtended {

namespace {

using namespace ExtendedFormat;

// The extended format in MPFR's terms (values 0.1xxx x 2^e): the largest
// finite value lies below 2^16384, the smallest denormal is 2^-16445, and
// normal values start at 2^-16382.
constexpr mpfr_exp_t LargestExponent = 16384;
constexpr mpfr_exp_t SmallestExponent = -16444;
constexpr mpfr_exp_t SmallestNormalExponent = -16381;

// One value at 64 bits in the extended format's exponent range, for the
// lifetime of the object; the previous range is restored at its end.
class TScope {
public:
    TScope() : MinExponent_(mpfr_get_emin()), MaxExponent_(mpfr_get_emax())
    {
        mpfr_set_emin(SmallestExponent);
        mpfr_set_emax(LargestExponent);
    }
    ~TScope()
    {
        mpfr_set_emin(MinExponent_);
        mpfr_set_emax(MaxExponent_);
    }
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

private:
    mpfr_exp_t MinExponent_, MaxExponent_;
};

class TValue {
public:
    TValue() { mpfr_init2(Value_, 64); }
    explicit TValue(TExtendedBits Bits) : TValue() { Set(Bits); }
    ~TValue() { mpfr_clear(Value_); }
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;

    mpfr_ptr operator*() { return Value_; }

    void Set(TExtendedBits Bits)
    {
        const bool Negative = (Bits.SignExponent & SignBit) != 0;
        const int Field = Bits.SignExponent & ExponentMask;
        if (Field == ExponentMask) {
            if (Bits.Significand == IntegerBit)
                mpfr_set_inf(Value_, Negative ? -1 : 1);
            else
                mpfr_set_nan(Value_);
            return;
        }
        if (Bits.Significand == 0) {
            mpfr_set_zero(Value_, Negative ? -1 : 1);
            return;
        }
        // uintmax_t: unsigned long has only 32 bits on Windows.
        mpfr_set_uj(Value_, Bits.Significand, MPFR_RNDN);                                      // exact
        mpfr_mul_2si(Value_, Value_, (Field == 0 ? 1 : Field) - ExponentBias - 63, MPFR_RNDN); // exact
        if (Negative) mpfr_neg(Value_, Value_, MPFR_RNDN);
    }

    // Rounds an exact or once-rounded result (with its ternary value) to the
    // denormals, then encodes it.
    TExtendedBits Get(int Ternary)
    {
        mpfr_subnormalize(Value_, mpfr_check_range(Value_, Ternary, MPFR_RNDN), MPFR_RNDN);
        return Bits();
    }

    TExtendedBits Bits()
    {
        if (mpfr_nan_p(Value_)) return DefaultNan;
        const auto Sign = static_cast<std::uint16_t>(mpfr_signbit(Value_) ? SignBit : 0);
        if (mpfr_inf_p(Value_)) return {static_cast<std::uint16_t>(Sign | ExponentMask), IntegerBit};
        if (mpfr_zero_p(Value_)) return {Sign, 0};
        const mpfr_exp_t Exponent = mpfr_get_exp(Value_);
        // Significand x 2^(Exponent - 64) for a normal value, Significand x
        // 2^-16445 for a denormal; exact either way.
        const mpfr_exp_t Scale = Exponent >= SmallestNormalExponent ? 64 - Exponent : 16445;
        mpfr_t Scaled;
        mpfr_init2(Scaled, 64);
        mpfr_mul_2si(Scaled, Value_, Scale, MPFR_RNDN);
        mpfr_abs(Scaled, Scaled, MPFR_RNDN);
        const auto Significand = static_cast<std::uint64_t>(mpfr_get_uj(Scaled, MPFR_RNDN));
        mpfr_clear(Scaled);
        const int Field =
            Exponent >= SmallestNormalExponent ? static_cast<int>(Exponent - 1 + ExponentBias) : 0;
        return {static_cast<std::uint16_t>(Sign | Field), Significand};
    }

private:
    mpfr_t Value_;
};

using TOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

TExtendedBits Apply(TOperation Operation, TExtendedBits A, TExtendedBits B)
{
    const TScope Scope;
    TValue X(A), Y(B), Result;
    return Result.Get(Operation(*Result, *X, *Y, MPFR_RNDN));
}

} // namespace

TExtendedBits Add(TExtendedBits A, TExtendedBits B)
{
    return Apply(mpfr_add, A, B);
}
TExtendedBits Subtract(TExtendedBits A, TExtendedBits B)
{
    return Apply(mpfr_sub, A, B);
}
TExtendedBits Multiply(TExtendedBits A, TExtendedBits B)
{
    return Apply(mpfr_mul, A, B);
}
TExtendedBits Divide(TExtendedBits A, TExtendedBits B)
{
    return Apply(mpfr_div, A, B);
}

bool Equal(TExtendedBits A, TExtendedBits B)
{
    const TScope Scope;
    TValue X(A), Y(B);
    return mpfr_equal_p(*X, *Y) != 0;
}

bool Less(TExtendedBits A, TExtendedBits B)
{
    const TScope Scope;
    TValue X(A), Y(B);
    return mpfr_less_p(*X, *Y) != 0;
}

bool LessOrEqual(TExtendedBits A, TExtendedBits B)
{
    const TScope Scope;
    TValue X(A), Y(B);
    return mpfr_lessequal_p(*X, *Y) != 0;
}

TExtendedBits FromDouble(double Value)
{
    const TScope Scope;
    TValue Result;
    return Result.Get(mpfr_set_d(*Result, Value, MPFR_RNDN));
}

TExtendedBits FromInt64(std::int64_t Value)
{
    const TScope Scope;
    TValue Result;
    return Result.Get(mpfr_set_sj(*Result, Value, MPFR_RNDN));
}

double ToDouble(TExtendedBits Value)
{
    const TScope Scope;
    TValue X(Value);
    return mpfr_get_d(*X, MPFR_RNDN);
}

TExtendedBits RoundToIntegral(TExtendedBits Value)
{
    const TScope Scope;
    TValue X(Value), Result;
    return Result.Get(mpfr_rint(*Result, *X, MPFR_RNDN));
}

bool TryRoundToInt64(TExtendedBits Value, std::int64_t& Result)
{
    const TScope Scope;
    TValue X(Value), Rounded;
    mpfr_rint(*Rounded, *X, MPFR_RNDN);
    if (mpfr_nan_p(*Rounded) || mpfr_cmp_si_2exp(*Rounded, -1, 63) < 0 ||
        mpfr_cmp_ui_2exp(*Rounded, 1, 63) >= 0)
        return false;
    Result = static_cast<std::int64_t>(mpfr_get_sj(*Rounded, MPFR_RNDN));
    return true;
}

namespace {

TExtendedBits Trigonometric(int (*Function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double Radians)
{
    const TScope Scope;
    mpfr_t Argument, Precise;
    mpfr_init2(Argument, 53);
    mpfr_init2(Precise, 256);
    mpfr_set_d(Argument, Radians, MPFR_RNDN);
    Function(Precise, Argument, MPFR_RNDN);
    TValue Result;
    const int Ternary = mpfr_set(*Result, Precise, MPFR_RNDN);
    mpfr_clear(Precise);
    mpfr_clear(Argument);
    return Result.Get(Ternary);
}

} // namespace

TExtendedBits Sine(double Radians)
{
    return Trigonometric(mpfr_sin, Radians);
}
TExtendedBits Cosine(double Radians)
{
    return Trigonometric(mpfr_cos, Radians);
}

TExtendedBits PowerOfTen(unsigned Exponent)
{
    const TScope Scope;
    TValue Result;
    return Result.Get(mpfr_ui_pow_ui(*Result, 10, Exponent, MPFR_RNDN));
}

bool IsNan(TExtendedBits Value)
{
    return (Value.SignExponent & ExponentMask) == ExponentMask && Value.Significand != IntegerBit;
}

} // namespace MpfrExtended
