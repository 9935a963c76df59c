#include "PadNumbering.h"

#include "ArrayPads.h"
#include "CaseName.h"
#include "GenerationTestHelpers.h"
#include "KicadLibraryPads.h"
#include "NumberingError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every pad's number in the listing's order, one space between them.
std::string Numbers(const TPadNumbering& Numbering)
{
    std::string Text;
    for (const std::string& Number : PadNumberTexts(Numbering)) Text += (Text.empty() ? "" : " ") + Number;
    return Text;
}

struct TNumberingCase {
    const char* Name;
    TArrayParameters Parameters;
    TNumberingOrder Order;
    std::int64_t FirstNumber;
    const char* Numbers; // in the listing's order
    std::size_t PinOne;
};

void PrintTo(const TNumberingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class PadNumberingTest : public testing::TestWithParam<TNumberingCase> {};

TEST_P(PadNumberingTest, NumbersInOrder)
{
    const TNumberingCase& Case = GetParam();
    const std::vector<TNanometrePad> Pads = ArrayPads(Case.Parameters);
    const TPadNumbering Numbering(Pads, Case.Order, Case.FirstNumber);
    EXPECT_EQ(Numbers(Numbering), Case.Numbers);
    EXPECT_EQ(Numbering.PinOne(), Case.PinOne);
    EXPECT_EQ(Numbering.Place(Case.PinOne), 0U);
}

// Three pads a row, two rows, at 0 degrees: a row runs up (+Y of the
// listing) and the second row lies to the right of the first.
const TArrayParameters TwoByThree = Array({.Columns = 3, .Rows = 2});
// Rows of two pads, three rows.
const TArrayParameters ThreeByTwo = Array({.Columns = 2, .Rows = 3});

INSTANTIATE_TEST_SUITE_P(
    Orders, PadNumberingTest,
    testing::Values(
        TNumberingCase{"rows", TwoByThree, TNumberingOrder::Rows, 1, "1 2 3 4 5 6", 0},
        TNumberingCase{"columns", TwoByThree, TNumberingOrder::Columns, 1, "1 3 5 2 4 6", 0},
        TNumberingCase{"rows snake", TwoByThree, TNumberingOrder::RowsSnake, 1, "1 2 3 6 5 4", 0},
        TNumberingCase{"columns snake", TwoByThree, TNumberingOrder::ColumnsSnake, 1, "1 4 5 2 3 6", 0},
        // Running up the first row with the second to its right is
        // clockwise: pin 1 begins the second row.
        TNumberingCase{"around two rows", TwoByThree, TNumberingOrder::Around, 1, "6 5 4 1 2 3", 3},
        // Running right along the first column with the second above it is
        // counter-clockwise.
        TNumberingCase{"around rows of two", ThreeByTwo, TNumberingOrder::Around, 1, "1 6 2 5 3 4", 0},
        TNumberingCase{"around one line", Array({.Columns = 4}), TNumberingOrder::Around, 1, "1 2 3 4", 0},
        TNumberingCase{"around one column", Array({.Rows = 3}), TNumberingOrder::Around, 1, "1 2 3", 0},
        TNumberingCase{"around two by two", Array({.Columns = 2, .Rows = 2}), TNumberingOrder::Around, 1,
                       "4 3 1 2", 2},
        TNumberingCase{"grid", TwoByThree, TNumberingOrder::Grid, 1, "A1 A2 A3 B1 B2 B3", 0},
        TNumberingCase{"grid from 0", TwoByThree, TNumberingOrder::Grid, 0, "A0 A1 A2 B0 B1 B2", 0},
        TNumberingCase{"rows from 0", TwoByThree, TNumberingOrder::Rows, 0, "0 1 2 3 4 5", 0},
        TNumberingCase{"around from 101", TwoByThree, TNumberingOrder::Around, 101, "106 105 104 101 102 103",
                       3},
        TNumberingCase{"no pads", Array({.Columns = 0, .Rows = 2}), TNumberingOrder::Around, 1, "", 0}),
    TCaseName());

TEST(PadNumberingTest, NamesGridRowsWithoutLettersLikeDigits)
{
    EXPECT_EQ(GridRowLetters(0), "A");
    EXPECT_EQ(GridRowLetters(7), "H");
    EXPECT_EQ(GridRowLetters(8), "J");  // no I
    EXPECT_EQ(GridRowLetters(12), "N"); // no O
    EXPECT_EQ(GridRowLetters(13), "P"); // no Q
    EXPECT_EQ(GridRowLetters(14), "R"); // no S
    EXPECT_EQ(GridRowLetters(15), "T");
    EXPECT_EQ(GridRowLetters(18), "W");  // no X
    EXPECT_EQ(GridRowLetters(19), "Y");  // no Z
    EXPECT_EQ(GridRowLetters(20), "AA"); // after Y
    EXPECT_EQ(GridRowLetters(39), "AY");
    EXPECT_EQ(GridRowLetters(40), "BA");
    EXPECT_EQ(GridRowLetters(419), "YY");
    EXPECT_EQ(GridRowLetters(420), "AAA");
}

TEST(PadNumberingTest, NamesEveryOrder)
{
    std::vector<std::string> Names;
    for (const TNumberingOrder Order : NumberingOrders) {
        Names.emplace_back(NumberingOrderName(Order));
        EXPECT_EQ(NumberingOrderNamed(Names.back()), Order);
    }
    EXPECT_EQ(Names,
              (std::vector<std::string>{"rows", "columns", "rows-snake", "columns-snake", "around", "grid"}));
    EXPECT_EQ(NumberingOrderNamed("Rows"), std::nullopt);
    EXPECT_EQ(NumberingOrderNamed(""), std::nullopt);
}

std::string NumberingError(std::span<const TNanometrePad> Pads, TNumberingOrder Order,
                           std::optional<std::size_t> Columns = std::nullopt)
{
    try {
        static_cast<void>(TPadNumbering(Pads, Order, 1, Columns));
    } catch (const ENumberingError& Error) {
        return Error.what();
    }
    return "(numbered)";
}

TEST(PadNumberingTest, RefusesShapesTheOrderCannotNumber)
{
    const std::vector<TNanometrePad> ThreeRows = ArrayPads(Array({.Columns = 4, .Rows = 3}));
    EXPECT_EQ(NumberingError(ThreeRows, TNumberingOrder::Around),
              "the numbering \"around\" takes two lines of pads or one, these are 3 rows of 4");
    // Rows of six: two of them, which "around" takes.
    EXPECT_EQ(NumberingError(ThreeRows, TNumberingOrder::Around, 6), "(numbered)");
    EXPECT_EQ(NumberingError(ThreeRows, TNumberingOrder::Rows, 5),
              "the 12 pads make no whole rows of 5 pads");
    EXPECT_EQ(NumberingError(ThreeRows, TNumberingOrder::Grid, 0),
              "the 12 pads make no whole rows of 0 pads");

    const std::vector<TNanometrePad> Snake = PadsAt({{0, 0}, {0, 100}, {300, 100}, {300, 0}});
    EXPECT_EQ(NumberingError(Snake, TNumberingOrder::Rows), "(numbered)");
    for (const TNumberingOrder Order : NumberingOrders) {
        if (Order == TNumberingOrder::Rows) continue;
        EXPECT_EQ(NumberingError(Snake, Order),
                  "these pads make no whole rows, so only the numbering \"rows\" takes them, not \"" +
                      std::string(NumberingOrderName(Order)) + "\"");
    }
    // Said to be rows of two, they are two lines, run as they are.
    const TPadNumbering Said(Snake, TNumberingOrder::Columns, 1, 2);
    EXPECT_EQ(Numbers(Said), "1 3 2 4");
}

TEST(PadNumberingTest, ColumnsSayHowManyPadsARowHolds)
{
    // A single column's pads make one line, found as one row; said to be
    // rows of one, the grid names each row.
    const std::vector<TNanometrePad> Column = ArrayPads(Array({.Rows = 3}));
    EXPECT_EQ(Numbers(TPadNumbering(Column, TNumberingOrder::Grid)), "A1 A2 A3");
    EXPECT_EQ(Numbers(TPadNumbering(Column, TNumberingOrder::Grid, 1, 1)), "A1 B1 C1");
    EXPECT_EQ(TPadNumbering(Column, TNumberingOrder::Grid, 1, 1).Rows(), (TPadRows{1, 3}));
}

// The signed area of the polygon that runs through the pads in their
// numbering order, Y pointing down: below zero where it runs
// counter-clockwise seen from the top.
double AreaInOrder(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering)
{
    std::vector<const TNanometrePad*> InOrder(Pads.size());
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) InOrder[Numbering.Place(Index)] = &Pads[Index];
    double Area = 0;
    for (std::size_t Place = 0; Place < InOrder.size(); ++Place) {
        const TNanometrePad& From = *InOrder[Place];
        const TNanometrePad& To = *InOrder[(Place + 1) % InOrder.size()];
        Area += static_cast<double>(From.X) * static_cast<double>(To.Y) -
                static_cast<double>(To.X) * static_cast<double>(From.Y);
    }
    return Area / 2;
}

// How many steps from one pad to the next in the numbering order, the last
// back to the first, are longer than Along nanometres.
std::size_t StepsLongerThan(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering, double Along)
{
    std::vector<const TNanometrePad*> InOrder(Pads.size());
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) InOrder[Numbering.Place(Index)] = &Pads[Index];
    std::size_t Count = 0;
    for (std::size_t Place = 0; Place < InOrder.size(); ++Place) {
        const TNanometrePad& From = *InOrder[Place];
        const TNanometrePad& To = *InOrder[(Place + 1) % InOrder.size()];
        if (std::hypot(static_cast<double>(To.X - From.X), static_cast<double>(To.Y - From.Y)) > Along)
            ++Count;
    }
    return Count;
}

TEST(PadNumberingTest, AroundIsNeverMirrored)
{
    for (const double Angle : {0.0, 30.0, 90.0, 135.0, 180.0, 270.0, -45.0, 359.0}) {
        for (const double Pin : {100.0, -100.0}) {
            for (const double Row : {300.0, -300.0}) {
                for (const bool RowsOfTwo : {false, true}) {
                    SCOPED_TRACE(std::to_string(Angle) + " " + std::to_string(Pin) + " " +
                                 std::to_string(Row) + (RowsOfTwo ? " rows of two" : " two rows"));
                    const std::vector<TNanometrePad> Pads = ArrayPads(RowsOfTwo ? Array({.Angle = Angle,
                                                                                         .Columns = 2,
                                                                                         .Rows = 8,
                                                                                         .PinSpacing = Row,
                                                                                         .RowSpacing = Pin})
                                                                                : Array({.Angle = Angle,
                                                                                         .Columns = 8,
                                                                                         .Rows = 2,
                                                                                         .PinSpacing = Pin,
                                                                                         .RowSpacing = Row}));
                    const TPadNumbering Numbering(Pads, TNumberingOrder::Around);
                    EXPECT_LT(AreaInOrder(Pads, Numbering), 0);
                    // Along one line and back along the other: two steps
                    // across, the others from a pad to its neighbour.
                    EXPECT_EQ(StepsLongerThan(Pads, Numbering, 101 * 25400.0), 2U);
                    EXPECT_EQ(Numbering.Text(Numbering.PinOne()), "1");
                }
            }
        }
    }
}

TKicadPads Placed(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering)
{
    const TNanometrePad& PinOne = Pads[Numbering.PinOne()];
    TKicadPads Result;
    for (std::size_t Index = 0; Index < Pads.size(); ++Index)
        Result[Numbering.Text(Index)] = {static_cast<double>(Pads[Index].X - PinOne.X) / 1e6,
                                         static_cast<double>(Pads[Index].Y - PinOne.Y) / 1e6};
    return Result;
}

TEST(PadNumberingTest, MatchesKicadsLibraryFootprints)
{
    const std::vector<TKicadLibraryPart> Kicad = KicadLibraryParts();
    const TKicadPads& Dip = Kicad[0].Pads;
    const TKicadPads& Header2x20 = Kicad[1].Pads;
    const TKicadPads& Header1x10 = Kicad[2].Pads;
    const TKicadPads& Header2x10 = Kicad[3].Pads;
    const struct {
        const char* Name;
        TArrayParameters Parameters;
        TNumberingOrder Order;
        const TKicadPads& Reference;
    } Parts[] = {
        {"DIP-16", Array({.Angle = 180, .Columns = 8, .Rows = 2, .RowSpacing = 300}), TNumberingOrder::Around,
         Dip},
        {"DIP-16 from an offset",
         Array({.Angle = 180, .XOffset = 1234.5, .YOffset = -77, .Columns = 8, .Rows = 2, .RowSpacing = 300}),
         TNumberingOrder::Around, Dip},
        {"2x20 as rows of two", Array({.Angle = 90, .Columns = 2, .Rows = 20}), TNumberingOrder::Rows,
         Header2x20},
        {"2x20 as twenty columns", Array({.Columns = 20, .Rows = 2, .PinSpacing = -100}),
         TNumberingOrder::Columns, Header2x20},
        {"1x10", Array({.Columns = 10, .PinSpacing = -100}), TNumberingOrder::Rows, Header1x10},
        {"1x10 around", Array({.Angle = 90, .Rows = 10}), TNumberingOrder::Around, Header1x10},
        {"2x10 at 1.27", Array({.Angle = 90, .Columns = 2, .Rows = 10, .PinSpacing = 50, .RowSpacing = 50}),
         TNumberingOrder::Rows, Header2x10},
    };
    for (const auto& Part : Parts) {
        SCOPED_TRACE(Part.Name);
        const std::vector<TNanometrePad> Pads = ArrayPads(Part.Parameters);
        const TPadNumbering Numbering(Pads, Part.Order);
        const TKicadPads Ours = Placed(Pads, Numbering);
        ASSERT_EQ(Ours.size(), Part.Reference.size());
        for (const auto& [Number, Place] : Part.Reference) {
            ASSERT_TRUE(Ours.contains(Number)) << Number;
            EXPECT_NEAR(Ours.at(Number).first, Place.first, 1e-9) << Number;
            EXPECT_NEAR(Ours.at(Number).second, Place.second, 1e-9) << Number;
        }
    }
}

} // namespace
