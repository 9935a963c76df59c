#include "PadPlacement.h"
#include "ArithmeticErrors.h"
#include "PadListingFormat.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using TPoint = std::pair<std::string, std::string>;

// The lines of a complete listing of pads 62 with holes 42 at these centres.
std::vector<std::string> ListingLines(const std::vector<TPoint>& Centres)
{
    // Without centres only the header and the trailer remain, which is what the cases with no pads
    // expect.
    std::vector<std::string> Result{"PCB FILE 4"};
    for (const auto& [X, Y] : Centres) {
        Result.emplace_back("FP");
        Result.push_back(X + " " + Y + " 62 62 1 42 1 13");
        Result.emplace_back("0");
    }
    Result.emplace_back("ENDPCB");
    return Result;
}

// Starts from a fresh listing, so the result holds nothing but the generated lines.
std::vector<std::string> Generate(const TArrayParameters& Parameters)
{
    TPadListing Listing;
    GeneratePadListing(Parameters, Listing);
    return Lines(Listing);
}

// Centres are kept as text, so a case checks the printed form of a coordinate as well as its
// value.
struct TPlacementCase {
    const char* Name;
    TArrayParameters Parameters;
    std::vector<TPoint> Expected;
};

// Named in the test's output by its description.
void PrintTo(const TPlacementCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TPlacementCase PlacementCases[] = {
    {"defaults", Array({}), {{"0", "0"}}},
    {"0 degrees: rows along +Y, stacked along +X",
     Array({.Columns = 3, .Rows = 2}),
     {{"0", "0"}, {"0", "100"}, {"0", "200"}, {"100", "0"}, {"100", "100"}, {"100", "200"}}},
    {"90 degrees: rows along +X, stacked towards -Y",
     Array({.Angle = 90, .Columns = 3, .Rows = 2}),
     {{"0", "0"}, {"100", "0"}, {"200", "0"}, {"0", "-100"}, {"100", "-100"}, {"200", "-100"}}},
    {"45 degrees",
     Array({.Angle = 45, .Columns = 4}),
     {{"0", "0"}, {"71", "71"}, {"141", "141"}, {"212", "212"}}},
    {"180 degrees",
     Array({.Angle = 180, .Columns = 2, .Rows = 2}),
     {{"0", "0"}, {"0", "-100"}, {"-100", "0"}, {"-100", "-100"}}},
    {"fractional offset",
     Array({.XOffset = 100.5, .YOffset = -250, .Columns = 2}),
     {{"100.5", "-250"}, {"100.5", "-150"}}},
    {"row term just below the tie -37.5 needs extended precision",
     Array({.Angle = 30,
            .XOffset = 0.5,
            .YOffset = -250,
            .Columns = 2,
            .Rows = 2,
            .PinSpacing = 50,
            .RowSpacing = 75}),
     {{"0.5", "-250"}, {"25.5", "-207"}, {"65.5", "-288"}, {"90.5", "-245"}}},
    // sin(30 degrees) x 25 is 12.5 + 1.2E-15 and cos(120 degrees) x 25 is
    // -12.5 - 4.6E-15; with the angles computed in double precision both
    // terms fall on the other side of the tie, 12.5 - 1.2E-15 and
    // -12.5 + 5.0E-15, and the pads move to (12, 22), (22, -12), (34, 10).
    {"30 degrees: the terms near 12.5 and -12.5 need the angles in extended precision",
     Array({.Angle = 30, .Columns = 2, .Rows = 2, .PinSpacing = 25, .RowSpacing = 25}),
     {{"0", "0"}, {"13", "22"}, {"22", "-13"}, {"35", "9"}}},
    {"column tie 2.5 goes to even", Array({.Columns = 2, .PinSpacing = 2.5}), {{"0", "0"}, {"0", "2"}}},
    {"row tie 2.5 goes to even", Array({.Rows = 2, .RowSpacing = 2.5}), {{"0", "0"}, {"2", "0"}}},
    {"ties at 12.5 spacing",
     Array({.Columns = 10, .PinSpacing = 12.5}),
     {{"0", "0"},
      {"0", "12"},
      {"0", "25"},
      {"0", "38"},
      {"0", "50"},
      {"0", "62"},
      {"0", "75"},
      {"0", "88"},
      {"0", "100"},
      {"0", "113"}}},
    {"negative ties at 180 degrees",
     Array({.Angle = 180, .Columns = 4, .PinSpacing = 2.5}),
     {{"0", "0"}, {"0", "-2"}, {"0", "-5"}, {"0", "-8"}}},
    {"huge angle has sine and cosine 0",
     Array({.Angle = 1e21, .XOffset = 7, .YOffset = -3, .Columns = 2, .Rows = 2}),
     {{"7", "-3"}, {"7", "-3"}, {"7", "-3"}, {"7", "-3"}}},
    {"negative zero offsets print 0", Array({.XOffset = -0.0, .YOffset = -0.0}), {{"0", "0"}}},
    {"offset of 0.1 with 15 digits", Array({.XOffset = 0.1}), {{"0.1", "0"}}},
    {"no rows", Array({.Columns = 5, .Rows = 0}), {}},
    {"negative columns", Array({.Columns = -3, .Rows = 5}), {}},
    {"smallest counts", Array({.Columns = -2147483647 - 1, .Rows = -2147483647 - 1}), {}},
    {"no columns, rows in range", Array({.Columns = 0, .Rows = 2}), {}},
    {"no columns, many rows", Array({.Columns = 0, .Rows = 2147483647, .RowSpacing = 1e9}), {}},
};

class PadPlacementTableTest : public testing::TestWithParam<TPlacementCase> {};

TEST_P(PadPlacementTableTest, PlacesThePadsRowByRow)
{
    EXPECT_EQ(Generate(GetParam().Parameters), ListingLines(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Arrays, PadPlacementTableTest, testing::ValuesIn(PlacementCases));

TEST(PadPlacementTest, TheDefaultListing)
{
    TPadListing Listing;
    GeneratePadListing(Array({}), Listing);
    EXPECT_EQ(Lines(Listing),
              (std::vector<std::string>{"PCB FILE 4", "FP", "0 0 62 62 1 42 1 13", "0", "ENDPCB"}));
    EXPECT_EQ(Listing.Text(), "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n");
}

TEST(PadPlacementTest, SizesPassThrough)
{
    TPadListing Listing;
    GeneratePadListing(Array({.PadSize = -5}), Listing);
    EXPECT_EQ(Listing[2], "0 0 -5 -5 1 42 1 13");
}

TEST(PadPlacementTest, AppendsWithoutEmptying)
{
    TPadListing Listing;
    Listing.Add("kept");
    GeneratePadListing(Array({.Columns = 0, .Rows = 0}), Listing);
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"kept", "PCB FILE 4", "ENDPCB"}));
}

TEST(PadPlacementTest, ColumnOffsetBeyond64BitsStopsAtThatPad)
{
    TPadListing Listing;
    EXPECT_THROW(GeneratePadListing(Array({.Columns = 2, .PinSpacing = 1e20}), Listing), EInvalidOp);
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"PCB FILE 4", "FP", "0 0 62 62 1 42 1 13", "0"}));
}

TEST(PadPlacementTest, RowOffsetBeyond64BitsStopsAtThatRow)
{
    TPadListing Listing;
    EXPECT_THROW(GeneratePadListing(Array({.Columns = 0, .Rows = 2, .RowSpacing = 1e300}), Listing),
                 EInvalidOp);
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"PCB FILE 4"}));

    Listing.Clear();
    EXPECT_THROW(GeneratePadListing(Array({.Rows = 3, .RowSpacing = 5e18}), Listing), EInvalidOp);
    // Rows 0 and 1 fit (5e18 < 2^63), row 2 (1e19) does not. At such a
    // distance the residue of cos(90 degrees) is a whole 306 thousandths.
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"PCB FILE 4", "FP", "0 0 62 62 1 42 1 13", "0", "FP",
                                                        "5E18 306 62 62 1 42 1 13", "0"}));
    try {
        Listing.Clear();
        GeneratePadListing(Array({.Columns = 0, .Rows = 2, .RowSpacing = 1e300}), Listing);
        FAIL();
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "Invalid floating point operation");
    }
}

TEST(PadPlacementTest, RowOffsetsBeyond32BitsAreExact)
{
    // 3e9 thousandths does not fit 32 bits; the coordinate is still right.
    EXPECT_EQ(Generate(Array({.Rows = 2, .RowSpacing = 3e9})),
              ListingLines({{"0", "0"}, {"3000000000", "0"}}));
    EXPECT_EQ(Generate(Array({.Angle = 90, .Rows = 2, .RowSpacing = 3e9})),
              ListingLines({{"0", "0"}, {"0", "-3000000000"}}));
}

TEST(PadPlacementTest, NotANumberIsAnInvalidOperation)
{
    TPadListing Listing;
    EXPECT_THROW(GeneratePadListing(Array({.Columns = 2, .PinSpacing = __builtin_nan("")}), Listing),
                 EInvalidOp);
    EXPECT_EQ(Listing.Count(), 1u);
}

TEST(PadPlacementTest, LargeArrayIsComplete)
{
    TPadListing Listing;
    GeneratePadListing(Array({.Angle = 30, .XOffset = 0.25, .Columns = 300, .Rows = 200}), Listing);
    ASSERT_EQ(Listing.Count(), 3u * 300 * 200 + 2);
    // The last pad, row 199 and column 299: 0.5 * 29900 + 0.25 + sin 120 * 19900
    // and cos 30 * 29900 + cos 120 * 19900, each term rounded on its own.
    EXPECT_EQ(Listing[Listing.Count() - 3], "32184.25 15944 62 62 1 42 1 13");
    EXPECT_EQ(Listing[Listing.Count() - 1], "ENDPCB");
}

} // namespace
