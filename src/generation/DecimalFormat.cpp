#include "DecimalFormat.h"

#include "NearestEighteenDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

constexpr int RoundedDigits = 18;
constexpr int SignificantDigits = 15;

char* WriteText(char* Out, std::string_view Text)
{
    std::memcpy(Out, Text.data(), Text.size());
    return Out + Text.size();
}

char* WriteZeros(char* Out, int Count)
{
    std::memset(Out, '0', static_cast<std::size_t>(Count));
    return Out + Count;
}

// 10^0 ... 10^19, the powers that fit in 64 bits.
constexpr std::uint64_t TenToThe[20] = {1u,
                                        10u,
                                        100u,
                                        1000u,
                                        10000u,
                                        100000u,
                                        1000000u,
                                        10000000u,
                                        100000000u,
                                        1000000000u,
                                        10000000000u,
                                        100000000000u,
                                        1000000000000u,
                                        10000000000000u,
                                        100000000000000u,
                                        1000000000000000u,
                                        10000000000000000u,
                                        100000000000000000u,
                                        1000000000000000000u,
                                        10000000000000000000u};

// The inverse of 5^Exponent modulo 2^64 (Newton's iteration, each step
// doubling the correct low bits).
constexpr std::uint64_t InverseOfFivePower(int Exponent)
{
    std::uint64_t Power = 1;
    for (int I = 0; I < Exponent; ++I) Power *= 5;
    std::uint64_t Inverse = Power;
    for (int I = 0; I < 6; ++I) Inverse *= 2 - Power * Inverse;
    return Inverse;
}
static_assert(InverseOfFivePower(8) * 390625u == 1);

// 5^0 ... 5^27, the powers that fit in 64 bits.
constexpr int MostExactPlaces = 27;
constexpr std::uint64_t PowersOfFive[MostExactPlaces + 1] = {1u,
                                                             5u,
                                                             25u,
                                                             125u,
                                                             625u,
                                                             3125u,
                                                             15625u,
                                                             78125u,
                                                             390625u,
                                                             1953125u,
                                                             9765625u,
                                                             48828125u,
                                                             244140625u,
                                                             1220703125u,
                                                             6103515625u,
                                                             30517578125u,
                                                             152587890625u,
                                                             762939453125u,
                                                             3814697265625u,
                                                             19073486328125u,
                                                             95367431640625u,
                                                             476837158203125u,
                                                             2384185791015625u,
                                                             11920928955078125u,
                                                             59604644775390625u,
                                                             298023223876953125u,
                                                             1490116119384765625u,
                                                             7450580596923828125u};

// The number of decimal digits of Value > 0.
int DigitCount(std::uint64_t Value)
{
    int Count = 1;
    while (Count < 20 && Value >= TenToThe[Count]) ++Count;
    return Count;
}

// A significand cut to at most 15 digits, without trailing zeros: the
// magnitude is 0.d1d2...dCount x 10^Exponent, d1d2...dCount the digits of
// Value.
struct TCutDigits {
    std::uint64_t Value;
    int Count;
    int Exponent;
};

// The 15-digit cut of an 18-digit significand (10^17 <= Rounded < 10^18):
// the 16th digit raises the 15th when it is 5 or more. The result has all
// 15 digits, trailing zeros included.
TCutDigits RoundToFifteen(std::uint64_t Rounded, int Exponent)
{
    std::uint64_t Value = Rounded / 1000;
    if (Rounded % 1000 >= 500 && ++Value == TenToThe[SignificantDigits]) {
        Value = TenToThe[SignificantDigits - 1];
        ++Exponent;
    }
    return {Value, SignificantDigits, Exponent};
}

// Drops Step trailing zeros of Value when it has that many and returns
// whether it had: the product with the inverse of 5^Step modulo 2^64,
// rotated right by Step, is exactly Value / 10^Step for a multiple of
// 10^Step and larger than every such quotient for any other value.
template <int Step>
int DropZeros(std::uint64_t& Value)
{
    constexpr std::uint64_t Inverse = InverseOfFivePower(Step);
    constexpr std::uint64_t MaxQuotient = UINT64_MAX / TenToThe[Step];
    const std::uint64_t Quotient = std::rotr(Value * Inverse, Step);
    const bool Divisible = Quotient <= MaxQuotient;
    Value = Divisible ? Quotient : Value;
    return Divisible ? Step : 0;
}

// Drops the trailing zeros of Value > 0, up to 15 of them, in steps of 8,
// 4, 2 and 1, and returns how many there were.
int DropTrailingZeros(std::uint64_t& Value)
{
    int Zeros = DropZeros<8>(Value);
    Zeros += DropZeros<4>(Value);
    Zeros += DropZeros<2>(Value);
    return Zeros + DropZeros<1>(Value);
}

void DropTrailingZeros(TCutDigits& Cut)
{
    Cut.Count -= DropTrailingZeros(Cut.Value);
}

// A magnitude whose exact value is the 64-bit integer Value x 10^-Places:
// few enough digits to be written without rounding.
struct TShortDecimal {
    std::uint64_t Value;
    int Places;
};

// The exact decimal value of a magnitude N x 2^-Places with N x 5^Places
// below 2^64 (Places <= 27), such as a whole number plus a half or a
// quarter; false for any other magnitude. When Places > 0, N is odd, so the
// decimal value ends in a non-zero digit.
bool ShortDecimal(double Magnitude, TShortDecimal& Exact)
{
    const auto Bits = std::bit_cast<std::uint64_t>(Magnitude);
    const int BiasedExponent = static_cast<int>(Bits >> 52);
    if (BiasedExponent == 0) return false; // subnormal
    const std::uint64_t Significand = (Bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int BinaryExponent = BiasedExponent - 1075; // Magnitude = Significand x 2^BinaryExponent
    if (BinaryExponent >= 0) return false;            // a whole number of 2^53 or more
    const int Shift = std::min(std::countr_zero(Significand), -BinaryExponent);
    const std::uint64_t Numerator = Significand >> Shift;
    const int Places = -BinaryExponent - Shift; // Magnitude = Numerator / 2^Places
    if (Places > MostExactPlaces || Numerator > UINT64_MAX / PowersOfFive[Places]) return false;
    Exact = {Numerator * PowersOfFive[Places], Places};
    return true;
}

// The 18-digit significand of an exact decimal of Length digits, rounded on
// the integer itself.
TEighteenDigits ExactEighteenDigits(const TShortDecimal& Exact, int Length)
{
    int Exponent = Length - Exact.Places;
    if (Length <= RoundedDigits) return {Exact.Value * TenToThe[RoundedDigits - Length], Exponent};
    // 19 or 20 digits: round to 18, an exact half to the even neighbour.
    const std::uint64_t Divisor = TenToThe[Length - RoundedDigits];
    std::uint64_t Rounded = Exact.Value / Divisor;
    const std::uint64_t Remainder = Exact.Value % Divisor;
    const std::uint64_t Half = Divisor / 2;
    if ((Remainder > Half || (Remainder == Half && (Rounded & 1) != 0)) &&
        ++Rounded == TenToThe[RoundedDigits]) {
        Rounded = TenToThe[RoundedDigits - 1];
        ++Exponent;
    }
    return {Rounded, Exponent};
}

// The 18-digit significand of any positive finite magnitude, the decimal
// nearest to it (ties to even) as std::to_chars gives it.
TEighteenDigits GeneralEighteenDigits(double Magnitude)
{
    // "d.ddddddddddddddddde[+-]x"
    char Scientific[32];
    const auto Result = std::to_chars(Scientific, Scientific + sizeof Scientific, Magnitude,
                                      std::chars_format::scientific, RoundedDigits - 1);
    std::uint64_t Significand = static_cast<std::uint64_t>(Scientific[0] - '0');
    for (int I = 2; I <= RoundedDigits; ++I)
        Significand = Significand * 10 + static_cast<std::uint64_t>(Scientific[I] - '0');
    int Exponent = 0;
    std::from_chars(Scientific + RoundedDigits + 2 + (Scientific[RoundedDigits + 2] == '+'), Result.ptr,
                    Exponent);
    return {Significand, Exponent + 1};
}

// "00", "01", ... "99".
struct TDigitPairs {
    char Text[200];
};
constexpr TDigitPairs DigitPairs = [] {
    TDigitPairs Pairs{};
    for (std::size_t I = 0; I < 100; ++I) {
        Pairs.Text[2 * I] = static_cast<char>('0' + I / 10);
        Pairs.Text[2 * I + 1] = static_cast<char>('0' + I % 10);
    }
    return Pairs;
}();

// Writes the last Count digits of Value so that they end at End, two at a
// time from the back, and returns Value without them.
std::uint64_t WriteLastDigits(char* End, std::uint64_t Value, int Count)
{
    for (; Count >= 2; Count -= 2) {
        End -= 2;
        std::memcpy(End, &DigitPairs.Text[2 * (Value % 100)], 2);
        Value /= 100;
    }
    if (Count != 0) {
        *--End = static_cast<char>('0' + Value % 10);
        Value /= 10;
    }
    return Value;
}

// Writes the magnitude 0.d1d2...dCount x 10^Exponent, d1d2...dCount the
// Count <= 15 digits of Value with no trailing zero after the point, in
// fixed notation (-3 <= Exponent <= 15). The digits after the point and
// those before it are written straight from the integer, with no division
// by a variable power of ten.
char* WriteFixed(char* Out, std::uint64_t Value, int Count, int Exponent)
{
    if (Exponent <= 0) {
        // Text, not a C string: the digits follow the zeros.
        std::memcpy(Out, "0.000", 5); // NOLINT(bugprone-not-null-terminated-result)
        Out += 2 - Exponent;
        WriteLastDigits(Out + Count, Value, Count);
        return Out + Count;
    }
    if (Count <= Exponent) {
        // A whole number.
        WriteLastDigits(Out + Count, Value, Count);
        return WriteZeros(Out + Count, Exponent - Count);
    }
    const int Fraction = Count - Exponent;
    char* const End = Out + Count + 1;
    const std::uint64_t Whole = WriteLastDigits(End, Value, Fraction);
    End[-Fraction - 1] = '.';
    WriteLastDigits(Out + Exponent, Whole, Exponent);
    return End;
}

// Writes a magnitude below 10^15 whose 15 digits are Cut (1 <= Exponent <=
// 15) and whose whole part is Whole, in fixed notation. The whole part of
// the 15-digit value is Whole, or Whole + 1 where the rounding carried into
// it, so it is written as a whole number is, and only the digits after the
// point are taken from Cut.
char* WriteFixedAfterWhole(char* Out, std::uint64_t Whole, const TCutDigits& Cut)
{
    const int Places = SignificantDigits - Cut.Exponent;
    std::uint64_t Fraction = Cut.Value - Whole * TenToThe[Places];
    if (Fraction == TenToThe[Places]) {
        ++Whole;
        Fraction = 0;
    }
    Out = std::to_chars(Out, Out + SignificantDigits, Whole).ptr;
    if (Fraction == 0) return Out;
    *Out++ = '.';
    const int Digits = Places - DropTrailingZeros(Fraction);
    WriteLastDigits(Out + Digits, Fraction, Digits);
    return Out + Digits;
}

// Writes an exact decimal of at most 15 digits in fixed notation
// (-3 <= Exponent <= 15): no rounding at all, and no trailing zeros to drop.
char* WriteExactFixed(char* Out, const TShortDecimal& Exact, int Exponent)
{
    return WriteFixed(Out, Exact.Value, Exponent + Exact.Places, Exponent);
}

// Writes a cut significand in its layout.
char* WriteCut(char* Out, const TCutDigits& Cut)
{
    if (IsFixedLayout(Cut.Exponent)) return WriteFixed(Out, Cut.Value, Cut.Count, Cut.Exponent);
    char Digits[SignificantDigits];
    std::to_chars(Digits, Digits + Cut.Count, Cut.Value);
    return WriteDecimalLayout(Out, std::string_view(Digits, static_cast<std::size_t>(Cut.Count)),
                              Cut.Exponent);
}

// Writes a positive, finite, non-zero magnitude.
char* WriteMagnitude(char* Out, double Magnitude)
{
    // Whole numbers below 10^15 are exact in 15 digits and always take fixed
    // notation: their decimal digits are the answer.
    std::uint64_t Whole = 0;
    if (Magnitude < 1e15) {
        Whole = static_cast<std::uint64_t>(Magnitude);
        if (static_cast<double>(Whole) == Magnitude) return std::to_chars(Out, Out + 16, Whole).ptr;
    }

    TEighteenDigits Eighteen;
    TShortDecimal Exact;
    if (ShortDecimal(Magnitude, Exact)) {
        // A whole number plus a short binary fraction, as pad coordinates
        // with an offset of a half: at most 15 digits need no rounding.
        const int Length = DigitCount(Exact.Value);
        const int Exponent = Length - Exact.Places;
        if (Length <= SignificantDigits && Exponent >= FirstFixedExponent)
            return WriteExactFixed(Out, Exact, Exponent);
        Eighteen = ExactEighteenDigits(Exact, Length);
    } else if (!TryNearestEighteenDigits(Magnitude, Eighteen)) {
        Eighteen = GeneralEighteenDigits(Magnitude);
    }
    // Any other magnitude, such as a whole number plus 0.1: its 18 digits as
    // an integer, cut to 15, and in fixed notation no text of them in
    // between. An exponent of 15 or less means a magnitude below 10^15, whose
    // whole part is Whole.
    TCutDigits Cut = RoundToFifteen(Eighteen.Significand, Eighteen.Exponent);
    if (Cut.Exponent >= 1 && Cut.Exponent <= LastFixedExponent) return WriteFixedAfterWhole(Out, Whole, Cut);
    DropTrailingZeros(Cut);
    return WriteCut(Out, Cut);
}

} // namespace

char* WriteDecimal(char* Out, double Value)
{
    if (std::isnan(Value)) return WriteText(Out, "NAN");
    if (Value == 0.0) return WriteText(Out, "0");
    if (Value < 0.0) {
        *Out++ = '-';
        Value = -Value;
    }
    if (std::isinf(Value)) return WriteText(Out, "INF");
    return WriteMagnitude(Out, Value);
}

std::string FormatDecimal(double Value)
{
    char Text[MaxDecimalLength];
    return std::string(Text, WriteDecimal(Text, Value));
}

char* WriteDecimalLayout(char* Out, std::string_view Digits, int Exponent)
{
    const auto Count = static_cast<int>(Digits.size());
    if (IsFixedLayout(Exponent)) {
        if (Exponent <= 0) {
            Out = WriteText(Out, "0.");
            Out = WriteZeros(Out, -Exponent);
            return WriteText(Out, Digits);
        }
        if (Count <= Exponent) {
            Out = WriteText(Out, Digits);
            return WriteZeros(Out, Exponent - Count);
        }
        const auto Whole = static_cast<std::size_t>(Exponent);
        Out = WriteText(Out, Digits.substr(0, Whole));
        *Out++ = '.';
        return WriteText(Out, Digits.substr(Whole));
    }
    *Out++ = Digits.front();
    if (Count > 1) {
        *Out++ = '.';
        Out = WriteText(Out, Digits.substr(1));
    }
    *Out++ = 'E';
    return WriteInteger(Out, Exponent - 1);
}

char* WriteInteger(char* Out, std::int64_t Value)
{
    return std::to_chars(Out, Out + 20, Value).ptr;
}
