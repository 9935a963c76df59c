#include "ExtendedSineCosine.h"

#include "SoftExtended.h"

#include <cmath>
#include <cstdint>

#include <mpfr.h>

namespace {

using namespace ExtendedFormat;

// The extended encoding of a value that MPFR holds in 64 bits. Sine and
// cosine of a double lie far inside the range of the extended format's
// normal values (the smallest magnitude, other than the zeros, is that of
// the sine of the smallest denormal double, 2^-1074), so no denormal and no
// overflow can occur, and MPFR's default exponent range serves.
TExtendedBits EncodeExtended(const mpfr_t Value)
{
    const auto Sign = static_cast<std::uint16_t>(mpfr_signbit(Value) ? SignBit : 0);
    if (mpfr_zero_p(Value)) return {Sign, 0};
    // |Value| = Significand x 2^(Exponent - 64), 2^63 <= Significand < 2^64.
    const mpfr_exp_t Exponent = mpfr_get_exp(Value);
    mpfr_t Significand;
    mpfr_init2(Significand, 64);
    mpfr_mul_2si(Significand, Value, 64 - Exponent, MPFR_RNDN);
    mpfr_abs(Significand, Significand, MPFR_RNDN);
    // uintmax_t: unsigned long has only 32 bits on Windows.
    static_assert(sizeof(std::uintmax_t) >= sizeof(std::uint64_t), "uintmax_t holds 64 bits");
    const auto Bits = static_cast<std::uint64_t>(mpfr_get_uj(Significand, MPFR_RNDN));
    mpfr_clear(Significand);
    return {static_cast<std::uint16_t>(Sign | (Exponent - 1 + ExponentBias)), Bits};
}

} // namespace

TExtendedSineCosine ExtendedSineCosine(double Radians)
{
    if (std::isnan(Radians)) {
        const TExtendedBits Nan = TSoftExtended(Radians).Bits();
        return {Nan, Nan};
    }
    if (std::fabs(Radians) >= 0x1p63) return {{0, 0}, {0, 0}};

    // MPFR's flags are the calling thread's; they are put back as they were.
    const mpfr_flags_t Flags = mpfr_flags_save();
    mpfr_t Argument, Sine, Cosine;
    mpfr_init2(Argument, 53);
    mpfr_init2(Sine, 64);
    mpfr_init2(Cosine, 64);
    mpfr_set_d(Argument, Radians, MPFR_RNDN);
    mpfr_sin_cos(Sine, Cosine, Argument, MPFR_RNDN);
    const TExtendedSineCosine Result{EncodeExtended(Sine), EncodeExtended(Cosine)};
    mpfr_clear(Cosine);
    mpfr_clear(Sine);
    mpfr_clear(Argument);
    // The constants that MPFR keeps for the calling thread (pi, at the last
    // precision asked for) are freed again: a thread that generates a
    // listing and ends would otherwise take them with it, unfreed. They cost
    // microseconds to compute again, once a listing.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    mpfr_flags_restore(Flags, MPFR_FLAGS_ALL);
    return Result;
}
