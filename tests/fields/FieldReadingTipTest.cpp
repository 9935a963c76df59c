#include "FieldReadingTip.h"

#include "ArrayParameters.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr TFieldKind Thousandths = TFieldKind::Thousandths;
constexpr TFieldKind Degrees = TFieldKind::Degrees;
constexpr TFieldKind Count = TFieldKind::Count;
constexpr TFieldKind WholeThousandths = TFieldKind::WholeThousandths;

struct TTipCase {
    TFieldKind Kind;
    std::string_view Text;
    std::string_view Tip;
};

void PrintTo(const TTipCase& Case, std::ostream* Out)
{
    *Out << "kind " << static_cast<int>(Case.Kind) << ", text \"" << Case.Text << '"';
}

class TFieldReadingTip : public testing::TestWithParam<TTipCase> {};

TEST_P(TFieldReadingTip, SaysWhatCreateReadsFromTheField)
{
    EXPECT_EQ(FieldReadingTip(GetParam().Kind, GetParam().Text), GetParam().Tip);
}

const std::string_view Overflow = "Create stops with the error \"Floating point overflow.\"\n"
                                  "the number is too large for the field";

// The texts that every kind of field is shown with.
INSTANTIATE_TEST_SUITE_P(
    DecimalDistance, TFieldReadingTip,
    testing::Values(TTipCase{Thousandths, "100", "reads as 100 thousandths of an inch (2.54 mm)"},
                    TTipCase{Thousandths, "-250", "reads as -250 thousandths of an inch (-6.35 mm)"},
                    TTipCase{Thousandths, "100.5", "reads as 100.5 thousandths of an inch (2.5527 mm)"},
                    TTipCase{Thousandths, "2.54mm",
                             "reads as 254 thousandths of an inch (6.4516 mm)\n"
                             "the reading stops at \"mm\" after \"2.54\", and the rest is ignored\n"
                             "so the digits read count as a whole number, without the decimal point"},
                    TTipCase{Thousandths, "1,5",
                             "reads as 1 thousandth of an inch (0.0254 mm)\n"
                             "the reading stops at \",5\" after \"1\", and the rest is ignored\n"
                             "only a point separates the decimals"},
                    TTipCase{Thousandths, "-10 ",
                             "reads as 10 thousandths of an inch (0.254 mm)\n"
                             "the reading stops at the blank after \"-10\", and the rest is ignored\n"
                             "so the digits read count as a whole number, without the minus sign"},
                    TTipCase{Thousandths, " 12.5", "reads as 12.5 thousandths of an inch (0.3175 mm)"},
                    TTipCase{Thousandths, "$1F",
                             "reads as 0 thousandths of an inch (0 mm)\n"
                             "the reading stops at \"$1F\" before any digit, and the rest is ignored\n"
                             "there are no digits before it, so it reads as 0\n"
                             "only the whole-number fields read hexadecimal numbers"},
                    TTipCase{Thousandths, "1e400", Overflow},
                    TTipCase{Thousandths, "",
                             "reads as 0 thousandths of an inch (0 mm)\n"
                             "an empty field reads as 0"}));

// The angle's tooltip ends with which way the rows run, and with the
// direction of a row at the angle read.
#define ANGLE_RULE                                                                                           \
    "at 0 degrees a row runs along +Y and the rows stack along +X; positive angles turn from +Y towards +X"

INSTANTIATE_TEST_SUITE_P(
    Angle, TFieldReadingTip,
    testing::Values(
        TTipCase{Degrees, "45",
                 "reads as 45 degrees\n" ANGLE_RULE "\n"
                 "so at 45 degrees a row runs at 45 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "1",
                 "reads as 1 degree\n" ANGLE_RULE "\n"
                 "so at 1 degree a row runs at 89 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "89",
                 "reads as 89 degrees\n" ANGLE_RULE "\n"
                 "so at 89 degrees a row runs at 1 degree from +X, counted towards +Y"},
        TTipCase{Degrees, "-22.5",
                 "reads as -22.5 degrees\n" ANGLE_RULE "\n"
                 "so at -22.5 degrees a row runs at 112.5 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "120",
                 "reads as 120 degrees\n" ANGLE_RULE "\n"
                 "so at 120 degrees a row runs at -30 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "0.1",
                 "reads as 0.1 degrees\n" ANGLE_RULE "\n"
                 "so at 0.1 degrees a row runs at 89.9 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "2.54mm",
                 "reads as 254 degrees\n"
                 "the reading stops at \"mm\" after \"2.54\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the decimal point\n" ANGLE_RULE "\n"
                 "so at 254 degrees a row runs at -164 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "1,5",
                 "reads as 1 degree\n"
                 "the reading stops at \",5\" after \"1\", and the rest is ignored\n"
                 "only a point separates the decimals\n" ANGLE_RULE "\n"
                 "so at 1 degree a row runs at 89 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "-10 ",
                 "reads as 10 degrees\n"
                 "the reading stops at the blank after \"-10\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the minus sign\n" ANGLE_RULE "\n"
                 "so at 10 degrees a row runs at 80 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, " 12.5",
                 "reads as 12.5 degrees\n" ANGLE_RULE "\n"
                 "so at 12.5 degrees a row runs at 77.5 degrees from +X, counted towards +Y"},
        TTipCase{Degrees, "$1F",
                 "reads as 0 degrees\n"
                 "the reading stops at \"$1F\" before any digit, and the rest is ignored\n"
                 "there are no digits before it, so it reads as 0\n"
                 "only the whole-number fields read hexadecimal numbers\n" ANGLE_RULE "\n"
                 "so at 0 degrees a row runs at 90 degrees from +X, counted towards +Y"},
        // Beyond a billion degrees the direction is not given.
        TTipCase{Degrees, "1e21", "reads as 1E21 degrees\n" ANGLE_RULE},
        TTipCase{Degrees, "1e400",
                 "Create stops with the error \"Floating point overflow.\"\n"
                 "the number is too large for the field\n" ANGLE_RULE},
        TTipCase{Degrees, "",
                 "reads as 0 degrees\nan empty field reads as 0\n" ANGLE_RULE "\n"
                 "so at 0 degrees a row runs at 90 degrees from +X, counted towards +Y"}));

INSTANTIATE_TEST_SUITE_P(
    Counts, TFieldReadingTip,
    testing::Values(TTipCase{Count, "8", "reads as 8"}, TTipCase{Count, "-3", "reads as -3"},
                    TTipCase{Count, "2.9",
                             "reads as 2\n"
                             "the reading stops at \".9\" after \"2\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "2.54mm",
                             "reads as 2\n"
                             "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "1,5",
                             "reads as 1\n"
                             "the reading stops at \",5\" after \"1\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "-10 ",
                             "reads as 10\n"
                             "the reading stops at the blank after \"-10\", and the rest is ignored\n"
                             "so the digits read count without the minus sign"},
                    TTipCase{Count, " 12.5",
                             "reads as 12\n"
                             "the reading stops at \".5\" after \"12\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "$1F", "reads as 31\n\"$1F\" is a hexadecimal number"},
                    TTipCase{Count, "1e400",
                             "reads as 1\n"
                             "the reading stops at \"e400\" after \"1\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "", "reads as 0\nan empty field reads as 0"}));

INSTANTIATE_TEST_SUITE_P(
    WholeSizes, TFieldReadingTip,
    testing::Values(TTipCase{WholeThousandths, "62", "reads as 62 thousandths of an inch (1.5748 mm)"},
                    TTipCase{WholeThousandths, "1", "reads as 1 thousandth of an inch (0.0254 mm)"},
                    TTipCase{WholeThousandths, "-5", "reads as -5 thousandths of an inch (-0.127 mm)"},
                    TTipCase{WholeThousandths, "2.54mm",
                             "reads as 2 thousandths of an inch (0.0508 mm)\n"
                             "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{WholeThousandths, "1,5",
                             "reads as 1 thousandth of an inch (0.0254 mm)\n"
                             "the reading stops at \",5\" after \"1\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{WholeThousandths, "-10 ",
                             "reads as 10 thousandths of an inch (0.254 mm)\n"
                             "the reading stops at the blank after \"-10\", and the rest is ignored\n"
                             "so the digits read count without the minus sign"},
                    TTipCase{WholeThousandths, " 12.5",
                             "reads as 12 thousandths of an inch (0.3048 mm)\n"
                             "the reading stops at \".5\" after \"12\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{WholeThousandths, "$1F",
                             "reads as 31 thousandths of an inch (0.7874 mm)\n"
                             "\"$1F\" is a hexadecimal number"},
                    TTipCase{WholeThousandths, "1e400",
                             "reads as 1 thousandth of an inch (0.0254 mm)\n"
                             "the reading stops at \"e400\" after \"1\", and the rest is ignored\n"
                             "this field takes whole numbers only"},
                    TTipCase{WholeThousandths, "",
                             "reads as 0 thousandths of an inch (0 mm)\n"
                             "an empty field reads as 0"}));

// What else the decimal reader does with text that is not a plain number.
INSTANTIATE_TEST_SUITE_P(
    DecimalReading, TFieldReadingTip,
    testing::Values(
        TTipCase{Thousandths, "   ",
                 "reads as 0 thousandths of an inch (0 mm)\na field of blanks reads as 0"},
        TTipCase{Thousandths, "-",
                 "reads as 0 thousandths of an inch (0 mm)\n"
                 "a sign with no number after it reads as 0"},
        TTipCase{Thousandths, "- 5",
                 "reads as 0 thousandths of an inch (0 mm)\n"
                 "the reading stops at the blank after \"-\", and the rest is ignored\n"
                 "there are no digits before it, so it reads as 0"},
        TTipCase{Thousandths, "  -5", "reads as -5 thousandths of an inch (-0.127 mm)"},
        TTipCase{Thousandths, "-0", "reads as 0 thousandths of an inch (0 mm)"},
        TTipCase{Thousandths, "\t5",
                 "reads as 0 thousandths of an inch (0 mm)\n"
                 "the reading stops at the tab before any digit, and the rest is ignored\n"
                 "there are no digits before it, so it reads as 0\n"
                 "only blanks are skipped before the number"},
        TTipCase{Thousandths, "1.5e",
                 "reads as 15 thousandths of an inch (0.381 mm)\n"
                 "the reading stops at \"e\" after \"1.5\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the decimal point\n"
                 "\"e\" must be followed by the exponent's digits"},
        TTipCase{Thousandths, "-1.5e3x",
                 "reads as 15 thousandths of an inch (0.381 mm)\n"
                 "the reading stops at \"x\" after \"-1.5e3\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the minus sign, the "
                 "decimal point and the exponent"},
        TTipCase{Thousandths, "12.5.3",
                 "reads as 125 thousandths of an inch (3.175 mm)\n"
                 "the reading stops at \".3\" after \"12.5\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the decimal point"},
        TTipCase{Thousandths, "0x10",
                 "reads as 0 thousandths of an inch (0 mm)\n"
                 "the reading stops at \"x10\" after \"0\", and the rest is ignored\n"
                 "only the whole-number fields read hexadecimal numbers"},
        TTipCase{Thousandths, "5\xC2\xB5m",
                 "reads as 5 thousandths of an inch (0.127 mm)\n"
                 "the reading stops at \"\xC2\xB5m\" after \"5\", and the rest is ignored"},
        TTipCase{Thousandths, "5mm\t\n\x01",
                 "reads as 5 thousandths of an inch (0.127 mm)\n"
                 "the reading stops at \"mm\\t\\n\\x01\" after \"5\", and the rest is ignored"},
        TTipCase{Thousandths, "5\n",
                 "reads as 5 thousandths of an inch (0.127 mm)\n"
                 "the reading stops at a control character after \"5\", and the rest is ignored"},
        TTipCase{Thousandths, "2.54mm and much more text",
                 "reads as 254 thousandths of an inch (6.4516 mm)\n"
                 "the reading stops at \"mm and much ...\" after \"2.54\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the decimal point"},
        TTipCase{Thousandths, "12345678901234567.5 thou",
                 "reads as 1.2345678901234568E17 thousandths of an inch (3.135802440913580272E15 mm)\n"
                 "the reading stops at the blank after \"...8901234567.5\", and the rest is ignored\n"
                 "so the digits read count as a whole number, without the decimal point\n"
                 "rounded to a number that the field holds (about 16 significant digits)"},
        TTipCase{Thousandths, "e5",
                 "reads as 0 thousandths of an inch (0 mm)\nthe number has no digits, so it reads as 0"},
        TTipCase{Thousandths, "5.", "reads as 5 thousandths of an inch (0.127 mm)"},
        TTipCase{Thousandths, "+.5", "reads as 0.5 thousandths of an inch (0.0127 mm)"},
        TTipCase{Thousandths, "1.5e3", "reads as 1500 thousandths of an inch (38.1 mm)"},
        TTipCase{Thousandths, "0.1", "reads as 0.1 thousandths of an inch (0.00254 mm)"},
        TTipCase{Thousandths, "123.456", "reads as 123.456 thousandths of an inch (3.1357824 mm)"},
        TTipCase{Thousandths, "0.0001", "reads as 0.0001 thousandths of an inch (2.54E-6 mm)"},
        TTipCase{Thousandths, "0.00001", "reads as 1E-5 thousandths of an inch (2.54E-7 mm)"},
        TTipCase{Thousandths, "999999999999999",
                 "reads as 999999999999999 thousandths of an inch (25399999999999.9746 mm)"},
        TTipCase{Thousandths, "1e15", "reads as 1E15 thousandths of an inch (25400000000000 mm)"},
        TTipCase{Thousandths, "2.5E20", "reads as 2.5E20 thousandths of an inch (6.35E18 mm)"},
        TTipCase{Thousandths, "1e-400",
                 "reads as 0 thousandths of an inch (0 mm)\n"
                 "too small for the field, so it reads as 0"},
        TTipCase{Thousandths, "-1E309", Overflow}));

// What else the whole-number reader does.
INSTANTIATE_TEST_SUITE_P(
    IntegerReading, TFieldReadingTip,
    testing::Values(TTipCase{Count, "+7", "reads as 7"}, TTipCase{Count, "  -3", "reads as -3"},
                    TTipCase{Count, "-", "reads as 0\na sign with no number after it reads as 0"},
                    TTipCase{Count, "  ", "reads as 0\na field of blanks reads as 0"},
                    TTipCase{Count, "x10", "reads as 16\n\"x10\" is a hexadecimal number"},
                    TTipCase{Count, " 0X1f", "reads as 31\n\"0X1f\" is a hexadecimal number"},
                    TTipCase{Count, "$1FG",
                             "reads as 31\n"
                             "\"$1F\" is a hexadecimal number\n"
                             "the reading stops at \"G\" after \"$1F\", and the rest is ignored"},
                    TTipCase{Count, "$",
                             "reads as 0\n"
                             "\"$\" starts a hexadecimal number, but no hexadecimal digit follows, so it "
                             "reads as 0"},
                    TTipCase{Count, "0x",
                             "reads as 0\n"
                             "\"0x\" starts a hexadecimal number, but no hexadecimal digit follows, so it "
                             "reads as 0"},
                    TTipCase{Count, "-$1F",
                             "reads as 0\n"
                             "the reading stops at \"$1F\" after \"-\", and the rest is ignored\n"
                             "there are no digits before it, so it reads as 0\n"
                             "a hexadecimal number takes no sign"},
                    TTipCase{Count, "-2.9",
                             "reads as 2\n"
                             "the reading stops at \".9\" after \"-2\", and the rest is ignored\n"
                             "so the digits read count without the minus sign\n"
                             "this field takes whole numbers only"},
                    TTipCase{Count, "2147483647", "reads as 2147483647"},
                    TTipCase{Count, "-2147483648", "reads as -2147483648"},
                    TTipCase{Count, "2147483648",
                             "reads as 2147483647\n"
                             "beyond the largest number that the field holds, 2147483647"},
                    TTipCase{Count, "-99999999999",
                             "reads as -2147483648\n"
                             "below the smallest number that the field holds, -2147483648"},
                    TTipCase{Count, "99999999999 ",
                             "reads as 2147483647\n"
                             "the reading stops at the blank after \"99999999999\", and the rest is ignored\n"
                             "beyond the largest number that the field holds, 2147483647"},
                    TTipCase{Count, "$FFFFFFFFF",
                             "reads as 2147483647\n"
                             "\"$FFFFFFFFF\" is a hexadecimal number\n"
                             "beyond the largest number that the field holds, 2147483647"},
                    TTipCase{Count, "$7fffffff",
                             "reads as 2147483647\n\"$7fffffff\" is a hexadecimal number"}));

// The value in the first line reads back as the very number that Create
// uses, to the last bit.
TEST(FieldReadingTipValue, ReadsBackAsTheReadersOwnResult)
{
    const std::string_view Texts[] = {
        "0.1",
        "0.30000000000000004",
        "1e-5",
        "9.999e-5",
        "0.0001",
        "123456789.123456789",
        "999999999999999.9",
        "1e15",
        "1e300",
        "1.7976931348623157e308",
        "4.9e-324",
        "2.2250738585072014e-308",
        "12345678901234567890",
        "3.14159265358979323846",
        "-2.718281828459045",
        "66.6666666666666666666",
        "1e22",
        "1e23",
        "5e-324",
        "2.54mm",
    };
    constexpr std::string_view Prefix = "reads as ";
    for (const std::string_view Text : Texts) {
        SCOPED_TRACE(Text);
        const std::string Tip = FieldReadingTip(TFieldKind::Degrees, Text);
        ASSERT_EQ(Tip.substr(0, Prefix.size()), Prefix);
        const std::size_t End = Tip.find(" degree");
        ASSERT_NE(End, std::string::npos);
        double Shown = 0;
        const char* const First = Tip.data() + Prefix.size();
        const std::from_chars_result Read = std::from_chars(First, Tip.data() + End, Shown);
        EXPECT_EQ(Read.ptr, Tip.data() + End);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Shown), std::bit_cast<std::uint64_t>(ReadDecimal(Text)));
    }
}

} // namespace

// The parts: a text that reads as it looks has no notes; one that reads
// otherwise, or stops Create, has the tooltip's further lines as its notes,
// all but the angle's directions.
TEST(FieldReadingParts, NotesAreTheLinesAfterTheValue)
{
    const TFieldReading Plain = ReadFieldText(TFieldKind::Thousandths, "254");
    EXPECT_EQ(Plain.Value, FieldReadingTip(TFieldKind::Thousandths, "254"));
    EXPECT_TRUE(Plain.Notes.empty());
    const TFieldReading Angle = ReadFieldText(TFieldKind::Degrees, "30");
    EXPECT_EQ(Angle.Value, "reads as 30 degrees");
    EXPECT_TRUE(Angle.Notes.empty());

    for (const auto& [Kind, Text] : {std::pair{TFieldKind::Thousandths, std::string_view("2.54mm")},
                                     std::pair{TFieldKind::Count, std::string_view("abc")},
                                     std::pair{TFieldKind::Degrees, std::string_view("1e999")}}) {
        const TFieldReading Reading = ReadFieldText(Kind, Text);
        ASSERT_FALSE(Reading.Notes.empty()) << Text;
        std::string Joined = Reading.Value;
        for (const std::string& Note : Reading.Notes) Joined += "\n" + Note;
        if (Kind == TFieldKind::Degrees) Joined += "\n" ANGLE_RULE;
        EXPECT_EQ(Joined, FieldReadingTip(Kind, Text)) << Text;
    }
}
