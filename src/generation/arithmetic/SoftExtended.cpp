#include "SoftExtended.h"

#include <bit>
#include <utility>

namespace {

using namespace ExtendedFormat;

// The typedef form: only it takes __extension__, which keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 TUint128; // NOLINT(modernize-use-using)

// The exponent of the lowest significand bit of a finite value with exponent
// field E: value = Significand x 2^(max(E, 1) - LowestBitOffset).
constexpr int LowestBitOffset = ExponentBias + 63;
// The lowest bit of a denormal (and of the smallest normal) is 2^-16445.
constexpr int LowestBitOfDenormals = 1 - LowestBitOffset;

constexpr TExtendedBits DefaultNan{0xFFFF, IntegerBit | QuietBit};

// A finite value as Significand x 2^Exponent (the significand not
// necessarily normalised).
struct TFinite {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

bool Negative(TExtendedBits Bits)
{
    return (Bits.SignExponent & SignBit) != 0;
}
int ExponentField(TExtendedBits Bits)
{
    return Bits.SignExponent & ExponentMask;
}
bool IsInfinityOrNan(TExtendedBits Bits)
{
    return ExponentField(Bits) == ExponentMask;
}
bool IsNan(TExtendedBits Bits)
{
    return IsInfinityOrNan(Bits) && Bits.Significand != IntegerBit;
}
bool IsZero(TExtendedBits Bits)
{
    return ExponentField(Bits) == 0 && Bits.Significand == 0;
}

TExtendedBits Zero(bool Negative)
{
    return {static_cast<std::uint16_t>(Negative ? SignBit : 0), 0};
}

TExtendedBits Infinity(bool Negative)
{
    return {static_cast<std::uint16_t>((Negative ? SignBit : 0) | ExponentMask), IntegerBit};
}

TFinite Unpack(TExtendedBits Bits)
{
    const int Field = ExponentField(Bits);
    return {Negative(Bits), (Field == 0 ? 1 : Field) - LowestBitOffset, Bits.Significand};
}

// The magnitudes of two canonical values compare as their exponent fields and
// then their significands.
int CompareMagnitudes(TExtendedBits A, TExtendedBits B)
{
    const int FieldA = ExponentField(A), FieldB = ExponentField(B);
    if (FieldA != FieldB) return FieldA < FieldB ? -1 : 1;
    if (A.Significand != B.Significand) return A.Significand < B.Significand ? -1 : 1;
    return 0;
}

// Where a rounding cuts a value: the whole part Kept, whether the dropped
// bits reach a half (Half), and whether any bit below that one is set
// (Below).
struct TDroppedBits {
    std::uint64_t Kept;
    bool Half;
    bool Below;

    // Rounding to nearest, ties to even, raises Kept.
    bool RoundsUp() const { return Half && (Below || (Kept & 1) != 0); }
};

// Splits Value x 2^-Dropped, where Value is not zero, Dropped is at least 1
// and may be all of Value's bits or more, and what is kept fits in 64 bits.
template <class TUnsigned>
inline TDroppedBits DropBits(TUnsigned Value, int Dropped)
{
    constexpr int Width = static_cast<int>(sizeof(TUnsigned)) * 8;
    if (Dropped < Width) {
        // The dropped bits moved to the top, the half's bit first.
        const auto Rest = static_cast<TUnsigned>(Value << (Width - Dropped));
        return {static_cast<std::uint64_t>(Value >> Dropped), (Rest >> (Width - 1)) != 0,
                static_cast<TUnsigned>(Rest << 1) != 0};
    }
    if (Dropped == Width) return {0, (Value >> (Width - 1)) != 0, static_cast<TUnsigned>(Value << 1) != 0};
    return {0, false, true};
}

int CountLeadingZeros(TUint128 Value)
{
    const auto High = static_cast<std::uint64_t>(Value >> 64);
    return High != 0 ? std::countl_zero(High) : 64 + std::countl_zero(static_cast<std::uint64_t>(Value));
}

// Rounds (Value + s) x 2^Exponent, where 0 <= s < 1 and s > 0 exactly when
// Sticky, to the extended format: 64 significant bits, but no bit below
// 2^-16445; ties to even; an infinity beyond the largest finite value. Value
// must not be zero, and when Sticky, Value must have at least 65 significant
// bits, so that the bit that decides a tie is one of them.
TExtendedBits RoundAndPack(bool Negative, int Exponent, TUint128 Value, bool Sticky)
{
    const int Leading = CountLeadingZeros(Value);
    Value <<= Leading;
    Exponent -= Leading;
    // Value now has its top bit at 2^127 and that bit's weight is
    // 2^(Exponent + 127); the result's lowest bit has weight 2^Lowest.
    int Lowest = Exponent + 127 - 63;
    if (Lowest < LowestBitOfDenormals) Lowest = LowestBitOfDenormals;
    TDroppedBits Split = DropBits(Value, Lowest - Exponent); // at least 64 dropped
    Split.Below = Split.Below || Sticky;
    std::uint64_t Significand = Split.Kept;
    if (Split.RoundsUp()) {
        if (++Significand == 0) { // carried out of the 64 bits
            Significand = IntegerBit;
            ++Lowest;
        }
    }
    if (Significand == 0) return Zero(Negative);
    // A denormal keeps exponent field 0; a denormal that rounded up to 2^63
    // times 2^-16445 has become the smallest normal, field 1.
    const int Field = (Significand & IntegerBit) != 0 ? Lowest + LowestBitOffset : 0;
    if (Field >= ExponentMask) return Infinity(Negative);
    return {static_cast<std::uint16_t>((Negative ? SignBit : 0) | Field), Significand};
}

TExtendedBits Quiet(TExtendedBits Nan)
{
    return {Nan.SignExponent, Nan.Significand | QuietBit};
}

// The result of an operation with at least one NaN operand, as the x87 unit
// gives it: a quiet NaN before a signalling one, of two of the same kind the
// one with the larger significand, of two equal significands the positive
// one; quieted.
TExtendedBits PropagateNan(TExtendedBits A, TExtendedBits B)
{
    if (!IsNan(B)) return Quiet(A);
    if (!IsNan(A)) return Quiet(B);
    const bool QuietA = (A.Significand & QuietBit) != 0, QuietB = (B.Significand & QuietBit) != 0;
    if (QuietA != QuietB) return QuietA ? A : B;
    if (A.Significand != B.Significand) return Quiet(A.Significand > B.Significand ? A : B);
    return Quiet(Negative(A) ? B : A);
}

TExtendedBits Add(TExtendedBits A, TExtendedBits B, bool Subtract)
{
    if (IsInfinityOrNan(A) || IsInfinityOrNan(B)) {
        if (IsNan(A) || IsNan(B)) return PropagateNan(A, B);
        const bool NegativeB = Negative(B) != Subtract;
        if (IsInfinityOrNan(A)) {
            if (IsInfinityOrNan(B) && Negative(A) != NegativeB) return DefaultNan;
            return A;
        }
        return Infinity(NegativeB);
    }
    const bool NegativeB = Negative(B) != Subtract;
    if (IsZero(B)) {
        // x + 0 is x, and -0 + -0 is -0, but -0 + +0 is +0.
        if (IsZero(A)) return Zero(Negative(A) && NegativeB);
        return A;
    }
    if (IsZero(A))
        return {static_cast<std::uint16_t>((B.SignExponent & ExponentMask) | (NegativeB ? SignBit : 0)),
                B.Significand};

    TFinite Large = Unpack(A), Small = Unpack(B);
    Small.Negative = NegativeB;
    if (CompareMagnitudes(A, B) < 0) std::swap(Large, Small);
    // Both aligned to the lowest bit of the larger one's significand shifted
    // up by 63 bits (one bit of headroom for the carry of the sum). Bits of
    // the smaller one shifted out below are jammed into the lowest bit: they
    // lie at least 62 bits below the result's last bit, where they count
    // only as "more than nothing".
    const int Shift = Large.Exponent - Small.Exponent;
    const TUint128 LargeValue = TUint128(Large.Significand) << 63;
    TUint128 SmallValue = TUint128(Small.Significand) << 63;
    if (Shift >= 128) {
        SmallValue = 1;
    } else if (Shift > 0) {
        const bool Lost = (SmallValue << (128 - Shift)) != 0;
        SmallValue = (SmallValue >> Shift) | (Lost ? 1 : 0);
    }
    const int Exponent = Large.Exponent - 63;
    if (Large.Negative == Small.Negative)
        return RoundAndPack(Large.Negative, Exponent, LargeValue + SmallValue, false);
    const TUint128 Difference = LargeValue - SmallValue;
    if (Difference == 0) return Zero(false); // x - x is +0
    return RoundAndPack(Large.Negative, Exponent, Difference, false);
}

TExtendedBits Multiply(TExtendedBits A, TExtendedBits B)
{
    const bool ResultNegative = Negative(A) != Negative(B);
    if (IsInfinityOrNan(A) || IsInfinityOrNan(B)) {
        if (IsNan(A) || IsNan(B)) return PropagateNan(A, B);
        if (IsZero(A) || IsZero(B)) return DefaultNan; // infinity x 0
        return Infinity(ResultNegative);
    }
    if (IsZero(A) || IsZero(B)) return Zero(ResultNegative);
    const TFinite X = Unpack(A), Y = Unpack(B);
    return RoundAndPack(ResultNegative, X.Exponent + Y.Exponent, TUint128(X.Significand) * Y.Significand,
                        false);
}

TExtendedBits Divide(TExtendedBits A, TExtendedBits B)
{
    const bool ResultNegative = Negative(A) != Negative(B);
    if (IsInfinityOrNan(A) || IsInfinityOrNan(B)) {
        if (IsNan(A) || IsNan(B)) return PropagateNan(A, B);
        if (IsInfinityOrNan(A) && IsInfinityOrNan(B)) return DefaultNan; // infinity / infinity
        return IsInfinityOrNan(A) ? Infinity(ResultNegative) : Zero(ResultNegative);
    }
    if (IsZero(B)) return IsZero(A) ? DefaultNan : Infinity(ResultNegative);
    if (IsZero(A)) return Zero(ResultNegative);
    TFinite X = Unpack(A), Y = Unpack(B);
    const int LeadingX = std::countl_zero(X.Significand), LeadingY = std::countl_zero(Y.Significand);
    X.Significand <<= LeadingX;
    X.Exponent -= LeadingX;
    Y.Significand <<= LeadingY;
    Y.Exponent -= LeadingY;
    // X x 2^64 / Y lies in (2^63, 2^65): with one more quotient bit from the
    // remainder, at least 65 bits, and the rest of the remainder is sticky.
    const TUint128 Dividend = TUint128(X.Significand) << 64;
    TUint128 Quotient = Dividend / Y.Significand;
    TUint128 Remainder = (Dividend % Y.Significand) << 1;
    Quotient <<= 1;
    if (Remainder >= Y.Significand) {
        Quotient |= 1;
        Remainder -= Y.Significand;
    }
    return RoundAndPack(ResultNegative, X.Exponent - Y.Exponent - 65, Quotient, Remainder != 0);
}

} // namespace

TSoftExtended::TSoftExtended(double Value)
{
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    const auto Sign = static_cast<std::uint16_t>(Bits >> 63 != 0 ? SignBit : 0);
    const int Field = static_cast<int>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    if (Field == 0x7FF) {
        // Infinity, or a NaN with its payload, quieted.
        Bits_ = {static_cast<std::uint16_t>(Sign | ExponentMask),
                 IntegerBit | (Fraction << 11) | (Fraction != 0 ? QuietBit : 0)};
    } else if (Field != 0) {
        Bits_ = {static_cast<std::uint16_t>(Sign | (Field - 1023 + ExponentBias)),
                 IntegerBit | (Fraction << 11)};
    } else if (Fraction != 0) {
        // A denormal double, Fraction x 2^-1074, is a normal extended value.
        const int Leading = std::countl_zero(Fraction);
        Bits_ = {static_cast<std::uint16_t>(Sign | (-1074 + 63 - Leading + ExponentBias)),
                 Fraction << Leading};
    } else {
        Bits_ = {Sign, 0};
    }
}

TSoftExtended::TSoftExtended(std::int64_t Value)
{
    if (Value == 0) return;
    const bool IsNegative = Value < 0;
    const std::uint64_t Magnitude =
        IsNegative ? std::uint64_t{0} - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    const int Leading = std::countl_zero(Magnitude);
    Bits_ = {static_cast<std::uint16_t>((IsNegative ? SignBit : 0) | (63 - Leading + ExponentBias)),
             Magnitude << Leading};
}

double TSoftExtended::ToDouble() const
{
    const bool IsNegative = Negative(Bits_);
    const std::uint64_t Sign = IsNegative ? std::uint64_t{1} << 63 : 0;
    std::uint64_t Result;
    if (IsInfinityOrNan(Bits_)) {
        // An infinity, or a NaN with the top of its payload, quiet.
        const std::uint64_t Fraction = (Bits_.Significand & ~IntegerBit) >> 11;
        Result =
            Sign | (std::uint64_t{0x7FF} << 52) | (::IsNan(Bits_) ? Fraction | (std::uint64_t{1} << 51) : 0);
    } else if (Bits_.Significand == 0) {
        Result = Sign;
    } else {
        const TFinite Value = Unpack(Bits_);
        // 53 significant bits, but no bit below 2^-1074.
        const int Top = Value.Exponent + 63 - std::countl_zero(Value.Significand);
        int Lowest = Top - 52;
        if (Lowest < -1074) Lowest = -1074;
        const TDroppedBits Split = DropBits(Value.Significand, Lowest - Value.Exponent); // at least 11
        std::uint64_t Kept = Split.Kept;
        if (Split.RoundsUp() && ++Kept == std::uint64_t{1} << 53) {
            Kept >>= 1;
            ++Lowest;
        }
        if (Kept == 0) {
            Result = Sign;
        } else if (Kept < std::uint64_t{1} << 52) {
            Result = Sign | Kept; // a denormal double, Lowest is -1074
        } else {
            const int Field = Lowest + 1075;
            Result = Field >= 0x7FF ? Sign | (std::uint64_t{0x7FF} << 52)
                                    : Sign | (static_cast<std::uint64_t>(Field) << 52) |
                                          (Kept & ((std::uint64_t{1} << 52) - 1));
        }
    }
    return std::bit_cast<double>(Result);
}

TSoftExtended TSoftExtended::RoundToIntegral() const
{
    if (IsInfinityOrNan(Bits_)) return TSoftExtended(::IsNan(Bits_) ? Quiet(Bits_) : Bits_);
    if (Bits_.Significand == 0) return *this;
    const TFinite Value = Unpack(Bits_);
    if (Value.Exponent >= 0) return *this; // already whole
    const TDroppedBits Split = DropBits(Value.Significand, -Value.Exponent);
    std::uint64_t Whole = Split.Kept;
    if (Split.RoundsUp()) ++Whole; // below 2^63 + 1: no carry out
    if (Whole == 0) return TSoftExtended(Zero(Value.Negative));
    const int Leading = std::countl_zero(Whole);
    return TSoftExtended(TExtendedBits{
        static_cast<std::uint16_t>((Value.Negative ? SignBit : 0) | (63 - Leading + ExponentBias)),
        Whole << Leading});
}

bool TSoftExtended::TryRoundToInt64(std::int64_t& Result) const
{
    const TSoftExtended Rounded = RoundToIntegral();
    const TSoftExtended Limit(
        TExtendedBits{static_cast<std::uint16_t>(63 + ExponentBias), IntegerBit}); // 2^63
    if (!(Rounded >= -Limit && Rounded < Limit)) return false;
    if (Rounded.Bits_.Significand == 0) {
        Result = 0;
        return true;
    }
    // A whole number of magnitude 1 ... 2^63: its lowest bit lies at 2^-63 ...
    // 2^0.
    const TFinite Value = Unpack(Rounded.Bits_);
    const std::uint64_t Magnitude =
        Value.Exponent >= 0 ? Value.Significand : Value.Significand >> -Value.Exponent;
    Result = static_cast<std::int64_t>(Value.Negative ? std::uint64_t{0} - Magnitude : Magnitude);
    return true;
}

TSoftExtended operator+(TSoftExtended A, TSoftExtended B)
{
    return TSoftExtended(Add(A.Bits_, B.Bits_, false));
}

TSoftExtended operator-(TSoftExtended A, TSoftExtended B)
{
    return TSoftExtended(Add(A.Bits_, B.Bits_, true));
}

TSoftExtended operator*(TSoftExtended A, TSoftExtended B)
{
    return TSoftExtended(Multiply(A.Bits_, B.Bits_));
}

TSoftExtended operator/(TSoftExtended A, TSoftExtended B)
{
    return TSoftExtended(Divide(A.Bits_, B.Bits_));
}

bool operator==(TSoftExtended A, TSoftExtended B)
{
    if (IsNan(A.Bits_) || IsNan(B.Bits_)) return false;
    if (IsZero(A.Bits_) && IsZero(B.Bits_)) return true;
    return A.Bits_ == B.Bits_;
}

std::partial_ordering operator<=>(TSoftExtended A, TSoftExtended B)
{
    if (IsNan(A.Bits_) || IsNan(B.Bits_)) return std::partial_ordering::unordered;
    if (IsZero(A.Bits_) && IsZero(B.Bits_)) return std::partial_ordering::equivalent;
    if (Negative(A.Bits_) != Negative(B.Bits_))
        return Negative(A.Bits_) ? std::partial_ordering::less : std::partial_ordering::greater;
    const int Order = CompareMagnitudes(A.Bits_, B.Bits_);
    return (Negative(A.Bits_) ? -Order : Order) <=> 0;
}
