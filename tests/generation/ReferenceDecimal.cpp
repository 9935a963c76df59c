#include "ReferenceDecimal.h"

#include "ArithmeticErrors.h"
#include "BigUnsigned.h"

#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// ---- Formatting ----------------------------------------------------------

const TBigUnsigned& PowerOfFive(unsigned Exponent)
{
    static const std::vector<TBigUnsigned> Powers = [] {
        std::vector<TBigUnsigned> Result{TBigUnsigned(1)};
        for (unsigned I = 1; I <= 1074; ++I) {
            Result.push_back(Result.back());
            Result.back() *= 5;
        }
        return Result;
    }();
    return Powers.at(Exponent);
}

// Keeps the first Count digits, rounding: up when the rest is more than half
// a unit of the last kept digit, and at exactly half either up (HalfEven
// false) or to an even last digit. Exponent counts the digits before the
// point, and goes up when the carry runs through every digit.
void RoundDigits(std::string& Digits, int& Exponent, std::size_t Count, bool HalfEven)
{
    if (Digits.size() <= Count) return;
    const char Next = Digits[Count];
    const bool BeyondHalf = Digits.find_first_not_of('0', Count + 1) != std::string::npos;
    const bool LastOdd = (Digits[Count - 1] - '0') % 2 == 1;
    const bool Up = Next > '5' || (Next == '5' && (!HalfEven || BeyondHalf || LastOdd));
    Digits.resize(Count);
    if (!Up) return;
    std::size_t I = Count;
    while (I > 0 && Digits[I - 1] == '9') Digits[--I] = '0';
    if (I > 0) {
        ++Digits[I - 1];
    } else {
        Digits.insert(Digits.begin(), '1');
        Digits.pop_back();
        ++Exponent;
    }
}

void DropTrailingZeros(std::string& Digits)
{
    while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
}

// ---- Extended-precision model --------------------------------------------

// Mantissa * 2^Exponent, exactly.
struct TExact {
    TBigUnsigned Mantissa;
    std::int64_t Exponent = 0;
};

// Rounds Value * 2^Exponent to Bits significant bits, ties to even, without
// an exponent limit. Sticky says that the exact value lies strictly above
// Value * 2^Exponent (by less than one unit of Value's last bit); it needs at
// least two dropped bits to be rounded correctly.
TExact RoundToBits(TBigUnsigned Value, std::int64_t Exponent, bool Sticky, std::size_t Bits)
{
    const std::size_t Length = Value.BitLength();
    if (Length <= Bits) {
        if (Sticky) throw std::logic_error("RoundToBits: inexact value without rounding bits");
        return {Value, Exponent};
    }
    const std::size_t Drop = Length - Bits;
    const bool Guard = Value.Bit(Drop - 1);
    const bool Below = Sticky || Value.AnyBitBelow(Drop - 1);
    Value >>= Drop;
    if (Guard && (Below || Value.Bit(0))) Value += 1;
    std::int64_t NewExponent = Exponent + static_cast<std::int64_t>(Drop);
    if (Value.BitLength() > Bits) { // carried into 2^Bits
        Value >>= 1;
        ++NewExponent;
    }
    return {Value, NewExponent};
}

// One extended-precision result: the 64-bit rounding and the overflow check
// (a rounded value of 2^16384 or more is beyond the largest extended value).
TExact Extended(TBigUnsigned Value, std::int64_t Exponent, bool Sticky = false)
{
    TExact Result = RoundToBits(std::move(Value), Exponent, Sticky, 64);
    if (!Result.Mantissa.IsZero() &&
        static_cast<std::int64_t>(Result.Mantissa.BitLength()) + Result.Exponent - 1 >= 16384)
        throw EOverflow();
    return Result;
}

// The extended value nearest to 10^Exponent.
const TExact& ExtendedPowerOfTen(unsigned Exponent)
{
    static std::map<unsigned, TExact> Cache;
    auto Found = Cache.find(Exponent);
    if (Found == Cache.end())
        Found = Cache.emplace(Exponent, Extended(TBigUnsigned::PowerOfTen(Exponent), 0)).first;
    return Found->second;
}

TExact Multiply(const TExact& A, const TExact& B)
{
    return Extended(A.Mantissa * B.Mantissa, A.Exponent + B.Exponent);
}

TExact Divide(const TExact& A, const TExact& B)
{
    if (A.Mantissa.IsZero()) return A;
    // Quotient of a 64-bit dividend shifted by 68 bits and a divisor below
    // 2^64: at least 68 bits, plus the remainder as the sticky part.
    TBigUnsigned Quotient = A.Mantissa;
    const std::size_t Shift = 64 - A.Mantissa.BitLength() + 68;
    Quotient <<= Shift;
    const std::uint64_t Remainder = Quotient.DivideWithRemainder(B.Mantissa.ToUint64());
    return Extended(std::move(Quotient), A.Exponent - static_cast<std::int64_t>(Shift) - B.Exponent,
                    Remainder != 0);
}

// Stores the extended value as a double: round to nearest, ties to even, with
// the gradual underflow of the double format; overflow beyond its range.
double StoreAsDouble(const TExact& Value, bool Negative)
{
    double Magnitude = 0.0;
    if (!Value.Mantissa.IsZero()) {
        const std::int64_t Length = static_cast<std::int64_t>(Value.Mantissa.BitLength());
        // 53 significant bits, but no bit below 2^-1074.
        std::int64_t Drop = Length - 53;
        if (Value.Exponent + Drop < -1074) Drop = -1074 - Value.Exponent;
        TBigUnsigned Kept = Value.Mantissa;
        std::int64_t Exponent = Value.Exponent;
        if (Drop > 0) {
            const bool Guard = Kept.Bit(static_cast<std::size_t>(Drop - 1));
            const bool Below = Kept.AnyBitBelow(static_cast<std::size_t>(Drop - 1));
            Kept >>= static_cast<std::size_t>(Drop);
            if (Guard && (Below || Kept.Bit(0))) Kept += 1;
            Exponent += Drop;
        }
        if (!Kept.IsZero()) {
            if (static_cast<std::int64_t>(Kept.BitLength()) + Exponent - 1 >= 1024) throw EOverflow();
            Magnitude = std::ldexp(static_cast<double>(Kept.ToUint64()), static_cast<int>(Exponent));
        }
    }
    return Negative ? -Magnitude : Magnitude;
}

} // namespace

std::string ReferenceFormatDecimal(double Value)
{
    if (!std::isfinite(Value)) throw std::domain_error("ReferenceFormatDecimal: not a finite value");
    if (Value == 0.0) return "0";

    // Value = Mantissa * 2^BinaryExponent.
    const std::uint64_t Bits = std::bit_cast<std::uint64_t>(Value);
    const int Biased = static_cast<int>((Bits >> 52) & 0x7FF);
    std::uint64_t Mantissa = Bits & ((std::uint64_t{1} << 52) - 1);
    int BinaryExponent = -1074;
    if (Biased != 0) {
        Mantissa |= std::uint64_t{1} << 52;
        BinaryExponent = Biased - 1075;
    }

    // Every digit of the exact value, which is 0.Digits * 10^Exponent.
    TBigUnsigned Exact(Mantissa);
    std::string Digits;
    int Exponent = 0;
    if (BinaryExponent >= 0) {
        Exact <<= static_cast<std::size_t>(BinaryExponent);
        Digits = Exact.ToDecimal();
        Exponent = static_cast<int>(Digits.size());
    } else {
        // m * 2^-n = m * 5^n / 10^n
        Digits = (Exact * PowerOfFive(static_cast<unsigned>(-BinaryExponent))).ToDecimal();
        Exponent = static_cast<int>(Digits.size()) + BinaryExponent;
    }

    RoundDigits(Digits, Exponent, 18, true);
    RoundDigits(Digits, Exponent, 15, false);
    DropTrailingZeros(Digits);

    std::string Text = std::signbit(Value) ? "-" : "";
    const int Count = static_cast<int>(Digits.size());
    if (Exponent >= -3 && Exponent <= 15) {
        if (Exponent <= 0) {
            Text += "0." + std::string(static_cast<std::size_t>(-Exponent), '0') + Digits;
        } else if (Count <= Exponent) {
            Text += Digits + std::string(static_cast<std::size_t>(Exponent - Count), '0');
        } else {
            Text += Digits.substr(0, static_cast<std::size_t>(Exponent)) + "." +
                    Digits.substr(static_cast<std::size_t>(Exponent));
        }
    } else {
        Text += Digits.substr(0, 1);
        if (Count > 1) Text += "." + Digits.substr(1);
        Text += "E" + std::to_string(Exponent - 1);
    }
    return Text;
}

double ReferenceReadDecimal(bool Negative, std::string_view Digits, std::int64_t Power)
{
    if (Power <= -5120 || Power >= 5120) throw std::domain_error("ReferenceReadDecimal: power out of range");

    TExact M{TBigUnsigned(), 0};
    for (const char Digit : Digits) {
        TBigUnsigned Times10 = M.Mantissa;
        Times10 *= 10;
        M = Extended(std::move(Times10), M.Exponent);
        // M is a whole number, so its exponent is not negative.
        TBigUnsigned Sum = M.Mantissa;
        Sum <<= static_cast<std::size_t>(M.Exponent);
        Sum += static_cast<std::uint32_t>(Digit - '0');
        M = Extended(std::move(Sum), 0);
    }

    const unsigned K = static_cast<unsigned>(Power < 0 ? -Power : Power);
    for (const unsigned FactorExponent : {K % 32, 32 * ((K / 32) % 16), 512 * (K / 512)}) {
        if (FactorExponent == 0) continue;
        const TExact& Factor = ExtendedPowerOfTen(FactorExponent);
        M = Power < 0 ? Divide(M, Factor) : Multiply(M, Factor);
    }
    return StoreAsDouble(M, Negative);
}
