#include "NumberReading.h"

#include "ArithmeticErrors.h"
#include "Extended.h"
#include "NumberReadingWith.h"
#include "PowersOfTen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
// Accumulators stop growing here: any larger magnitude saturates the same way.
constexpr std::int64_t SaturatedMagnitude = Int32Max + 1;

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Gives -1 for a character that is no digit, which ends the hexadecimal scan. ReadInteger uses it
// for decimal digits too, where the scan lets only 0 to 9 through.
int HexDigitValue(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

std::int32_t SaturateToInt32(std::int64_t Value)
{
    if (Value < Int32Min) return static_cast<std::int32_t>(Int32Min);
    if (Value > Int32Max) return static_cast<std::int32_t>(Int32Max);
    return static_cast<std::int32_t>(Value);
}

// Stores an extended value as a double (round to nearest, ties to even),
// raising the overflow error when it lies beyond the range of a double.
template <class TExtendedType>
double StoreAsDouble(TExtendedType Value)
{
    const double Result = Value.ToDouble();
    if (std::isinf(Result)) throw EOverflow();
    return Result;
}

// Multiplies (or divides) M by 10^K, K >= 0, as up to three extended factors:
// 10^(K mod 32), 10^(32 * ((K div 32) mod 16)), 10^(512 * (K div 512)).
// The last one exists as a single extended value only below 10^5120; beyond
// that it is applied as repeated factors of at most 10^4608, stopping as soon
// as the value overflows or reaches zero.
template <class TExtendedType>
TExtendedType ScaleByPowerOfTen(TExtendedType M, std::int64_t K, bool Divide)
{
    const auto Apply = [&](const TExtendedBits& Bits) {
        const TExtendedType Factor = TExtendedType::FromBits(Bits);
        if (Factor == TExtendedType(1.0)) return;
        M = Divide ? M / Factor : M * Factor;
        if (M.IsInf()) throw EOverflow();
    };
    // For K = 1234 the three factors are 10^18, 10^192 and 10^1024. K indexes the tables, so it
    // must not be negative.
    Apply(PowersOfTen::Small[K % 32]);
    Apply(PowersOfTen::Medium[(K / 32) % 16]);
    std::int64_t Remaining = K / 512;
    constexpr std::int64_t LargestStep = 9; // 10^(512 * 9) = 10^4608
    // K can exceed two thousand million: without the test for zero, a division would go on for
    // hundreds of thousands of steps that change nothing.
    while (Remaining > 0 && M != TExtendedType(0.0)) {
        const std::int64_t Step = Remaining < LargestStep ? Remaining : LargestStep;
        Apply(PowersOfTen::Large[Step]);
        Remaining -= Step;
    }
    return M;
}

// Appends one decimal digit to the extended mantissa: M * 10 + digit.
template <class TExtendedType>
TExtendedType AppendDigit(TExtendedType M, char Digit)
{
    M = M * TExtendedType(10.0) + TExtendedType(Digit - '0');
    // Raised while the digits are still being gathered, before any exponent is applied.
    if (M.IsInf()) throw EOverflow();
    return M;
}

// The start of both readers: only spaces are skipped. Returns where the
// number starts (Scan.Start).
std::size_t SkipBlanks(std::string_view Text, TNumberScan& Scan)
{
    Scan.Start = std::min(Text.find_first_not_of(' '), Text.size());
    return Scan.Start;
}

// Takes a '+' or '-' at I as the number's sign; returns where its digits
// start.
std::size_t TakeSign(std::string_view Text, std::size_t I, TNumberScan& Scan)
{
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) Scan.Sign = Text[I++];
    return I;
}

} // namespace

TDecimalScan ScanDecimal(std::string_view Text)
{
    TDecimalScan Scan;
    const std::size_t N = Text.size();
    std::size_t I = TakeSign(Text, SkipBlanks(Text, Scan), Scan);
    Scan.Stop = I;
    // A sign alone, or nothing at all, is no number.
    if (I == N) return Scan;
    const std::size_t Digits = I;
    while (I < N && IsDigit(Text[I])) ++I;
    Scan.Digits = Text.substr(Digits, I - Digits);
    if (I < N && Text[I] == '.') {
        const std::size_t Decimals = ++I;
        while (I < N && IsDigit(Text[I])) ++I;
        Scan.Decimals = Text.substr(Decimals, I - Decimals);
    }
    if (I < N && (Text[I] == 'E' || Text[I] == 'e')) {
        std::size_t J = I + 1;
        bool Negative = false;
        if (J < N && (Text[J] == '+' || Text[J] == '-')) Negative = Text[J++] == '-';
        if (J == N || !IsDigit(Text[J])) {
            Scan.Stop = I;
            return Scan;
        }
        const std::size_t ExponentDigits = J;
        while (J < N && IsDigit(Text[J])) ++J;
        Scan.Exponent = true;
        Scan.NegativeExponent = Negative;
        Scan.ExponentDigits = Text.substr(ExponentDigits, J - ExponentDigits);
        I = J;
    }
    Scan.Stop = I;
    Scan.Whole = I == N;
    return Scan;
}

std::int32_t ExponentOf(const TDecimalScan& Scan)
{
    if (!Scan.Exponent) return 0;
    std::int64_t Magnitude = 0;
    for (const char Digit : Scan.ExponentDigits) {
        Magnitude = Magnitude * 10 + (Digit - '0');
        // Clamping after each digit keeps the next product within 64 bits, however many digits
        // there are.
        if (Magnitude > SaturatedMagnitude) Magnitude = SaturatedMagnitude;
    }
    return SaturateToInt32(Scan.NegativeExponent ? -Magnitude : Magnitude);
}

TIntegerScan ScanInteger(std::string_view Text)
{
    TIntegerScan Scan;
    const std::size_t N = Text.size();
    std::size_t I = SkipBlanks(Text, Scan);
    const bool Hexadecimal =
        I < N && (Text[I] == '$' || Text[I] == 'x' || Text[I] == 'X' ||
                  (Text[I] == '0' && I + 1 < N && (Text[I + 1] == 'x' || Text[I + 1] == 'X')));
    if (Hexadecimal) {
        const std::size_t Length = Text[I] == '0' ? 2 : 1;
        Scan.Prefix = Text.substr(I, Length);
        I += Length;
    } else {
        I = TakeSign(Text, I, Scan);
    }
    const std::size_t Digits = I;
    while (I < N && (Hexadecimal ? HexDigitValue(Text[I]) >= 0 : IsDigit(Text[I]))) ++I;
    Scan.Digits = Text.substr(Digits, I - Digits);
    Scan.Stop = I;
    Scan.Whole = I == N;
    return Scan;
}

template <class TExtendedType>
double ReadDecimalWith(std::string_view Text)
{
    const TDecimalScan Scan = ScanDecimal(Text);
    TExtendedType M(0.0);
    for (const char Digit : Scan.Digits) M = AppendDigit(M, Digit);
    for (const char Digit : Scan.Decimals) M = AppendDigit(M, Digit);
    // The decimals were appended just like the digits before the point, so "-1.5x" gives 15, with
    // neither sign nor scaling.
    if (!Scan.Whole) return StoreAsDouble(M);

    // Each decimal made M ten times too large, which the power takes back: "12.5E3" gives M = 125
    // and Power = 3 - 1 = 2, so 12500. The subtraction needs 64 bits because the exponent may
    // already be the lowest 32-bit value.
    const std::int64_t Power =
        std::int64_t{ExponentOf(Scan)} - static_cast<std::int64_t>(Scan.Decimals.size());
    if (Power != 0 && M != TExtendedType(0.0))
        M = ScaleByPowerOfTen(M, Power < 0 ? -Power : Power, Power < 0);
    if (Scan.Sign == '-') M = -M;
    return StoreAsDouble(M);
}

// The header only declares the template, so other sources link to the instantiations made here.
template double ReadDecimalWith<TSoftExtended>(std::string_view Text);
#ifdef PADARRAY_HARDWARE_EXTENDED
template double ReadDecimalWith<THardwareExtended>(std::string_view Text);
#endif

double ReadDecimal(std::string_view Text)
{
    return ReadDecimalWith<TExtended>(Text);
}

std::int32_t ReadInteger(std::string_view Text)
{
    const TIntegerScan Scan = ScanInteger(Text);
    const int Base = Scan.Prefix.empty() ? 10 : 16;
    std::int64_t V = 0;
    for (const char Digit : Scan.Digits) {
        V = V * Base + HexDigitValue(Digit);
        if (V > SaturatedMagnitude) V = SaturatedMagnitude;
    }
    // Negated before saturating, so that "-2147483648" keeps its exact value. "-12" gives -12, but
    // "-12a" gives 12.
    if (Scan.Prefix.empty() && Scan.Whole && Scan.Sign == '-') V = -V;
    return SaturateToInt32(V);
}
