#include "PadRows.h"

#include "ArrayPads.h"
#include "CaseName.h"
#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TRowsCase {
    const char* Name;
    TArrayParameters Parameters;
    TPadRows Rows;
};

void PrintTo(const TRowsCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FindPadRowsTest : public testing::TestWithParam<TRowsCase> {};

TEST_P(FindPadRowsTest, FindsTheArraysRows)
{
    EXPECT_EQ(FindPadRows(ArrayPads(GetParam().Parameters)), GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, FindPadRowsTest,
    testing::Values(
        TRowsCase{"a DIP of two rows of eight", Array({.Columns = 8, .Rows = 2, .RowSpacing = 300}), {8, 2}},
        TRowsCase{
            "two rows of twenty at 45 degrees", Array({.Angle = 45, .Columns = 20, .Rows = 2}), {20, 2}},
        TRowsCase{"three by three at 30 degrees, fractional offsets",
                  Array({.Angle = 30, .XOffset = 0.3, .YOffset = -0.7, .Columns = 3, .Rows = 3}),
                  {3, 3}},
        // The steps along a row alternate between two whole thousandths.
        TRowsCase{"fifty a row at 7.3 degrees",
                  Array({.Angle = 7.3,
                         .XOffset = 12.5,
                         .YOffset = 3,
                         .Columns = 50,
                         .Rows = 4,
                         .PinSpacing = 78.74,
                         .RowSpacing = 33.3}),
                  {50, 4}},
        TRowsCase{"negative spacings, turned",
                  Array({.Angle = 200, .Columns = 4, .Rows = 3, .PinSpacing = -100, .RowSpacing = -50}),
                  {4, 3}},
        TRowsCase{"pads of a row on one place", Array({.Columns = 2, .Rows = 2, .PinSpacing = 0}), {2, 2}},
        TRowsCase{"rows of one pad: one line", Array({.Rows = 5}), {5, 1}},
        TRowsCase{"one row", Array({.Angle = 10, .Columns = 6}), {6, 1}},
        TRowsCase{"two pads", Array({.Rows = 2}), {2, 1}},
        TRowsCase{"one pad", Array({.XOffset = 5, .YOffset = 5}), {1, 1}},
        TRowsCase{"no pads", Array({.Columns = 0, .Rows = 3}), {0, 0}}),
    TCaseName());

TEST(FindPadRowsTest, FindsNoRowsInPadsThatMakeNone)
{
    // The second row run backwards, as a hand-made DIP listing might run.
    EXPECT_EQ(FindPadRows(PadsAt({{0, 0}, {0, 100}, {0, 200}, {300, 200}, {300, 100}, {300, 0}})),
              std::nullopt);
    // Four in a row, then three.
    EXPECT_EQ(FindPadRows(PadsAt({{0, 0}, {0, 100}, {0, 200}, {0, 300}, {100, 0}, {100, 100}, {100, 200}})),
              std::nullopt);
    // The second row's pads farther apart.
    EXPECT_EQ(FindPadRows(PadsAt({{0, 0}, {0, 100}, {0, 200}, {100, 0}, {100, 102}, {100, 204}})),
              std::nullopt);
    // The third row 2 thousandths out of step.
    EXPECT_EQ(FindPadRows(PadsAt({{0, 0}, {0, 100}, {100, 0}, {100, 100}, {202, 0}, {202, 100}})),
              std::nullopt);
    // One thousandth is the listing's rounding.
    EXPECT_EQ(FindPadRows(PadsAt({{0, 0}, {0, 100}, {100, 0}, {100, 101}, {201, 0}, {201, 100}})),
              (TPadRows{2, 3}));
}

TEST(PadRowsOfTest, TakesOnlyWholeRows)
{
    EXPECT_EQ(PadRowsOf(12, 4), (TPadRows{4, 3}));
    EXPECT_EQ(PadRowsOf(12, 12), (TPadRows{12, 1}));
    EXPECT_EQ(PadRowsOf(12, 5), std::nullopt);
    EXPECT_EQ(PadRowsOf(12, 0), std::nullopt);
    EXPECT_EQ(PadRowsOf(0, 3), (TPadRows{3, 0}));
}

} // namespace
