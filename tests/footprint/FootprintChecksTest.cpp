#include "FootprintChecks.h"

#include "ArrayPads.h"
#include "CaseName.h"
#include "Footprint.h"
#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> WarningsOf(const TArrayParameters& Parameters, TFootprintFormat Format)
{
    TPadListing Listing;
    GeneratePadListing(Parameters, Listing);
    std::vector<std::string_view> Lines;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Lines.push_back(Listing[Index]);
    return TFootprint(Format, "Array", Lines, TFootprintOptions{}).Warnings();
}

struct TWarningCase {
    const char* Name;
    TArrayParameters Parameters;
    std::vector<std::string> Warnings; // in either format
};

void PrintTo(const TWarningCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FootprintBuildWarningsTest : public testing::TestWithParam<TWarningCase> {};

TEST_P(FootprintBuildWarningsTest, NameTheFirstPadWithTheFault)
{
    for (const TFootprintFormat Format : {TFootprintFormat::Kicad, TFootprintFormat::Geda})
        EXPECT_EQ(WarningsOf(GetParam().Parameters, Format), GetParam().Warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, FootprintBuildWarningsTest,
    testing::Values(
        TWarningCase{"the default pad", Array({}), {}},
        TWarningCase{"a DIP", Array({.Angle = 180, .Columns = 8, .Rows = 2, .RowSpacing = 300}), {}},
        // 1.27 thousandths where 1.27 mm was meant: one thousandth apart.
        TWarningCase{"pins almost on one another",
                     Array({.Columns = 4, .Rows = 2, .PinSpacing = 1.27}),
                     {"the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 1.5494 mm"}},
        // 69 thousandths leave 0.1778 mm between pads of 1.5748 mm, 70
        // leave 0.2032.
        TWarningCase{
            "copper too close",
            Array({.Angle = 90, .Columns = 3, .Rows = 3, .PinSpacing = 100, .RowSpacing = 69}),
            {"the copper of pad 1 (line 3) comes within 0.1778 mm of pad 4 (line 12), closer than 0.2 mm"}},
        TWarningCase{"copper just far enough", Array({.Columns = 3, .Rows = 3, .RowSpacing = 70}), {}},
        TWarningCase{"a thin ring",
                     Array({.Columns = 2, .HoleSize = 60}),
                     {"pad 1 (line 3) leaves a ring of 0.0254 mm round its hole, narrower than 0.15 mm"}},
        TWarningCase{"a small drill",
                     Array({.Columns = 2, .HoleSize = 7}),
                     {"the hole of pad 1 (line 3) is 0.1778 mm across, smaller than 0.2 mm"}},
        TWarningCase{"all at once",
                     Array({.Columns = 2, .PinSpacing = 0, .PadSize = 10, .HoleSize = 7}),
                     {"the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 0.254 mm",
                      "pad 1 (line 3) leaves a ring of 0.0381 mm round its hole, narrower than 0.15 mm",
                      "the hole of pad 1 (line 3) is 0.1778 mm across, smaller than 0.2 mm"}}),
    TCaseName());

TEST(FootprintBuildWarningsTest, NamesTheFirstPadInTheListingsOrderAndItsNearestNeighbour)
{
    // Pads 3 and 4 overlap, pad 4 lies nearer pad 5 than pad 3 does; pads
    // 1 and 2 are far apart.
    const std::vector<TNanometrePad> Pads =
        PadsAt({{0, 0}, {1000, 0}, {2000, 0}, {2040, 0}, {2070, 0}, {5000, 0}});
    const TPadNumbering Numbering(Pads, TNumberingOrder::Rows);
    EXPECT_EQ(FootprintBuildWarnings(Pads, Numbering, TPinOneSquare{}),
              (std::vector<std::string>{
                  "the copper of pad 3 (line 9) overlaps that of pad 4 (line 12) by 0.5588 mm"}));
    // Numbered otherwise, the pads keep their lines.
    const TPadNumbering Rows(Pads, TNumberingOrder::Rows, 10);
    EXPECT_EQ(FootprintBuildWarnings(Pads, Rows, TPinOneSquare{}),
              (std::vector<std::string>{
                  "the copper of pad 12 (line 9) overlaps that of pad 13 (line 12) by 0.5588 mm"}));
}

TEST(FootprintBuildWarningsTest, PinOnesSquareReachesFartherAtItsCorners)
{
    // At 45 degrees, 72 thousandths apart: pin 1 turned with the rows (KiCad)
    // keeps 0.2571 mm from pad 2; standing upright (gEDA), its corner points
    // at pad 2.
    const TArrayParameters Turned = Array({.Angle = 45, .Columns = 2, .PinSpacing = 72});
    EXPECT_EQ(WarningsOf(Turned, TFootprintFormat::Kicad), std::vector<std::string>{});
    EXPECT_EQ(WarningsOf(Turned, TFootprintFormat::Geda),
              std::vector<std::string>{
                  "the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 0.06898 mm"});
}

TEST(FootprintBuildWarningsTest, ComparesEachPadWithItsNeighboursOnly)
{
    // A million pads: their cells are found, not every pair compared (a
    // pairwise check would not end in a test's time).
    const std::vector<TNanometrePad> Pads = ArrayPads(Array({.Angle = 45,
                                                             .Columns = 1000,
                                                             .Rows = 1000,
                                                             .PinSpacing = 50,
                                                             .RowSpacing = 50,
                                                             .PadSize = 30,
                                                             .HoleSize = 15}));
    const TPadNumbering Numbering(Pads, TNumberingOrder::Rows, 1, 1000);
    EXPECT_EQ(FootprintBuildWarnings(Pads, Numbering, TPinOneSquare{}), std::vector<std::string>{});
}

struct TNameCase {
    const char* Name;
    const char* Footprint;
    std::optional<std::string> Warning;
};

void PrintTo(const TNameCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FootprintNameWarningTest : public testing::TestWithParam<TNameCase> {};

TEST_P(FootprintNameWarningTest, NamesTheCharactersBeyondKicadsLibraryNames)
{
    EXPECT_EQ(FootprintNameWarning(GetParam().Footprint), GetParam().Warning);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FootprintNameWarningTest,
    testing::Values(
        TNameCase{"KiCad's own", "DIP-16_W7.62mm", std::nullopt},
        TNameCase{"every character allowed", "AZaz09_-.,+", std::nullopt},
        TNameCase{"a space", "Pads 2",
                  "the footprint's name \"Pads 2\" holds \" \", which KiCad's library names leave out: "
                  "they take A-Z a-z 0-9 _ - . , + only"},
        TNameCase{"each character once", "a\"b\\c\"d",
                  "the footprint's name \"a\"b\\c\"d\" holds \"\"\\\", which KiCad's library names leave "
                  "out: they take A-Z a-z 0-9 _ - . , + only"},
        TNameCase{"beyond ASCII", "Caf\xC3\xA9",
                  "the footprint's name \"Caf\xC3\xA9\" holds \"\xC3\xA9\", which KiCad's library names "
                  "leave out: they take A-Z a-z 0-9 _ - . , + only"}),
    TCaseName());

} // namespace
