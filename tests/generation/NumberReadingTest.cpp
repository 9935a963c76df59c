/*
 * Pins down how text is read as a double and as a 32-bit integer, and how the scanners split it
 * into parts before that. Tables of texts with their expected results drive most tests, with
 * SCOPED_TRACE naming the text that failed. Where a power of ten is applied in several rounded
 * steps, the expected value is built from the same steps in TExtended arithmetic instead of a
 * literal. Out-of-range decimals must throw EOverflow or read as zero, whereas integers saturate.
 */
#include "NumberReading.h"
#include "ArithmeticErrors.h"
#include "Extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// One text with the result of both readers, which may stop at different places: "1.5e3" is 1500 as
// a decimal, but the integer reader stops at the point and gives 1.
struct TReadCase {
    const char* Text;
    double Decimal;
    std::int32_t Integer;
};

// The reading rules: valid text, and invalid text that keeps the digits read
// before the stop (without sign, places or exponent).
const TReadCase ReadCases[] = {
    {"100", 100, 100},
    {" 100", 100, 100},
    {"100 ", 100, 100},
    {"-100", -100, -100},
    {"-100 ", 100, 100},
    {"+7", 7, 7},
    {"12.5", 12.5, 12},
    {".5", 0.5, 0},
    {"1.5e3", 1500, 1},
    {"1E-2", 0.01, 1},
    {"2.54mm", 254, 2},
    {"1,5", 1, 1},
    {"1.5e", 15, 1},
    {"12.5.3", 125, 12},
    {"e5", 0, 0},
    {"$1F", 0, 31},
    {"0x10", 0, 16},
    {"abc", 0, 0},
    {"-", 0, 0},
    {"   ", 0, 0},
    {"", 0, 0},
    // Only the space is a blank, and only before the number.
    {"\t5", 0, 0},
    {"1 0", 1, 1},
    {"5.", 5, 5},
    {".", 0, 0},
    {"+", 0, 0},
    {"-.5", -0.5, 0},
    {"1.5e+2", 150, 1},
    {"1.5e-", 15, 1},
    {"1.5E+x", 15, 1},
    {"2.9", 2.9, 2},
    {"-3", -3, -3},
    {"62.5", 62.5, 62},
    {"007", 7, 7},
    {"-10 ", 10, 10},
};

TEST(ReadersTest, ReadTheExampleTexts)
{
    for (const TReadCase& Case : ReadCases) {
        SCOPED_TRACE(std::string("text \"") + Case.Text + "\"");
        // Comparing bits tells 0.0 from -0.0, which == does not: "-" has to give a positive zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimal(Case.Text)),
                  std::bit_cast<std::uint64_t>(Case.Decimal));
        EXPECT_EQ(ReadInteger(Case.Text), Case.Integer);
    }
}

TEST(ReadDecimalTest, NegativeZeroKeepsItsSign)
{
    EXPECT_TRUE(std::signbit(ReadDecimal("-0")));
    EXPECT_FALSE(std::signbit(ReadDecimal("0")));
    // Invalid text drops the sign.
    EXPECT_FALSE(std::signbit(ReadDecimal("-0x")));
}

// The literals compared with are rounded by the compiler, so they serve as an independent
// reference. They include the smallest normal, the largest finite and the smallest denormal
// double.
TEST(ReadDecimalTest, ScalesInExtendedPrecisionThenRoundsToDouble)
{
    // Each is one extended product or quotient rounded to double, which gives
    // the correctly rounded double here.
    EXPECT_EQ(ReadDecimal("0.1"), 0.1);
    EXPECT_EQ(ReadDecimal("123.456"), 123.456);
    EXPECT_EQ(ReadDecimal("1e22"), 1e22);
    EXPECT_EQ(ReadDecimal("1e300"), 1e300);
    EXPECT_EQ(ReadDecimal("2.2250738585072014e-308"), 2.2250738585072014e-308);
    EXPECT_EQ(ReadDecimal("1.7976931348623157e308"), 1.7976931348623157e308);
    EXPECT_EQ(ReadDecimal("4.9406564584124654e-324"), 4.9406564584124654e-324);
    // Many digits round while the mantissa is built.
    EXPECT_EQ(ReadDecimal("123456789012345678901234567890"), 1.2345678901234568e29);
}

// The extended values nearest to some powers of ten (those up to 10^27 are
// exact doubles).
const TExtended E7(1e7), E10(1e10);
// Given as bits because a double literal would carry just 53 bits of the significand. The exponent
// field 0x4055 is 86 above the bias 0x3FFF, and 2^86 x 1.2925 is about 10^26.
const TExtended E26 = TExtended::FromBits({0x4055, 0xA56FA5B99019A5C8u});
const TExtended E64 = TExtended::FromBits({0x40D3, 0xC2781F49FFCFA6D5u});
const TExtended E320 = TExtended::FromBits({0x4426, 0x81842F29F2CCE376u});
const TExtended E512 = TExtended::FromBits({0x46A3, 0xE319A0AEA60E91C7u});
const TExtended E4608 = TExtended::FromBits({0x7BCA, 0xAE3511626ED559F0u});

TEST(ReadDecimalTest, AppliesThePowerAsThreeFactorsInOrder)
{
    // 10^-345 = 10^-25 * 10^-320: the value is 1.5 / 10^25 / 10^320, two
    // roundings in extended precision, then one to double.
    const TExtended Expected = (TExtended(15.0) / E26) / E320;
    EXPECT_EQ(ReadDecimal("1.5e-345"), Expected.ToDouble());
    // 583 = 7 + 64 + 512, so three quotients are taken, from the smallest factor to the largest.
    const TExtended Tiny = ((TExtended(3.0) / E7) / E64) / E512;
    EXPECT_EQ(ReadDecimal("3e-583"), Tiny.ToDouble());
}

TEST(ReadDecimalTest, OverflowBeyondTheDoubleRange)
{
    // The texts overflow at different stages: 1.8e308 lies just above the largest double, 1e400
    // still fits the extended format, 1e4933 does not, and the last exponent does not even fit 32
    // bits.
    for (const char* Text : {"1e400", "-1e400", "1e5000", "1.8e308", "1e4933", "1e99999", "1e2147483647",
                             "1e99999999999999999999"}) {
        SCOPED_TRACE(Text);
        EXPECT_THROW(ReadDecimal(Text), EOverflow);
    }
    // Catching the base class also checks that EOverflow derives from std::runtime_error; another
    // exception type would escape and fail the test.
    try {
        ReadDecimal("1e400");
        FAIL();
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "Floating point overflow");
    }
}

TEST(ReadDecimalTest, UnderflowReadsAsZero)
{
    // 1e-400 is still nonzero in extended precision and vanishes on conversion to double, while
    // 1e-5000 is too small for both. In "0e99999" the zero mantissa must win over a power that
    // would overflow by itself. The bit comparison demands a positive zero.
    for (const char* Text :
         {"1e-400", "1e-5000", "1e-99999", "1e-2147483648", "1e-99999999999999999999", "0e99999"}) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimal(Text)), 0u);
    }
}

TEST(ReadDecimalTest, PowersBeyondTheLargestFactorStillGiveTheValue)
{
    // A mantissa of 4900 digits and a power of -5130: the value is about
    // 1e-231, well inside the double range.
    const std::string Mantissa = "1" + std::string(4899, '0');
    TExtended M(1.0);
    // Follows the digits as they are read: a further zero is one multiplication by ten, rounded
    // once the product no longer fits 64 bits. A ready-made 10^4899 could differ in its last bits.
    for (int I = 0; I < 4899; ++I) M = M * TExtended(10.0);
    // 10^-5130 = 10^-10 * 10^-4608 * 10^-512
    const double Expected = (M / E10 / E4608 / E512).ToDouble();
    EXPECT_EQ(ReadDecimal(Mantissa + "e-5130"), Expected);
    // Checks the expected value itself, since it comes from the same kind of arithmetic as the
    // reader's result.
    EXPECT_NEAR(Expected / 1e-231, 1.0, 1e-14);
    EXPECT_THROW(ReadDecimal("1e5120"), EOverflow);
    EXPECT_EQ(ReadDecimal("0e5120"), 0.0);
    // The decimal places count towards the power too.
    EXPECT_EQ(ReadDecimal("0." + std::string(6000, '0') + "1"), 0.0);
}

TEST(ReadDecimalTest, InvalidTextBeyondTheDoubleRangeOverflows)
{
    // The invalid text keeps its 400 digits, about 1e400, which the extended format holds but a
    // double does not. The 5000 nines below are valid text and exceed the extended format as well.
    EXPECT_THROW(ReadDecimal(std::string(400, '9') + "x"), EOverflow);
    EXPECT_THROW(ReadDecimal(std::string(5000, '9')), EOverflow);
}

TEST(ReadIntegerTest, SaturatesOutsideThe32BitRange)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    // Saturation follows the sign that is kept: the trailing x makes the text invalid, the minus
    // is dropped and the result is Max. Hexadecimal digits form a magnitude, so $FFFFFFFF is Max
    // and does not wrap to -1.
    const std::pair<const char*, std::int32_t> Cases[] = {
        {"2147483647", Max},
        {"2147483648", Max},
        {"-2147483648", Min},
        {"-2147483649", Min},
        {"99999999999999999999999", Max},
        {"-99999999999999999999999", Min},
        {"-99999999999999999999999x", Max},
        {"$7FFFFFFF", Max},
        {"$FFFFFFFF", Max},
        {"0xFFFFFFFFFFFFFFFFFFFF", Max},
    };
    for (const auto& [Text, Expected] : Cases) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(ReadInteger(Text), Expected);
    }
}

TEST(ReadIntegerTest, Hexadecimal)
{
    // A prefix counts directly after the blanks: in "-$10" the sign comes first, so reading stops
    // at the $ and gives 0, and "00x1" stops at the x. In "0x1e" the e is a digit, giving 30.
    const std::pair<const char*, std::int32_t> Cases[] = {
        {"$ff", 255}, {"xA", 10},  {"X1f", 31},  {"0X1F", 31}, {"  $10", 16}, {"$", 0},
        {"0x", 0},    {"x", 0},    {"$G", 0},    {"$1G", 1},   {"-$10", 0},   {"+0x10", 0},
        {"0", 0},     {"00x1", 0}, {"$10 ", 16}, {"$1.5", 1},  {"0x1e", 30},
    };
    for (const auto& [Text, Expected] : Cases) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(ReadInteger(Text), Expected);
    }
}

// The parts that the readers take: the text the tooltips describe.
struct TDecimalScanCase {
    const char* Text;
    // Start is the index after the leading blanks, and Stop that of the first character not taken,
    // or the length if none is left.
    std::size_t Start, Stop;
    bool Whole;
    // 0 when the text has no sign, so an explicit plus can be told from none.
    char Sign;
    const char* Digits;
    const char* Decimals;
    bool Exponent;
    bool NegativeExponent;
    const char* ExponentDigits;
};

TEST(ScanDecimalTest, PartsAndStop)
{
    // An exponent letter without digits is not taken: "7e+" stops at 1, before the e. In "2.5E-3x"
    // the exponent is complete, so it is reported although the text as a whole is invalid. A
    // trailing blank makes "-10 " invalid too.
    const TDecimalScanCase Cases[] = {
        {"", 0, 0, false, 0, "", "", false, false, ""},
        {"   ", 3, 3, false, 0, "", "", false, false, ""},
        {" -", 1, 2, false, '-', "", "", false, false, ""},
        {"2.54mm", 0, 4, false, 0, "2", "54", false, false, ""},
        {"1,5", 0, 1, false, 0, "1", "", false, false, ""},
        {"-10 ", 0, 3, false, '-', "10", "", false, false, ""},
        {" 12.5", 1, 5, true, 0, "12", "5", false, false, ""},
        {"+.5", 0, 3, true, '+', "", "5", false, false, ""},
        {"1e400", 0, 5, true, 0, "1", "", true, false, "400"},
        {"2.5E-3x", 0, 6, false, 0, "2", "5", true, true, "3"},
        {"7e", 0, 1, false, 0, "7", "", false, false, ""},
        {"7e+", 0, 1, false, 0, "7", "", false, false, ""},
        {"\t5", 0, 0, false, 0, "", "", false, false, ""},
    };
    for (const TDecimalScanCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TDecimalScan Scan = ScanDecimal(Case.Text);
        EXPECT_EQ(Scan.Start, Case.Start);
        EXPECT_EQ(Scan.Stop, Case.Stop);
        EXPECT_EQ(Scan.Whole, Case.Whole);
        EXPECT_EQ(Scan.Sign, Case.Sign);
        EXPECT_EQ(Scan.Digits, Case.Digits);
        EXPECT_EQ(Scan.Decimals, Case.Decimals);
        EXPECT_EQ(Scan.Exponent, Case.Exponent);
        EXPECT_EQ(Scan.NegativeExponent, Case.NegativeExponent);
        EXPECT_EQ(Scan.ExponentDigits, Case.ExponentDigits);
    }
}

TEST(ScanDecimalTest, ExponentAsTheReaderTakesIt)
{
    // Exponents beyond 32 bits are clamped at both ends. The lower limit is written as -2147483647
    // - 1 because 2147483648 does not fit an int before the minus applies.
    const std::pair<const char*, std::int32_t> Cases[] = {
        {"1", 0},
        {"1E5", 5},
        {"1e-5", -5},
        {"1e+0", 0},
        {"2.5e0012", 12},
        {"1e", 0}, // no digits: no exponent
        {"1e2147483647", 2147483647},
        {"1e99999999999", 2147483647},
        {"1e-2147483648", -2147483647 - 1},
        {"1e-99999999999", -2147483647 - 1},
    };
    for (const auto& [Text, Exponent] : Cases) EXPECT_EQ(ExponentOf(ScanDecimal(Text)), Exponent) << Text;
}

struct TIntegerScanCase {
    const char* Text;
    std::size_t Start, Stop;
    // Differs from the decimal scan for texts without digits: an empty text and a lone "X" count
    // as whole here.
    bool Whole;
    char Sign;
    const char* Prefix;
    const char* Digits;
};

TEST(ScanIntegerTest, PartsAndStop)
{
    // The prefix lies inside the taken range but apart from the digits: "$1F" stops at 3 with "$"
    // and "1F". In "-$1F" just the sign is taken, so Stop is 1 and both parts are empty.
    const TIntegerScanCase Cases[] = {
        {"", 0, 0, true, 0, "", ""},           {"2.9", 0, 1, false, 0, "", "2"},
        {" -10", 1, 4, true, '-', "", "10"},   {"$1F", 0, 3, true, 0, "$", "1F"},
        {"0x1Fz", 0, 4, false, 0, "0x", "1F"}, {"X", 0, 1, true, 0, "X", ""},
        {"-$1F", 0, 1, false, '-', "", ""},    {"00x1", 0, 2, false, 0, "", "00"},
    };
    for (const TIntegerScanCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const TIntegerScan Scan = ScanInteger(Case.Text);
        EXPECT_EQ(Scan.Start, Case.Start);
        EXPECT_EQ(Scan.Stop, Case.Stop);
        EXPECT_EQ(Scan.Whole, Case.Whole);
        EXPECT_EQ(Scan.Sign, Case.Sign);
        EXPECT_EQ(Scan.Prefix, Case.Prefix);
        EXPECT_EQ(Scan.Digits, Case.Digits);
    }
}

} // namespace
