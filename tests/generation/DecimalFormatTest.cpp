#include "DecimalFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct TFormatCase {
    double Value;
    const char* Text;
};

const TFormatCase FormatCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {100, "100"},
    {-150, "-150"},
    {100.5, "100.5"},
    {-71.5, "-71.5"},
    {0.0001, "0.0001"},
    {0.00001, "1E-5"},
    {0.000015, "1.5E-5"},
    {999999999999999, "999999999999999"},
    {1e15, "1E15"},
    {2.0 / 3.0, "0.666666666666667"},
    {0.1, "0.1"},
    {1.0 / 3.0, "0.333333333333333"},
    {123456789012345.6, "123456789012346"},
    {12345678901234.56, "12345678901234.6"},
    {1e16, "1E16"},
    {1.5e16, "1.5E16"},
    {-2.5e-7, "-2.5E-7"},
    {1e100, "1E100"},
    {1e-100, "1E-100"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    // Fixed notation down to E = -3 and up to E = 15.
    {0.001, "0.001"},
    {0.000999, "0.000999"},
    {0.00012345, "0.00012345"},
    {0.000099999, "9.9999E-5"},
    {100000000000000.5, "100000000000001"},
    {123456789012345, "123456789012345"},
    {1234567890123456, "1.23456789012346E15"},
    // Sixteen and seventeen nines round up into a 1.
    {0.9999999999999999, "1"},
    {9999999999999999.0, "1E16"},
    {99999999999999.99, "100000000000000"},
    {0.00099999999999999999, "0.001"},
    // 18 digits first, then the cut: 0.1 + 0.2 is 0.300000000000000044...
    {0.1 + 0.2, "0.3"},
    {1.0000000000000002, "1"},
    {1.000000000000005, "1.00000000000001"},
    // 2^53 - 1 and 2^53 + 2 are above 10^15.
    {9007199254740991.0, "9.00719925474099E15"},
    {9007199254740994.0, "9.00719925474099E15"},
    {1e21, "1E21"},
    {-1e21, "-1E21"},
};

TEST(FormatDecimalTest, GeneralFormatWithFifteenDigits)
{
    for (const TFormatCase& Case : FormatCases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FormatDecimal(Case.Value), Case.Text);
    }
}

TEST(FormatDecimalTest, RoundsTo18DigitsBeforeCuttingTo15)
{
    // Exact values whose 16th to 19th digits are 4, 9, 9, 5 or more: the
    // 18-digit rounding makes the 16th digit a 5, which then raises the 15th.
    // A single rounding to 15 digits would end in ...421, ...864, ...748.
    const TFormatCase Cases[] = {
        {0.8154851443714215, "0.815485144371422"}, // 0.8154851443714214997982...
        {0.7728616437218645, "0.772861643721865"}, // 0.7728616437218644996676...
        {0.7938413331987485, "0.793841333198749"}, // 0.7938413331987484999885...
        // An exact tie at 19 digits: 1125899906842623.875
        {1125899906842623.875, "1.12589990684262E15"},
    };
    for (const TFormatCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FormatDecimal(Case.Value), Case.Text);
    }
}

TEST(FormatDecimalTest, FractionsThatNoBinaryFractionEnds)
{
    // Coordinates with offsets or spacings such as 0.1, 12.7 and 78.74: their
    // 18 digits come from an integer product; the whole part is written as a
    // whole number is, the digits after the point from the 15-digit cut.
    const TFormatCase Cases[] = {
        {12.7, "12.7"},
        {-78.74, "-78.74"},
        {70710.1, "70710.1"},
        {-70710.1, "-70710.1"},
        {123456.7, "123456.7"},
        {25.4 * 3, "76.2"}, // 76.199999999999989...
        {100 + 1.0 / 3.0, "100.333333333333"},
        {70710.123456789, "70710.123456789"},
        {1234567.891011121, "1234567.89101112"},
        {0.7071067811865476, "0.707106781186548"},
        // The cut carries into the whole part, and into a new digit of it.
        {std::nextafter(13.0, 0.0), "13"},
        {std::nextafter(100.0, 0.0), "100"},
        {std::nextafter(100.0, 200.0), "100"},
        {99999.99999999999, "100000"},
        {987654321098765.1, "987654321098765"},
        // Below 1, fixed notation down to E = -3, and scientific beyond.
        {0.0123, "0.0123"},
        {0.000123, "0.000123"},
        {1.5e-10, "1.5E-10"},
        {12345678901234567.0, "1.23456789012346E16"},
    };
    for (const TFormatCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FormatDecimal(Case.Value), Case.Text);
    }
}

TEST(FormatDecimalTest, ShortBinaryFractionsAtTheirBoundaries)
{
    // A whole number plus a fraction of a few binary places (a coordinate
    // with an offset of a half) is formatted from its exact decimal digits.
    const TFormatCase Cases[] = {
        {70710.5, "70710.5"},
        {-0.5, "-0.5"},
        {0.5625, "0.5625"},
        // Fixed notation down to E = -3.
        {0x1p-10, "0.0009765625"},
        {0x1p-12, "0.000244140625"},
        {0x1p-14, "6.103515625E-5"},
        {0x1p-20, "9.5367431640625E-7"},
        // 15 digits print as they are; a 16th digit of 5 raises the 15th,
        // odd or even.
        {12345678901234.5, "12345678901234.5"},
        {99999999999999.75, "99999999999999.8"},
        {123456789012345.5, "123456789012346"},
        {123456789012344.5, "123456789012345"},
        {562949953421311.75, "562949953421312"},
        // Around 10^15: carries into a 1, and the switch to scientific.
        {999999999999998.5, "999999999999999"},
        {999999999999999.25, "999999999999999"},
        {999999999999999.5, "1E15"},
        {1000000000000000.5, "1E15"},
        // Just below 2^51 and 2^52.
        {1125899906842623.75, "1.12589990684262E15"},
        {4503599627370495.5, "4.5035996273705E15"},
        // 19 and 20 exact digits (5^27, 7 x 5^26), rounded to 18 first.
        {0x1p-27, "7.45058059692383E-9"},
        {7 * 0x1p-26, "1.04308128356934E-7"},
        // 3 x 5^27 no longer fits in 64 bits.
        {3 * 0x1p-27, "2.23517417907715E-8"},
    };
    for (const TFormatCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FormatDecimal(Case.Value), Case.Text);
    }
}

TEST(FormatDecimalTest, SpecialValues)
{
    EXPECT_EQ(FormatDecimal(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatDecimal(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatDecimal(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(DecimalLayoutTest, DigitsOfAnyCountAtEveryKindOfPlace)
{
    // More digits than the listing's 15, as the tooltips' millimetres have.
    struct TLayoutCase {
        const char* Digits;
        int Exponent;
        const char* Text;
    };
    const TLayoutCase Cases[] = {
        {"25", -3, "0.00025"},
        {"25", -4, "2.5E-5"},
        {"1", 0, "0.1"},
        {"12345678901234567895", 0, "0.12345678901234567895"},
        {"12345678901234567895", 3, "123.45678901234567895"},
        {"12345678901234567895", 15, "123456789012345.67895"},
        {"25", 15, "250000000000000"},
        {"25", 16, "2.5E15"},
        {"12345678901234567895", 16, "1.2345678901234567895E15"},
        {"7", -320, "7E-321"},
    };
    for (const TLayoutCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const std::string_view Digits = Case.Digits;
        std::string Text(Digits.size() + DecimalLayoutRoom, '#');
        Text.resize(
            static_cast<std::size_t>(WriteDecimalLayout(Text.data(), Digits, Case.Exponent) - Text.data()));
        EXPECT_EQ(Text, Case.Text);
    }
}

} // namespace
