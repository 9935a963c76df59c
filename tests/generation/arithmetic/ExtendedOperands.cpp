#include "ExtendedOperands.h"

#include <bit>
#include <cstring>
#include <limits>

namespace {

using namespace ExtendedFormat;

constexpr int Bias = ExponentBias;
constexpr int LargestField = 0x7FFE;

int FieldOf(TExtendedBits Value)
{
    return Value.SignExponent & ExponentMask;
}

int Clamp(int Field, int Lowest, int Highest)
{
    return Field < Lowest ? Lowest : Field > Highest ? Highest : Field;
}

} // namespace

TExtendedBits TExtendedOperands::Make(bool Negative, int Field, std::uint64_t Significand) const
{
    if (Field == ExponentMask) {
        Significand |= IntegerBit;
    } else if (Field == 0) {
        Significand &= ~IntegerBit;
    } else {
        Significand |= IntegerBit;
    }
    return {static_cast<std::uint16_t>((Negative ? SignBit : 0) | Field), Significand};
}

std::uint64_t TExtendedOperands::Significand()
{
    const std::uint64_t Random = Random_();
    const unsigned Low = static_cast<unsigned>(Random_() % 64);
    const std::uint64_t LowMask = (std::uint64_t{1} << Low) - 1;
    switch (Random_() % 8) {
    case 0:
        return Random | LowMask; // a run of ones at the bottom
    case 1:
        return Random & ~LowMask; // a run of zeros at the bottom
    case 2:
        return (std::uint64_t{1} << (Random_() % 64)) | (std::uint64_t{1} << Low); // one or two bits
    case 3:
        return ~std::uint64_t{0};
    case 4:
        return (Random & ~LowMask) | (std::uint64_t{1} << Low); // ...1000: a tie at some width
    case 5:
        return (Random & ~std::uint64_t{0x7FF}) | 0x400; // a tie at 53 bits
    default:
        return Random;
    }
}

TExtendedBits TExtendedOperands::Finite(int Lowest, int Highest)
{
    const int Field = Between(Lowest, Highest);
    std::uint64_t Bits = Significand();
    if (Field == 0 && (Bits & ~IntegerBit) == 0) Bits = 1 + Random_() % 1000;
    return Make(Coin(), Field, Bits);
}

TExtendedBits TExtendedOperands::Any()
{
    switch (Random_() % 10) {
    case 0:
    case 1:
    case 2:
        return Finite(0, LargestField);
    case 3:
    case 4:
        return Finite(Bias - 70, Bias + 70);
    case 5:
        return Finite(LargestField - 70, LargestField);
    case 6:
        return Finite(0, 70);
    case 7:
        return Finite(Bias - 1100, Bias + 1100);
    case 8: {
        const bool Negative = Coin();
        switch (Random_() % 9) {
        case 0:
            return Make(Negative, 0, 0); // zero
        case 1:
            return Make(Negative, ExponentMask, IntegerBit); // infinity
        case 2:
            return Make(Negative, ExponentMask, QuietBit | (Random_() >> 2)); // quiet NaN
        case 3:
            return Make(Negative, ExponentMask, (Random_() >> 2) | 1); // signalling NaN
        case 4:
            return Make(Negative, LargestField, ~std::uint64_t{0}); // largest finite
        case 5:
            return Make(Negative, 0, 1); // smallest denormal
        case 6:
            return Make(Negative, 1, IntegerBit); // smallest normal
        case 7:
            return Make(Negative, 0, ~IntegerBit); // largest denormal
        default:
            return Make(Negative, ExponentMask, QuietBit); // the default NaN, or its twin
        }
    }
    default: {
        // Small whole numbers and halves.
        const std::int64_t Whole = static_cast<std::int64_t>(Random_() % 2001) - 1000;
        if (Whole == 0) return Make(Coin(), 0, 0);
        const std::uint64_t Magnitude = static_cast<std::uint64_t>(Whole < 0 ? -Whole : Whole);
        const int Leading = std::countl_zero(Magnitude);
        return Make(Whole < 0, 63 - Leading + Bias - static_cast<int>(Random_() % 2), Magnitude << Leading);
    }
    }
}

std::pair<TExtendedBits, TExtendedBits> TExtendedOperands::Sum()
{
    const TExtendedBits A = Finite(1, LargestField);
    const int Field = FieldOf(A);
    switch (Random_() % 7) {
    case 0:
        return {Any(), Any()};
    case 1:
        return {A, Finite(Clamp(Field - 3, 0, LargestField), Clamp(Field + 3, 0, LargestField))};
    case 2: { // the smaller one around the last bit of the larger one
        const int Shift = Between(60, 70);
        return {A, Make(Coin(), Clamp(Field - Shift, 0, LargestField), Significand())};
    }
    case 3: // exactly half the last bit of A: a tie
        if (Field > 64) return {A, Make(Coin(), Field - 64, IntegerBit)};
        return {A, Finite(0, 3)};
    case 4:
        return {Finite(0, 3), Finite(0, 3)};
    case 5: {
        const TExtendedBits Large = Finite(LargestField - 2, LargestField);
        TExtendedBits Other = Finite(LargestField - 70, LargestField);
        Other.SignExponent =
            static_cast<std::uint16_t>((Other.SignExponent & ExponentMask) | (Large.SignExponent & SignBit));
        return {Large, Other};
    }
    default:
        return {Finite(Bias - 70, Bias + 70), Finite(Bias - 70, Bias + 70)};
    }
}

std::pair<TExtendedBits, TExtendedBits> TExtendedOperands::Product()
{
    switch (Random_() % 7) {
    case 0:
        return {Any(), Any()};
    case 1: { // near the largest finite value
        const int FieldA = Between(Bias, LargestField);
        const int FieldB = Clamp(LargestField + Bias - FieldA + Between(-2, 1), 1, LargestField);
        return {Make(Coin(), FieldA, Significand()), Make(Coin(), FieldB, Significand())};
    }
    case 2: { // into the denormals and below them
        const int FieldA = Between(1, Bias);
        const int FieldB = Clamp(Bias - FieldA + Between(-66, 2), 1, LargestField);
        return {Make(Coin(), FieldA, Significand()), Make(Coin(), FieldB, Significand())};
    }
    case 3:
    case 4: { // two odd whole numbers whose product has 65 or 66 bits: ties
        const int BitsA = Between(1, 64);
        const int BitsB = Clamp(65 - BitsA + Between(0, 1), 1, 64);
        const auto Odd = [this](int Bits) {
            const std::uint64_t Top = std::uint64_t{1} << (Bits - 1);
            return (Top | (Random_() & (Top - 1)) | 1) << (64 - Bits);
        };
        // Near 1, or landing in the denormals.
        if (Random_() % 3 != 0)
            return {Make(Coin(), Between(Bias - 40, Bias + 40), Odd(BitsA)),
                    Make(Coin(), Between(Bias - 40, Bias + 40), Odd(BitsB))};
        const int FieldA = Between(1, Bias);
        return {Make(Coin(), FieldA, Odd(BitsA)),
                Make(Coin(), Clamp(Bias - FieldA + Between(-66, 0), 1, LargestField), Odd(BitsB))};
    }
    case 5:
        return {Finite(0, 70), Finite(Bias - 70, Bias + 70)};
    default:
        return {Finite(Bias - 70, Bias + 70), Finite(Bias - 70, Bias + 70)};
    }
}

std::pair<TExtendedBits, TExtendedBits> TExtendedOperands::Quotient()
{
    switch (Random_() % 7) {
    case 0:
        return {Any(), Any()};
    case 1: { // near the largest finite value
        const int FieldB = Between(1, Bias);
        const int FieldA = Clamp(LargestField - Bias + FieldB + Between(-2, 1), 1, LargestField);
        return {Make(Coin(), FieldA, Significand()), Make(Coin(), FieldB, Significand())};
    }
    case 2: { // into the denormals and below them
        const int FieldB = Between(Bias, LargestField);
        const int FieldA = Clamp(FieldB - Bias + Between(-66, 2), 0, LargestField);
        return {Make(Coin(), FieldA, Significand()), Make(Coin(), FieldB, Significand())};
    }
    case 3: { // an exact quotient of few bits landing in the denormals: ties there
        const std::uint64_t Divisor = (Random_() % 64) | 1;
        const std::uint64_t Quotient = (Random_() >> (8 + Random_() % 50)) | 1;
        const std::uint64_t Dividend = Divisor * Quotient;
        const int LeadingA = std::countl_zero(Dividend), LeadingB = std::countl_zero(Divisor);
        const int FieldB = Between(Bias, Bias + 100);
        const int FieldA = Clamp(FieldB - Bias - Between(0, 70), 1, LargestField);
        return {Make(Coin(), FieldA, Dividend << LeadingA), Make(Coin(), FieldB, Divisor << LeadingB)};
    }
    case 4: {
        const bool Negative = Coin();
        switch (Random_() % 3) {
        case 0:
            return {Any(), Make(Negative, 0, 0)};
        case 1:
            return {Make(Negative, ExponentMask, IntegerBit), Any()};
        default:
            return {Make(Negative, 0, 0), Any()};
        }
    }
    case 5:
        return {Finite(0, 70), Finite(Bias - 70, Bias + 70)};
    default:
        return {Finite(Bias - 70, Bias + 70), Finite(Bias - 70, Bias + 70)};
    }
}

std::pair<TExtendedBits, TExtendedBits> TExtendedOperands::Comparison()
{
    const TExtendedBits A = Any();
    switch (Random_() % 5) {
    case 0:
        return {A, A};
    case 1:
        return {A, {static_cast<std::uint16_t>(A.SignExponent ^ SignBit), A.Significand}};
    case 2: { // neighbours
        TExtendedBits B = A;
        if (FieldOf(A) != ExponentMask && (A.Significand & ~IntegerBit) != 0) B.Significand -= 1;
        return {A, B};
    }
    case 3:
        return {Make(Coin(), 0, 0), Make(Coin(), 0, 0)};
    default:
        return {A, Any()};
    }
}

TExtendedBits TExtendedOperands::NearDoubles()
{
    switch (Random_() % 5) {
    case 0:
        return Finite(Bias - 1080, Bias - 1018); // the double's denormals and smallest normals
    case 1:
        return Finite(Bias + 1020, Bias + 1025); // the largest doubles and beyond
    case 2: {                                    // ties and near-ties at 53 bits
        const std::uint64_t Low[] = {0x3FF, 0x400, 0x401, 0x7FF, 0};
        return Make(Coin(), Between(Bias - 1030, Bias + 1024),
                    (Random_() & ~std::uint64_t{0x7FF}) | Low[Random_() % 5]);
    }
    case 3:
        return Finite(Bias - 1100, Bias + 1100);
    default:
        return Any();
    }
}

TExtendedBits TExtendedOperands::NearWholeNumbers()
{
    const int Power = Between(-3, 66); // value = 1.x * 2^Power
    const int Field = Bias + Power;
    std::uint64_t Bits = Significand();
    if (Power >= 0 && Power <= 62 && Random_() % 2 == 0) {
        // A whole number and a half, or a whole number
        const int Fraction = 63 - Power;
        Bits &= ~((std::uint64_t{1} << Fraction) - 1);
        if (Coin()) Bits |= std::uint64_t{1} << (Fraction - 1);
    }
    switch (Random_() % 8) {
    case 0:
        return Make(Coin(), Bias + 63, IntegerBit); // +-2^63
    case 1:
        return Make(Coin(), Bias + 62, ~std::uint64_t{0}); // +-(2^63 - 1/2)
    case 2:
        return Make(Coin(), Bias + 62, ~std::uint64_t{0} - Random_() % 8);
    case 3:
        return Any();
    default:
        return Make(Coin(), Field, Bits);
    }
}

double TExtendedOperands::AnyDouble()
{
    std::uint64_t Bits = Random_();
    switch (Random_() % 6) {
    case 0:
        Bits &= ~(std::uint64_t{0x7FF} << 52);
        break; // a denormal or zero
    case 1:
        Bits |= std::uint64_t{0x7FF} << 52;
        break; // an infinity or a NaN
    case 2:
        Bits &= (std::uint64_t{1} << 63) | (std::uint64_t{0x7FF} << 52);
        break; // zero, powers of two, infinity
    default:
        break;
    }
    double Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    return Value;
}

std::int64_t TExtendedOperands::AnyInt64()
{
    switch (Random_() % 6) {
    case 0:
        return std::numeric_limits<std::int64_t>::min() + static_cast<std::int64_t>(Random_() % 4);
    case 1:
        return std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(Random_() % 4);
    case 2:
        return static_cast<std::int64_t>(Random_() % 2001) - 1000;
    default: {
        const std::int64_t Magnitude = static_cast<std::int64_t>(Random_() >> (1 + Random_() % 63));
        return Coin() ? -Magnitude : Magnitude;
    }
    }
}
