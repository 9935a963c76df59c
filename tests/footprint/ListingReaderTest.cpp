#include "ListingReader.h"

#include "CaseName.h"
#include "GenerationTestHelpers.h"
#include "ListingTextLines.h"
#include "NumberReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

TExactDecimal Decimal(bool Negative, std::string Digits, std::int64_t Exponent)
{
    return {Negative, std::move(Digits), Exponent};
}

std::vector<TListingPad> Read(std::string_view Text)
{
    const std::vector<std::string_view> Lines = ListingTextLines(Text);
    return ReadListingPads(Lines);
}

std::string ReadError(std::string_view Text)
{
    try {
        Read(Text);
    } catch (const EListingReadError& Error) {
        return Error.what();
    }
    return "(read without error)";
}

TEST(ListingReaderTest, GeneratedListingOfOnePad)
{
    const std::vector<TListingPad> Pads = Read("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB");
    ASSERT_EQ(Pads.size(), 1U);
    EXPECT_EQ(Pads[0].Line, 3U);
    EXPECT_EQ(Pads[0].X, TExactDecimal{});
    EXPECT_EQ(Pads[0].Y, TExactDecimal{});
    EXPECT_EQ(Pads[0].SizeX, 62);
    EXPECT_EQ(Pads[0].SizeY, 62);
    EXPECT_EQ(Pads[0].Shape, 1);
    EXPECT_EQ(Pads[0].HoleSize, 42);
    EXPECT_EQ(Pads[0].Field7, 1);
    EXPECT_EQ(Pads[0].Layer, 13);
    EXPECT_EQ(Pads[0].Name, "0");
}

TEST(ListingReaderTest, EveryFieldAsWritten)
{
    // Fields other than the generated ones, a name of its own, CR LF line
    // ends and the empty line after the last line break.
    const std::vector<TListingPad> Pads =
        Read("PCB FILE 4\r\nFP\r\n-71.5 1E15 -5 7 2 -2147483648 0 2147483647\r\nPin A\r\n"
             "FP\r\n100,5 -1.5E-5 1 1 1 0 1 13\r\n0\r\nENDPCB\r\n");
    ASSERT_EQ(Pads.size(), 2U);
    EXPECT_EQ(Pads[0].Line, 3U);
    EXPECT_EQ(Pads[0].X, Decimal(true, "715", -1));
    EXPECT_EQ(Pads[0].Y, Decimal(false, "1", 15));
    EXPECT_EQ(Pads[0].SizeX, -5);
    EXPECT_EQ(Pads[0].SizeY, 7);
    EXPECT_EQ(Pads[0].Shape, 2);
    EXPECT_EQ(Pads[0].HoleSize, -2147483647 - 1);
    EXPECT_EQ(Pads[0].Field7, 0);
    EXPECT_EQ(Pads[0].Layer, 2147483647);
    EXPECT_EQ(Pads[0].Name, "Pin A");
    EXPECT_EQ(Pads[1].Line, 6U);
    EXPECT_EQ(Pads[1].X, Decimal(false, "1005", -1));
    EXPECT_EQ(Pads[1].Y, Decimal(true, "15", -6));
}

TEST(ListingReaderTest, NoPads)
{
    EXPECT_TRUE(Read("PCB FILE 4\nENDPCB").empty());
    EXPECT_TRUE(Read("PCB FILE 4\r\nENDPCB\r\n").empty());
}

// Decimal texts and the exact values read from them (as field 1).
struct TDecimalCase {
    const char* Name;
    const char* Text;
    TExactDecimal Value;
};

void PrintTo(const TDecimalCase& Case, std::ostream* Out)
{
    *Out << Case.Text;
}

class DecimalFieldTest : public testing::TestWithParam<TDecimalCase> {};

TEST_P(DecimalFieldTest, ReadsExactValue)
{
    const TDecimalCase& Case = GetParam();
    const std::vector<TListingPad> Pads =
        Read(std::string("PCB FILE 4\nFP\n") + Case.Text + " 0 62 62 1 42 1 13\n0\nENDPCB\n");
    ASSERT_EQ(Pads.size(), 1U);
    EXPECT_EQ(Pads[0].X, Case.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalFieldTest,
    testing::Values(
        TDecimalCase{"zero", "0", {}}, TDecimalCase{"negative zero", "-0", {}},
        TDecimalCase{"zero with a fraction and exponent", "-0.000E-7", {}},
        TDecimalCase{"whole", "100", {false, "1", 2}},
        TDecimalCase{"negative whole", "-150", {true, "15", 1}},
        TDecimalCase{"point", "100.5", {false, "1005", -1}},
        TDecimalCase{"comma", "100,5", {false, "1005", -1}},
        TDecimalCase{"small fixed", "0.0001", {false, "1", -4}},
        TDecimalCase{"scientific", "1.5E-5", {false, "15", -6}},
        TDecimalCase{"scientific with comma", "-4,94065645841247E-324", {true, "494065645841247", -338}},
        TDecimalCase{"large", "1.79769313486232E308", {false, "179769313486232", 294}},
        TDecimalCase{"positive exponent", "1E15", {false, "1", 15}},
        TDecimalCase{"leading zeros", "007.50", {false, "75", -1}},
        TDecimalCase{"leading zeros in the exponent", "2E-007", {false, "2", -7}},
        TDecimalCase{"fifteen nines", "999999999999999", {false, "999999999999999", 0}},
        TDecimalCase{"fraction beyond a double",
                     "0.100000000000000000000000000001",
                     {false, "100000000000000000000000000001", -30}},
        TDecimalCase{"largest exponent", "1E999999999999999999", {false, "1", 999999999999999999}},
        TDecimalCase{"smallest exponent", "-3E-999999999999999999", {true, "3", -999999999999999999}}),
    TCaseName());

// Listings that cannot be read, and the message of each.
struct TMalformedCase {
    const char* Name;
    const char* Text;
    const char* Message;
};

void PrintTo(const TMalformedCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The window's Save writes a pane that ends in an empty line as ENDPCB and
// an empty line; such a file, and any blank lines after the trailer, read as
// the listing.
TEST(ListingReaderTest, BlankLinesAfterTheTrailerAreNoPartOfTheListing)
{
    const char* Endings[] = {"ENDPCB",
                             "ENDPCB\n",
                             "ENDPCB\r\n",
                             "ENDPCB\n\n",
                             "ENDPCB\r\n\r\n",
                             "ENDPCB\r\n \r\n",
                             "ENDPCB\n\n   \n\r\n \n",
                             "ENDPCB\n "};
    for (const char* Ending : Endings) {
        SCOPED_TRACE(testing::PrintToString(Ending));
        const std::vector<TListingPad> Pads =
            Read(std::string("PCB FILE 4\r\nFP\r\n7 -3 62 62 1 42 1 13\r\n0\r\n") + Ending);
        ASSERT_EQ(Pads.size(), 1U);
        EXPECT_EQ(Pads[0].X, Decimal(false, "7", 0));
        EXPECT_EQ(Pads[0].Y, Decimal(true, "3", 0));
    }
}

class MalformedListingTest : public testing::TestWithParam<TMalformedCase> {};

TEST_P(MalformedListingTest, NamesLineAndWhatWasExpected)
{
    EXPECT_EQ(ReadError(GetParam().Text), GetParam().Message);
}

#define PADS "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\n"

INSTANTIATE_TEST_SUITE_P(
    Structure, MalformedListingTest,
    testing::Values(
        TMalformedCase{"no lines", "", "Line 1: expected \"PCB FILE 4\", the listing is empty"},
        TMalformedCase{"only a line break", "\n", "Line 1: expected \"PCB FILE 4\""},
        TMalformedCase{"wrong header", "PCB FILE 5\nENDPCB", "Line 1: expected \"PCB FILE 4\""},
        TMalformedCase{"header in lower case", "pcb file 4\nENDPCB", "Line 1: expected \"PCB FILE 4\""},
        TMalformedCase{"header with a space after it", "PCB FILE 4 \nENDPCB",
                       "Line 1: expected \"PCB FILE 4\""},
        TMalformedCase{"record without header", "FP\n0 0 62 62 1 42 1 13\n0\nENDPCB",
                       "Line 1: expected \"PCB FILE 4\""},
        TMalformedCase{"header only", "PCB FILE 4\n", "Line 2: the listing ends without \"ENDPCB\""},
        TMalformedCase{"no trailer after a record", PADS, "Line 5: the listing ends without \"ENDPCB\""},
        TMalformedCase{"trailer in lower case", PADS "endpcb\n", "Line 5: expected \"FP\" or \"ENDPCB\""},
        TMalformedCase{"another record kind", "PCB FILE 4\nFV\n0 0 62 42 1\nENDPCB",
                       "Line 2: expected \"FP\" or \"ENDPCB\""},
        TMalformedCase{"empty line between records", PADS "\nENDPCB",
                       "Line 5: expected \"FP\" or \"ENDPCB\""},
        // One carriage return before the line feed is part of the line break;
        // a second is not, wherever it is.
        TMalformedCase{"two carriage returns at the trailer", PADS "ENDPCB\r\r\n",
                       "Line 5: the line ends in two carriage returns"},
        TMalformedCase{"two carriage returns at the header", "PCB FILE 4\r\r\nFP\r\n",
                       "Line 1: the line ends in two carriage returns"},
        TMalformedCase{"two carriage returns at a name line",
                       "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\r\nENDPCB\r\n",
                       "Line 4: the line ends in two carriage returns"},
        TMalformedCase{"two carriage returns after the trailer", PADS "ENDPCB\r\n\r\r\n",
                       "Line 6: the line ends in two carriage returns"},
        TMalformedCase{"text after the trailer", PADS "ENDPCB\nFP\n",
                       "Line 6: nothing may follow \"ENDPCB\""},
        TMalformedCase{"text after blank lines after the trailer", PADS "ENDPCB\n\n  \nx\n",
                       "Line 8: nothing may follow \"ENDPCB\""},
        TMalformedCase{"a tab after the trailer", PADS "ENDPCB\r\n\t\r\n",
                       "Line 6: nothing may follow \"ENDPCB\""},
        TMalformedCase{"cut after FP", "PCB FILE 4\nFP",
                       "Line 3: the listing ends inside a record, expected its pad line"},
        TMalformedCase{"cut after the pad line", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n",
                       "Line 4: the listing ends inside a record, expected its name line"},
        TMalformedCase{"trailer instead of the pad line", "PCB FILE 4\nFP\nENDPCB\n",
                       "Line 3: expected a record's pad line, found \"ENDPCB\""},
        TMalformedCase{"next record instead of the pad line",
                       "PCB FILE 4\nFP\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB",
                       "Line 3: expected a record's pad line, found \"FP\""},
        TMalformedCase{"trailer instead of the name line", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\nENDPCB\n",
                       "Line 4: expected a record's name line, found \"ENDPCB\""},
        TMalformedCase{"next record instead of the name line",
                       "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB",
                       "Line 4: expected a record's name line, found \"FP\""}),
    TCaseName());

INSTANTIATE_TEST_SUITE_P(
    PadLine, MalformedListingTest,
    testing::Values(TMalformedCase{"empty", "PCB FILE 4\nFP\n\n0\nENDPCB",
                                   "Line 3: expected a record's pad line, found an empty line"},
                    TMalformedCase{"six fields", PADS "FP\n0 0 62 62 1 42\n0\nENDPCB",
                                   "Line 6: a pad line has 8 fields, this one has 6"},
                    TMalformedCase{"nine fields", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13 0\n0\nENDPCB",
                                   "Line 3: a pad line has 8 fields, this one has 9"},
                    TMalformedCase{"one field", "PCB FILE 4\nFP\n0\n0\nENDPCB",
                                   "Line 3: a pad line has 8 fields, this one has 1"},
                    TMalformedCase{"tab between fields", "PCB FILE 4\nFP\n0\t0 62 62 1 42 1 13\n0\nENDPCB",
                                   "Line 3: a pad line has 8 fields, this one has 7"},
                    TMalformedCase{"leading space", "PCB FILE 4\nFP\n 0 0 62 62 1 42 1 13\n0\nENDPCB",
                                   "Line 3: the pad line starts with a space"},
                    TMalformedCase{"trailing space", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13 \n0\nENDPCB",
                                   "Line 3: the pad line ends with a space"},
                    TMalformedCase{"space before the carriage return",
                                   "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13 \r\n0\r\nENDPCB",
                                   "Line 3: the pad line ends with a space"},
                    TMalformedCase{"double space", "PCB FILE 4\nFP\n0 0 62  62 1 42 1 13\n0\nENDPCB",
                                   "Line 3: the pad line has more than one space between two fields"}),
    TCaseName());

#define PAD_LINE(Fields) "PCB FILE 4\nFP\n" Fields "\n0\nENDPCB\n"
#define NOT_DECIMAL(Field) "Line 3: field " Field " is not a decimal number such as -71.5 or 1.5E-5"

INSTANTIATE_TEST_SUITE_P(
    Decimals, MalformedListingTest,
    testing::Values(
        TMalformedCase{"letters", PAD_LINE("abc 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"plus sign", PAD_LINE("+1 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"lower-case exponent", PAD_LINE("0 1e5 62 62 1 42 1 13"), NOT_DECIMAL("2 (Y)")},
        TMalformedCase{"exponent with plus", PAD_LINE("1E+5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"exponent without digits", PAD_LINE("1E 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"exponent of a minus alone", PAD_LINE("1E- 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"exponent alone", PAD_LINE("E5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"two exponents", PAD_LINE("1E5E5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"fraction without whole", PAD_LINE(".5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"whole without fraction", PAD_LINE("5. 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"two separators", PAD_LINE("0 1.5,5 62 62 1 42 1 13"), NOT_DECIMAL("2 (Y)")},
        TMalformedCase{"two points", PAD_LINE("1.5.5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"minus alone", PAD_LINE("- 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"two minus signs", PAD_LINE("--1 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"hexadecimal", PAD_LINE("0x10 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"infinity", PAD_LINE("0 INF 62 62 1 42 1 13"), NOT_DECIMAL("2 (Y)")},
        TMalformedCase{"carriage return inside", PAD_LINE("1\r5 0 62 62 1 42 1 13"), NOT_DECIMAL("1 (X)")},
        TMalformedCase{"exponent beyond 18 digits", PAD_LINE("1E1000000000000000000 0 62 62 1 42 1 13"),
                       "Line 3: the exponent of field 1 (X) is out of range"},
        TMalformedCase{"value's exponent beyond 18 digits",
                       PAD_LINE("0.5E-999999999999999999 0 62 62 1 42 1 13"),
                       "Line 3: the exponent of field 1 (X) is out of range"},
        TMalformedCase{"value's exponent beyond 18 digits by its zeros",
                       PAD_LINE("10E999999999999999999 0 62 62 1 42 1 13"),
                       "Line 3: the exponent of field 1 (X) is out of range"},
        TMalformedCase{"negative exponent beyond 18 digits",
                       PAD_LINE("0 1E-1000000000000000000 62 62 1 42 1 13"),
                       "Line 3: the exponent of field 2 (Y) is out of range"}),
    TCaseName());

#define NOT_WHOLE(Field) "Line 3: field " Field " is not a whole number such as 62 or -5"
#define BEYOND(Field) "Line 3: field " Field " is beyond the range of 32-bit integers"

INSTANTIATE_TEST_SUITE_P(
    Integers, MalformedListingTest,
    testing::Values(
        TMalformedCase{"decimal pad width", PAD_LINE("0 0 62.5 62 1 42 1 13"), NOT_WHOLE("3 (pad width)")},
        TMalformedCase{"pad height in letters", PAD_LINE("0 0 62 abc 1 42 1 13"),
                       NOT_WHOLE("4 (pad height)")},
        TMalformedCase{"plus sign in the shape", PAD_LINE("0 0 62 62 +1 42 1 13"), NOT_WHOLE("5 (shape)")},
        TMalformedCase{"hole size with exponent", PAD_LINE("0 0 62 62 1 4E1 1 13"),
                       NOT_WHOLE("6 (hole size)")},
        TMalformedCase{"hexadecimal field 7", PAD_LINE("0 0 62 62 1 42 $1 13"), NOT_WHOLE("7")},
        TMalformedCase{"minus alone for the layer", PAD_LINE("0 0 62 62 1 42 1 -"), NOT_WHOLE("8 (layer)")},
        TMalformedCase{"one above the largest", PAD_LINE("0 0 2147483648 62 1 42 1 13"),
                       BEYOND("3 (pad width)")},
        TMalformedCase{"one below the smallest", PAD_LINE("0 0 62 62 1 -2147483649 1 13"),
                       BEYOND("6 (hole size)")},
        TMalformedCase{"eleven digits", PAD_LINE("0 0 62 62 1 42 1 10000000000"), BEYOND("8 (layer)")}),
    TCaseName());

TEST(ListingReaderTest, LeadingZerosInIntegers)
{
    const std::vector<TListingPad> Pads = Read(PAD_LINE("0 0 0062 -0 01 00000000000000000042 1 13"));
    ASSERT_EQ(Pads.size(), 1U);
    EXPECT_EQ(Pads[0].SizeX, 62);
    EXPECT_EQ(Pads[0].SizeY, 0);
    EXPECT_EQ(Pads[0].Shape, 1);
    EXPECT_EQ(Pads[0].HoleSize, 42);
}

TEST(ListingReaderTest, FirstFaultIsNamed)
{
    // A pad line with two faults names the first field's; the second record's
    // fault is found only after the first record is read.
    EXPECT_EQ(ReadError(PAD_LINE("x 0 y 62 1 42 1 13")), NOT_DECIMAL("1 (X)"));
    EXPECT_EQ(ReadError(PADS "FP\n0 0 62 62 1 42 1 13\n0\nFP\n0 0 62 62 1 42 1\n0\nENDPCB\n"),
              "Line 9: a pad line has 8 fields, this one has 7");
}

// The value of an exact decimal as the double nearest to it.
double NearestDouble(const TExactDecimal& Value)
{
    const std::string Text = (Value.Negative ? "-" : "") + (Value.Digits.empty() ? "0" : Value.Digits) + "e" +
                             std::to_string(Value.Exponent);
    return std::strtod(Text.c_str(), nullptr);
}

// Field Index (from 0) of a pad line.
std::string Field(std::string_view Line, int Index)
{
    for (int Skip = 0; Skip < Index; ++Skip) Line.remove_prefix(Line.find(' ') + 1);
    return std::string(Line.substr(0, Line.find(' ')));
}

class GeneratedListingTest : public testing::TestWithParam<TArrayCase> {};

TEST_P(GeneratedListingTest, ReadsBackEveryPadAsWrittenOrRefusesAStoppedOne)
{
    const TArrayCase& Case = GetParam();
    const TOutcome Listing = Whole(Case.Parameters);
    std::vector<std::string_view> Lines(Listing.Lines.begin(), Listing.Lines.end());
    if (Case.Fails) {
        // Stopped after whole records, before the trailer.
        try {
            ReadListingPads(Lines);
            ADD_FAILURE() << "read without error";
        } catch (const EListingReadError& Error) {
            EXPECT_EQ(Error.what(),
                      "Line " + std::to_string(Lines.size() + 1) + ": the listing ends without \"ENDPCB\"");
        }
        return;
    }
    const std::vector<TListingPad> Pads = ReadListingPads(Lines);
    ASSERT_EQ(Pads.size(), (Lines.size() - 2) / 3);
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        const TListingPad& Pad = Pads[Index];
        ASSERT_EQ(Pad.Line, 3 * Index + 3);
        const std::string_view PadLine = Lines[Pad.Line - 1];
        // The exact values are the decimals of the texts: their nearest
        // doubles are the tool's own readings of the texts.
        ASSERT_EQ(NearestDouble(Pad.X), ReadDecimal(Field(PadLine, 0))) << PadLine;
        ASSERT_EQ(NearestDouble(Pad.Y), ReadDecimal(Field(PadLine, 1))) << PadLine;
        ASSERT_EQ(Pad.SizeX, Case.Parameters.PadSize);
        ASSERT_EQ(Pad.SizeY, Case.Parameters.PadSize);
        ASSERT_EQ(Pad.HoleSize, Case.Parameters.HoleSize);
        ASSERT_EQ(Pad.Name, "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Arrays, GeneratedListingTest, testing::ValuesIn(ArraysInPieces), TCaseName());

TEST(GeneratedListingTest, RotatedArrayWithFractionalOffsets)
{
    const TOutcome Listing = Whole(Array({.Angle = 30,
                                          .XOffset = 0.1234,
                                          .YOffset = -2.5,
                                          .Columns = 3,
                                          .RowSpacing = 50,
                                          .PadSize = 60,
                                          .HoleSize = 30}));
    std::vector<std::string_view> Lines(Listing.Lines.begin(), Listing.Lines.end());
    const std::vector<TListingPad> Pads = ReadListingPads(Lines);
    ASSERT_EQ(Pads.size(), 3U);
    EXPECT_EQ(Pads[0].X, Decimal(false, "1234", -4));
    EXPECT_EQ(Pads[0].Y, Decimal(true, "25", -1));
    EXPECT_EQ(Pads[1].X, Decimal(false, "501234", -4));
    EXPECT_EQ(Pads[1].Y, Decimal(false, "845", -1));
    EXPECT_EQ(Pads[2].X, Decimal(false, "1001234", -4));
    EXPECT_EQ(Pads[2].Y, Decimal(false, "1705", -1));
}

} // namespace
