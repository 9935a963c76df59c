// FormatDecimal against the big-integer reference, over random values and the
// values where a digit generator goes wrong: powers of ten and their
// neighbours, exact halfway cases at 15 and 18 digits, subnormals, the ends of
// the double range and the whole numbers around 10^15 and 2^53.
#include "DecimalFormat.h"
#include "DecimalTexts.h"
#include "Differences.h"
#include "ReferenceCaseCount.h"
#include "ReferenceDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

// Compares FormatDecimal with the reference, for finite values.
class TFormatComparison {
public:
    void Check(double Value)
    {
        if (!std::isfinite(Value)) return;
        Differences_.Case();
        const std::string Text = FormatDecimal(Value);
        const std::string Expected = ReferenceFormatDecimal(Value);
        Differences_.Check(Text == Expected, [&] {
            std::ostringstream Report;
            Report << "value " << std::hexfloat << Value << ": \"" << Text << "\", expected \"" << Expected
                   << "\"";
            return Report.str();
        });
    }

    // Value and its Steps neighbours on either side, and their negations.
    void CheckAround(double Value, int Steps)
    {
        VisitNeighbours(Value, Steps, [this](double Neighbour) {
            Check(Neighbour);
            Check(-Neighbour);
        });
    }

private:
    TDifferences Differences_{"FormatDecimal against the reference"};
};

TEST(FormatDecimalReferenceTest, TheReferenceGivesTheExampleTexts)
{
    // The reference itself, on texts fixed by hand.
    const std::pair<double, const char*> Cases[] = {
        {100.5, "100.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000015, "1.5E-5"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.8154851443714215, "0.815485144371422"},
        {1125899906842623.875, "1.12589990684262E15"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {-150, "-150"},
    };
    for (const auto& [Value, Text] : Cases) EXPECT_EQ(ReferenceFormatDecimal(Value), Text);
}

TEST(FormatDecimalReferenceTest, PowersOfTenAndTheirNeighbours)
{
    TFormatComparison Comparison;
    for (int Exponent = -324; Exponent <= 308; ++Exponent) {
        Comparison.CheckAround(Decimal("1e" + std::to_string(Exponent)), 20);
        // Just below a power of ten, where the cut carries into a new digit.
        for (const int Nines : {15, 16, 17, 18}) {
            const std::string Text =
                "0." + std::string(static_cast<std::size_t>(Nines), '9') + "5e" + std::to_string(Exponent);
            Comparison.CheckAround(Decimal(Text), 3);
        }
    }
}

TEST(FormatDecimalReferenceTest, WholeNumbersAroundTheNotationBoundaries)
{
    TFormatComparison Comparison;
    for (const double Centre : {1e15, 0x1p53, 1e16, 1e17, 1e18, 0x1p63, 0x1p64, 1e21})
        Comparison.CheckAround(Centre, 2000);
    for (std::int64_t Offset = -2000; Offset <= 2000; ++Offset) {
        Comparison.Check(static_cast<double>(1000000000000000 + Offset));
        Comparison.Check(static_cast<double>(1000000000000000 + Offset) + 0.5);
        Comparison.Check(static_cast<double>(999999999999999 + Offset) + 0.25);
    }
    // The fixed notation's small end.
    Comparison.CheckAround(1e-4, 2000);
    Comparison.CheckAround(9.99999999999999e-5, 200);
}

TEST(FormatDecimalReferenceTest, EndsOfTheDoubleRange)
{
    TFormatComparison Comparison;
    Comparison.CheckAround(std::numeric_limits<double>::max(), 2000);
    Comparison.CheckAround(std::numeric_limits<double>::min(), 2000);
    for (std::uint64_t Bits = 1; Bits <= 5000; ++Bits) Comparison.Check(std::bit_cast<double>(Bits));
    std::mt19937_64 Random(7);
    for (std::size_t I = 0; I < ReferenceCaseCount(30000); ++I)
        Comparison.Check(std::bit_cast<double>(Random() & ((std::uint64_t{1} << 52) - 1)));
}

TEST(FormatDecimalReferenceTest, HalfwayCasesAt15And18Digits)
{
    TFormatComparison Comparison;
    std::mt19937_64 Random(15);
    // Exact dyadic values Whole + Odd / 2^Places have Places fractional
    // digits, the last a 5. With 16 significant digits in all the 16th digit
    // is an exact half at the 15-digit cut; with 19, the 19th is an exact
    // half at the 18-digit rounding.
    for (const int Significant : {16, 19}) {
        for (std::size_t I = 0; I < ReferenceCaseCount(100000); ++I) {
            const int Places = 1 + static_cast<int>(Random() % 18);
            const int WholeDigits = Significant - Places;
            if (WholeDigits < 1) continue;
            const std::uint64_t Whole = std::strtoull(
                RandomDigits(Random, static_cast<std::size_t>(WholeDigits)).c_str(), nullptr, 10);
            const std::uint64_t Scale = std::uint64_t{1} << Places;
            if (Whole >= (std::uint64_t{1} << 53) / Scale) continue; // not exact in a double
            const std::uint64_t Odd = (Random() % Scale) | 1;
            Comparison.CheckAround(std::ldexp(static_cast<double>(Whole * Scale + Odd), -Places), 1);
        }
    }
    // The doubles nearest to decimal halves at 15 and 18 digits, at any scale.
    for (const std::size_t Significant : {16u, 19u}) {
        for (std::size_t I = 0; I < ReferenceCaseCount(60000); ++I) {
            const int Exponent = Random() % 8 == 0 ? static_cast<int>(Random() % 640) - 340
                                                   : static_cast<int>(Random() % 50) - 30;
            const std::string Text = RandomDigits(Random, Significant - 1) + "5e" + std::to_string(Exponent);
            Comparison.CheckAround(Decimal(Text), 1);
        }
    }
}

// Coordinates as a listing has them: whole numbers plus an offset, summed in
// extended precision and rounded to double, multiples of the usual spacings
// and tenths and hundredths; and the neighbours of whole numbers of every
// length, where the 15-digit cut carries into the whole part.
TEST(FormatDecimalReferenceTest, FractionalCoordinates)
{
    TFormatComparison Comparison;
    const double Offsets[] = {0.1, 12.7, 78.74, 0.3, 25.4, 1.27, 0.001, 3.14159};
    const auto Count = static_cast<std::int64_t>(ReferenceCaseCount(100000));
    for (std::int64_t Whole = -Count; Whole <= Count; ++Whole) {
        const long double Extended = static_cast<long double>(Whole * 7);
        for (const double Offset : Offsets)
            Comparison.Check(
                static_cast<double>((Extended + Offset) + static_cast<long double>(Whole % 1009)));
        const double Value = static_cast<double>(Whole);
        Comparison.Check(Value / 10);
        Comparison.Check(Value / 100);
        Comparison.Check(Value * 12.7);
        Comparison.Check(Value * 78.74);
        Comparison.Check(Value * 1e9 + 0.1);
    }
    std::mt19937_64 Random(12);
    for (std::size_t I = 0; I < ReferenceCaseCount(100000); ++I) {
        const std::string Digits = RandomDigits(Random, 1 + Random() % 15);
        Comparison.CheckAround(Decimal(Digits), 3);
    }
}

TEST(FormatDecimalReferenceTest, RandomValues)
{
    TFormatComparison Comparison;
    std::mt19937_64 Random(2024);
    // Any finite bit pattern.
    for (std::size_t I = 0; I < ReferenceCaseCount(150000); ++I)
        Comparison.Check(std::bit_cast<double>(Random()));
    // Coordinates of a plausible size.
    std::uniform_real_distribution<double> Unit(1.0, 10.0);
    for (std::size_t I = 0; I < ReferenceCaseCount(1500000); ++I)
        Comparison.Check((Random() % 2 ? -1 : 1) * Unit(Random) *
                         std::pow(10.0, static_cast<int>(Random() % 41) - 20));
    // The doubles nearest to random decimals of 15 to 18 digits.
    for (std::size_t I = 0; I < ReferenceCaseCount(200000); ++I) {
        const std::string Text = (Random() % 2 ? "-" : "") + RandomDigits(Random, 15 + Random() % 4) + "e" +
                                 std::to_string(static_cast<int>(Random() % 60) - 40);
        Comparison.Check(Decimal(Text));
    }
}

} // namespace
