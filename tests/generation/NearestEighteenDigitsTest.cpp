// TryNearestEighteenDigits against std::to_chars in scientific notation with
// 17 digits after the point (the digits the formatter's general path rounds
// from), over millions of values: random doubles of the accepted range, the
// exact and the nearly exact 18-digit ties, powers of ten, and coordinates as
// a listing has them (whole numbers plus or times 0.1, 12.7, 78.74). Outside
// the range it must decline and leave its result alone.
#include "NearestEighteenDigits.h"
#include "DecimalTexts.h"
#include "Differences.h"
#include "ReferenceCaseCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
const double Smallest = std::ldexp(1.0, NearestEighteenDigitsMinBinaryExponent);
const double Limit = std::ldexp(1.0, NearestEighteenDigitsMaxBinaryExponent + 1);

bool InRange(double Magnitude)
{
    return Magnitude >= Smallest && Magnitude < Limit;
}

// The 18 digits as std::to_chars writes them, "d.ddddddddddddddddde[+-]x".
TEighteenDigits ToCharsDigits(double Magnitude)
{
    char Text[32];
    const auto Result = std::to_chars(Text, Text + sizeof Text, Magnitude, std::chars_format::scientific, 17);
    std::uint64_t Significand = static_cast<std::uint64_t>(Text[0] - '0');
    for (int I = 2; I < 19; ++I) Significand = Significand * 10 + static_cast<std::uint64_t>(Text[I] - '0');
    int Exponent = 0;
    std::from_chars(Text + 20 + (Text[20] == '+'), Result.ptr, Exponent);
    return {Significand, Exponent + 1};
}

// Compares TryNearestEighteenDigits with std::to_chars: it takes exactly
// the magnitudes in its range, and gives their digits.
class TDigitsComparison {
public:
    void Check(double Value)
    {
        const double Magnitude = std::fabs(Value);
        if (!std::isfinite(Magnitude) || Magnitude == 0) return;
        TEighteenDigits Digits{1, 1};
        const bool Accepted = TryNearestEighteenDigits(Magnitude, Digits);
        if (!InRange(Magnitude)) {
            if (Accepted) Report(Magnitude, "accepted outside the range");
            return;
        }
        Differences_.Case();
        if (!Accepted) return Report(Magnitude, "declined inside the range");
        const TEighteenDigits Expected = ToCharsDigits(Magnitude);
        if (Digits.Significand != Expected.Significand || Digits.Exponent != Expected.Exponent)
            Report(Magnitude, "0." + std::to_string(Digits.Significand) + "E" +
                                  std::to_string(Digits.Exponent) + ", expected 0." +
                                  std::to_string(Expected.Significand) + "E" +
                                  std::to_string(Expected.Exponent));
    }

    // Value and its Steps neighbours on either side.
    void CheckAround(double Value, int Steps)
    {
        VisitNeighbours(Value, Steps, [this](double Neighbour) { Check(Neighbour); });
    }

private:
    void Report(double Magnitude, const std::string& What)
    {
        Differences_.Report([&] {
            std::ostringstream Text;
            Text << "value " << std::hexfloat << Magnitude << ": " << What;
            return Text.str();
        });
    }

    // The cases are the magnitudes in the range.
    TDifferences Differences_{"TryNearestEighteenDigits against std::to_chars"};
};

struct TDigitsCase {
    double Magnitude;
    std::uint64_t Significand;
    int Exponent;
};

// Worked out exactly from each double's binary value, independently of both
// implementations.
const TDigitsCase DigitsCases[] = {
    {0.1, 100000000000000006u, 0}, // 0.1000000000000000055511...
    {0.3, 299999999999999989u, 0},
    {2.0 / 3.0, 666666666666666630u, 0},
    {12.7, 126999999999999993u, 2}, // 12.699999999999999289...
    {78.74, 787399999999999949u, 2},
    {123456.1, 123456100000000006u, 6},
    {1.5e-10, 149999999999999999u, -9},
    {1000000000000000.125, 100000000000000012u, 16}, // an exact tie, kept even
    {1000000000000000.375, 100000000000000038u, 16}, // an exact tie, rounded up to even
    {0x1p-33, 116415321826934814u, -9},              // the smallest accepted
    {0x1.fffffffffffffp56, 144115188075855856u, 18}, // the largest accepted
};

TEST(NearestEighteenDigitsTest, DigitsWorkedOutByHand)
{
    for (const TDigitsCase& Case : DigitsCases) {
        TEighteenDigits Digits{};
        ASSERT_TRUE(TryNearestEighteenDigits(Case.Magnitude, Digits)) << std::hexfloat << Case.Magnitude;
        EXPECT_EQ(Digits.Significand, Case.Significand) << std::hexfloat << Case.Magnitude;
        EXPECT_EQ(Digits.Exponent, Case.Exponent) << std::hexfloat << Case.Magnitude;
    }
}

TEST(NearestEighteenDigitsTest, DeclinesOutsideItsRangeAndLeavesTheResult)
{
    const double Declined[] = {0.0,
                               -0.0,
                               -0.1,
                               -12.7,
                               std::nextafter(0x1p-33, 0.0),
                               0x1p57,
                               1e18,
                               1e300,
                               1e-300,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               Infinity,
                               -Infinity,
                               std::numeric_limits<double>::quiet_NaN()};
    for (const double Value : Declined) {
        TEighteenDigits Digits{123, 45};
        EXPECT_FALSE(TryNearestEighteenDigits(Value, Digits)) << std::hexfloat << Value;
        EXPECT_EQ(Digits.Significand, 123u);
        EXPECT_EQ(Digits.Exponent, 45);
    }
}

TEST(NearestEighteenDigitsTest, EveryBinaryExponentAndTheEndsOfTheRange)
{
    TDigitsComparison Comparison;
    for (int Exponent = NearestEighteenDigitsMinBinaryExponent - 2;
         Exponent <= NearestEighteenDigitsMaxBinaryExponent + 2; ++Exponent) {
        Comparison.CheckAround(std::ldexp(1.0, Exponent), 2000);
        Comparison.CheckAround(std::ldexp(1.5, Exponent), 200);
        Comparison.CheckAround(std::nextafter(std::ldexp(1.0, Exponent + 1), 0.0), 2000);
    }
}

TEST(NearestEighteenDigitsTest, PowersOfTenAndTheValuesThatRoundUpToThem)
{
    TDigitsComparison Comparison;
    for (int Exponent = -12; Exponent <= 19; ++Exponent) {
        const std::string Power = "e" + std::to_string(Exponent);
        Comparison.CheckAround(Decimal("1" + Power), 2000);
        // Just below, where the rounding carries into a new digit.
        for (const int Nines : {17, 18, 19})
            Comparison.CheckAround(
                Decimal("0." + std::string(static_cast<std::size_t>(Nines), '9') + "5" + Power), 200);
    }
}

TEST(NearestEighteenDigitsTest, RandomDoublesOfTheRange)
{
    TDigitsComparison Comparison;
    std::mt19937_64 Random(18);
    const std::uint64_t Span =
        NearestEighteenDigitsMaxBinaryExponent - NearestEighteenDigitsMinBinaryExponent + 1;
    for (std::size_t I = 0; I < ReferenceCaseCount(4000000); ++I) {
        const std::uint64_t Biased = 1023 + NearestEighteenDigitsMinBinaryExponent + Random() % Span;
        const std::uint64_t Bits = (Biased << 52) | (Random() & ((std::uint64_t{1} << 52) - 1));
        Comparison.Check(std::bit_cast<double>(Bits));
    }
}

TEST(NearestEighteenDigitsTest, ExactAndNearTiesAt18Digits)
{
    TDigitsComparison Comparison;
    std::mt19937_64 Random(19);
    // An odd N over 2^Places is exactly N x 5^Places x 10^-Places, whose last
    // digit is a 5; with 19 digits that 5 is an exact half at the 18-digit
    // rounding. Their neighbours lie just beside the half.
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const int Places = 3 + static_cast<int>(Random() % 25); // 3 ... 27
        std::uint64_t FivePower = 1;
        for (int P = 0; P < Places; ++P) FivePower *= 5;
        const std::uint64_t Low = (1000000000000000000u + FivePower - 1) / FivePower;
        const std::uint64_t High =
            std::min<std::uint64_t>(10000000000000000000u / FivePower, std::uint64_t{1} << 53);
        if (Low >= High) continue;
        const std::uint64_t Odd = (Low + Random() % (High - Low)) | 1;
        if (Odd >= High) continue;
        Comparison.CheckAround(std::ldexp(static_cast<double>(Odd), -Places), 1);
    }
    // The doubles nearest to decimal halves at 18 digits, at any scale of the
    // range.
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const int Exponent = static_cast<int>(Random() % 30) - 28; // about 1E-10 ... 1E17
        Comparison.CheckAround(Decimal(RandomDigits(Random, 18) + "5e" + std::to_string(Exponent)), 2);
    }
}

// The coordinates of a listing are whole numbers plus an offset, summed in
// extended precision and rounded to double; beside them the tenths,
// hundredths and multiples of the usual spacings.
TEST(NearestEighteenDigitsTest, CoordinatesWithFractions)
{
    TDigitsComparison Comparison;
    const double Offsets[] = {0.1, 0.2, 0.3, 0.7, 12.7, 78.74, 1.27, 25.4, 0.001, 3.14159};
    const auto Count = static_cast<std::int64_t>(ReferenceCaseCount(200000));
    for (std::int64_t Whole = -Count; Whole <= Count; ++Whole) {
        const long double Extended = static_cast<long double>(Whole);
        for (const double Offset : Offsets)
            Comparison.Check(
                static_cast<double>((Extended + Offset) + static_cast<long double>(Whole % 977)));
        const double Value = static_cast<double>(Whole);
        Comparison.Check(Value / 10);
        Comparison.Check(Value / 100);
        Comparison.Check(Value / 1000);
        Comparison.Check(Value * 0.1);
        Comparison.Check(Value * 12.7);
        Comparison.Check(Value * 78.74);
        Comparison.Check(Value * 1e6 + 0.1);
    }
}

} // namespace
