#pragma once

// The 18 significant digits of a double by integer arithmetic alone.
//
// A positive normal double is Magnitude = M x 2^(B - 52), with the 53-bit
// integer M (2^52 <= M < 2^53) and the binary exponent B, 2^B <= Magnitude <
// 2^(B + 1). Let D = floor(log10(Magnitude)) and K = 17 - D; then
// 10^17 <= Magnitude x 10^K < 10^18, the 18-digit significand nearest to
// Magnitude is the integer nearest to Magnitude x 10^K, and the value is
// about 0.significand x 10^(18 - K).
//
// D comes from a table over B: with T the largest integer such that
// 10^T <= 2^B, D is T, or T + 1 when Magnitude >= 10^(T + 1), which holds
// exactly when M >= ceil(10^(T + 1) x 2^(52 - B)), the threshold kept for B.
// The table is computed at compile time with exact integer arithmetic, so D
// is never estimated.
//
// The product is exact: Magnitude x 10^K = M x 5^K x 2^(K + B - 52). For
// -33 <= B <= 56, D runs from -10 to 17 and K from 27 down to 0; 5^K <= 5^27
// < 2^63 and M < 2^53, so P = M x 5^K < 2^116 is one exact 64 x 64-bit
// product in 128 bits. With S = 52 - B - K, Magnitude x 10^K = P / 2^S,
// where S lies between -5 and 59 (checked with the table). When S <= 0 the
// value is the whole number P x 2^-S, below 10^18, with nothing to round.
// When S > 0 the whole part is P >> S and the fraction is exactly R / 2^S
// for the remainder R = P mod 2^S, below 2^59; R compared with the half
// 2^(S - 1) says without error whether the fraction is below, at or above
// one half: above rounds up, at rounds to the even whole part, below keeps
// it. Rounding up 10^18 - 1 gives 10^18, written as 10^17 with the exponent
// one higher, as std::to_chars does when the rounding carries into a new
// digit. Nothing is approximated, so every value in the range gets its
// correctly rounded 18 digits, ties included.
//
// Inline, with its table, so that the formatter's hot path has no call.

#include <bit>
#include <cstdint>
#include <initializer_list>

// The 18-digit decimal nearest to a double: Magnitude is about
// 0.Significand x 10^Exponent, with 10^17 <= Significand < 10^18.
struct TEighteenDigits {
    std::uint64_t Significand;
    int Exponent;
};

// The binary exponents of the magnitudes that TryNearestEighteenDigits takes:
// 2^MinBinaryExponent <= Magnitude < 2^(MaxBinaryExponent + 1), about
// 1.16E-10 to 1.44E17.
inline constexpr int NearestEighteenDigitsMinBinaryExponent = -33;
inline constexpr int NearestEighteenDigitsMaxBinaryExponent = 56;

namespace NearestEighteenDigitsDetail {

// The typedef form: only it takes __extension__, which keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 TUint128; // NOLINT(modernize-use-using)

constexpr int MinBinaryExponent = NearestEighteenDigitsMinBinaryExponent;
constexpr int MaxBinaryExponent = NearestEighteenDigitsMaxBinaryExponent;
constexpr std::uint64_t TenToThe17 = 100000000000000000u;
constexpr std::uint64_t TenToThe18 = 1000000000000000000u;

constexpr TUint128 Power(unsigned Base, int Exponent)
{
    TUint128 Result = 1;
    for (int I = 0; I < Exponent; ++I) Result *= Base;
    return Result;
}

// 2^B x 10^E as the fraction Numerator / Denominator of whole numbers.
struct TFraction {
    TUint128 Numerator, Denominator;
};

constexpr TFraction PowersOfTwoAndTen(int B, int E)
{
    return {(B >= 0 ? Power(2, B) : 1) * (E >= 0 ? Power(10, E) : 1),
            (B < 0 ? Power(2, -B) : 1) * (E < 0 ? Power(10, -E) : 1)};
}

// One way to scale: Magnitude x 10^K = M x FivePower / 2^Shift, and the
// value about 0.significand x 10^Exponent (Exponent = 18 - K).
struct TScaling {
    std::uint64_t FivePower;
    int Shift;
    int Exponent;
};

// One binary exponent B: significands below Threshold (magnitudes below
// 10^(T + 1)) take Below, with K = 17 - T; those at or above it take Above,
// with K = 16 - T.
struct TBinade {
    std::uint64_t Threshold;
    TScaling Below, Above;
};

struct TBinades {
    TBinade Of[MaxBinaryExponent - MinBinaryExponent + 1];
};

constexpr TScaling Scaling(int B, int Scale)
{
    return {static_cast<std::uint64_t>(Power(5, Scale)), 52 - B - Scale, 18 - Scale};
}

inline constexpr TBinades Binades = [] {
    TBinades Table{};
    for (int B = MinBinaryExponent; B <= MaxBinaryExponent; ++B) {
        // The largest T with 10^T <= 2^B, that is 1 <= 2^B x 10^-T.
        int T = -20;
        while (PowersOfTwoAndTen(B, -(T + 1)).Numerator >= PowersOfTwoAndTen(B, -(T + 1)).Denominator) ++T;
        // ceil(10^(T + 1) x 2^(52 - B)), at most 2^53 (no significand
        // reaches it when 10^(T + 1) >= 2^(B + 1)).
        const TFraction Next = PowersOfTwoAndTen(52 - B, T + 1);
        TUint128 Threshold = (Next.Numerator + Next.Denominator - 1) / Next.Denominator;
        if (Threshold > Power(2, 53)) Threshold = Power(2, 53);
        Table.Of[B - MinBinaryExponent] = {static_cast<std::uint64_t>(Threshold), Scaling(B, 17 - T),
                                           Scaling(B, 16 - T)};
    }
    return Table;
}();

// Every K within 0 ... 27 (5^K below 2^63), every shift within -5 ... 59,
// every threshold a significand or 2^53, as the argument above needs.
constexpr bool ScalingsFit()
{
    for (const TBinade& Binade : Binades.Of) {
        for (const TScaling& Scaling : {Binade.Below, Binade.Above}) {
            const int Scale = 18 - Scaling.Exponent;
            if (Scale < 0 || Scale > 27 || Scaling.FivePower != Power(5, Scale)) return false;
            if (Scaling.Shift < -5 || Scaling.Shift > 59) return false;
        }
        if (Binade.Threshold < (std::uint64_t{1} << 52) || Binade.Threshold > (std::uint64_t{1} << 53))
            return false;
    }
    return true;
}
static_assert(ScalingsFit());
// Two binades worked out by hand: [1, 2) holds no power of ten above 1;
// [8, 16) holds 10, reached from the significand 10 x 2^49 on.
static_assert(Binades.Of[0 - MinBinaryExponent].Threshold == std::uint64_t{1} << 53);
static_assert(Binades.Of[0 - MinBinaryExponent].Below.Exponent == 1);
static_assert(Binades.Of[3 - MinBinaryExponent].Threshold == 10 * (std::uint64_t{1} << 49));
static_assert(Binades.Of[3 - MinBinaryExponent].Above.Exponent == 2);

} // namespace NearestEighteenDigitsDetail

// For a positive double in the range above, the 18-digit decimal nearest to
// it, an exact tie going to the even significand: the digits and exponent
// that std::to_chars writes in scientific notation with 17 digits after the
// point. Computed exactly from one 64 x 64-bit product. Returns false, and
// leaves Digits as it is, for any other magnitude.
inline bool TryNearestEighteenDigits(double Magnitude, TEighteenDigits& Digits)
{
    using namespace NearestEighteenDigitsDetail;
    const auto Bits = std::bit_cast<std::uint64_t>(Magnitude);
    // A negative value (sign bit set), zero, a subnormal, an infinity or a
    // NaN all fall outside the range.
    const int BinaryExponent = static_cast<int>(Bits >> 52) - 1023;
    if (BinaryExponent < MinBinaryExponent || BinaryExponent > MaxBinaryExponent) return false;
    const std::uint64_t Significand = (Bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);

    const TBinade& Binade = Binades.Of[BinaryExponent - MinBinaryExponent];
    const bool Above = Significand >= Binade.Threshold;
    const std::uint64_t FivePower = Above ? Binade.Above.FivePower : Binade.Below.FivePower;
    const int Shift = Above ? Binade.Above.Shift : Binade.Below.Shift;
    int Exponent = Above ? Binade.Above.Exponent : Binade.Below.Exponent;
    const TUint128 Product = TUint128{Significand} * FivePower;
    const auto Low = static_cast<std::uint64_t>(Product);
    const auto High = static_cast<std::uint64_t>(Product >> 64);

    std::uint64_t Rounded;
    if (Shift <= 0) {
        // A whole number below 10^18, so High is 0.
        Rounded = Low << -Shift;
    } else {
        Rounded = (Low >> Shift) | (High << (64 - Shift));
        const std::uint64_t Remainder = Low & ((std::uint64_t{1} << Shift) - 1);
        const std::uint64_t Half = std::uint64_t{1} << (Shift - 1);
        if (Remainder > Half || (Remainder == Half && (Rounded & 1) != 0)) ++Rounded;
    }
    if (Rounded == TenToThe18) {
        Rounded = TenToThe17;
        ++Exponent;
    }
    Digits = {Rounded, Exponent};
    return true;
}
