// The 18 significant digits of a double by integer arithmetic alone.
//
// A positive normal double is Magnitude = M x 2^(B - 52), with the 53-bit
// integer M (2^52 <= M < 2^53) and the binary exponent B, 2^B <= Magnitude <
// 2^(B + 1). Let T = floor(B x log10(2)), so that 10^T <= 2^B < 10^(T + 1),
// and K = 17 - T. Then
//     10^17 <= 2^B x 10^K <= Magnitude x 10^K < 2^(B + 1) x 10^K < 2 x 10^18,
// so Magnitude x 10^K has 18 or 19 digits before its point; with 19, K - 1
// gives 18 (10^17 <= Magnitude x 10^(K - 1) < 2 x 10^17). With that K the
// 18-digit significand nearest to Magnitude is the integer nearest to
// Magnitude x 10^K, and the value is about 0.significand x 10^(18 - K).
//
// The product is exact: Magnitude x 10^K = M x 5^K x 2^(K + B - 52), and
// for -33 <= B <= 56, T runs from -10 to 16, K from 27 down to 1 and K - 1
// from 26 down to 0. 5^K <= 5^27 < 2^63 and M < 2^53, so
// P = M x 5^K < 2^116 is one exact 64 x 64-bit product in 128 bits. With
// S = 52 - B - K, Magnitude x 10^K = P / 2^S, where S lies between -5 and
// 59. When S <= 0 the value is the whole number P x 2^-S, below 2 x 10^18,
// with nothing to round. When S > 0 the whole part is P >> S and the
// fraction is exactly R / 2^S for the remainder R = P mod 2^S, so R compared
// with the half 2^(S - 1) says without error whether the fraction is below,
// at or above one half: above rounds up, at rounds to the even whole part,
// below keeps it. Rounding up 10^18 - 1 gives 10^18, written as 10^17 with
// the exponent one higher, as std::to_chars does when the rounding carries
// into a new digit. Nothing is approximated, so every value in the range
// gets its correctly rounded 18 digits, ties included.
//
// T comes from the usual estimate floor(B x 1233 / 4096); that it equals
// floor(B x log10(2)) over the whole range is checked at compile time below,
// with integers.

#include "NearestEighteenDigits.h"

#include <cstring>

namespace {

__extension__ typedef unsigned __int128 TUint128;

constexpr int MinBinaryExponent = NearestEighteenDigitsMinBinaryExponent;
constexpr int MaxBinaryExponent = NearestEighteenDigitsMaxBinaryExponent;
constexpr std::uint64_t TenToThe17 = 100000000000000000u;
constexpr std::uint64_t TenToThe18 = 1000000000000000000u;

// 5^0 ... 5^27, the powers of five below 2^64.
constexpr int MaxScale = 27;
struct TPowersOfFive {
    std::uint64_t Value[MaxScale + 1];
};
constexpr TPowersOfFive PowersOfFive = [] {
    TPowersOfFive Powers{};
    Powers.Value[0] = 1;
    for (int I = 1; I <= MaxScale; ++I) Powers.Value[I] = Powers.Value[I - 1] * 5;
    return Powers;
}();
static_assert(PowersOfFive.Value[MaxScale] == 7450580596923828125u);

// floor(BinaryExponent x log10(2)), for the range above (the shift of a
// negative product rounds down).
constexpr int DecimalExponentOfPowerOfTwo(int BinaryExponent)
{
    return (BinaryExponent * 1233) >> 12;
}

constexpr TUint128 Power(unsigned Base, int Exponent)
{
    TUint128 Result = 1;
    for (int I = 0; I < Exponent; ++I) Result *= Base;
    return Result;
}

// Whether 10^T <= 2^B < 10^(T + 1) for T = DecimalExponentOfPowerOfTwo(B)
// and every B of the range: both sides multiplied by 2^-B and 10^-T where
// those are negative, so that every factor is a whole number.
constexpr bool DecimalExponentsAreExact()
{
    for (int B = MinBinaryExponent; B <= MaxBinaryExponent; ++B) {
        const int T = DecimalExponentOfPowerOfTwo(B);
        const auto TwoToThe = [B](TUint128 Scale) { return B >= 0 ? Power(2, B) * Scale : Scale; };
        const auto TwoToTheMinus = [B](TUint128 Scale) { return B < 0 ? Power(2, -B) * Scale : Scale; };
        const auto TenToThe = [](int E) { return E >= 0 ? Power(10, E) : TUint128{1}; };
        const auto TenToTheMinus = [](int E) { return E < 0 ? Power(10, -E) : TUint128{1}; };
        // 10^T <= 2^B
        if (TwoToTheMinus(TenToThe(T)) > TwoToThe(TenToTheMinus(T))) return false;
        // 2^B < 10^(T + 1)
        if (TwoToThe(TenToTheMinus(T + 1)) >= TwoToTheMinus(TenToThe(T + 1))) return false;
        // K = 17 - T and K - 1 within the table of powers of five.
        if (17 - T > MaxScale || 17 - T - 1 < 0) return false;
    }
    return true;
}
static_assert(DecimalExponentsAreExact());

// Magnitude x 10^Scale without its fraction: P / 2^Shift.
TUint128 WholePart(TUint128 Product, int Shift)
{
    return Shift > 0 ? Product >> Shift : Product << -Shift;
}

} // namespace

bool TryNearestEighteenDigits(double Magnitude, TEighteenDigits& Digits)
{
    std::uint64_t Bits;
    std::memcpy(&Bits, &Magnitude, sizeof Bits);
    // A negative value (sign bit set), zero, a subnormal, an infinity or a
    // NaN all fall outside the range.
    const int BinaryExponent = static_cast<int>(Bits >> 52) - 1023;
    if (BinaryExponent < MinBinaryExponent || BinaryExponent > MaxBinaryExponent) return false;
    const std::uint64_t Significand = (Bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);

    int Scale = 17 - DecimalExponentOfPowerOfTwo(BinaryExponent);
    int Shift = 52 - BinaryExponent - Scale;
    TUint128 Product = TUint128{Significand} * PowersOfFive.Value[Scale];
    if (WholePart(Product, Shift) >= TenToThe18) {
        // 19 digits before the point: one power of ten less.
        --Scale;
        ++Shift;
        Product = TUint128{Significand} * PowersOfFive.Value[Scale];
    }

    std::uint64_t Rounded = static_cast<std::uint64_t>(WholePart(Product, Shift));
    if (Shift > 0) {
        const TUint128 Remainder = Product & ((TUint128{1} << Shift) - 1);
        const TUint128 Half = TUint128{1} << (Shift - 1);
        if (Remainder > Half || (Remainder == Half && (Rounded & 1) != 0)) ++Rounded;
    }
    int Exponent = 18 - Scale;
    if (Rounded == TenToThe18) {
        Rounded = TenToThe17;
        ++Exponent;
    }
    Digits = {Rounded, Exponent};
    return true;
}
