#include "Footprint.h"

#include "ArrayPads.h"
#include "GenerationTestHelpers.h"
#include "NumberingError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct TPoint {
    double X, Y;
};

TPoint PointOf(const TNanometrePoint& Point)
{
    return {static_cast<double>(Point.X), static_cast<double>(Point.Y)};
}

double PointSegmentDistance(TPoint P, TPoint A, TPoint B)
{
    const double DX = B.X - A.X, DY = B.Y - A.Y;
    const double Length = DX * DX + DY * DY;
    const double T = Length == 0 ? 0 : std::clamp(((P.X - A.X) * DX + (P.Y - A.Y) * DY) / Length, 0.0, 1.0);
    return std::hypot(P.X - (A.X + T * DX), P.Y - (A.Y + T * DY));
}

double Cross(TPoint O, TPoint A, TPoint B)
{
    return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X);
}

bool SegmentsCross(TPoint A, TPoint B, TPoint C, TPoint D)
{
    return Cross(A, B, C) * Cross(A, B, D) < 0 && Cross(C, D, A) * Cross(C, D, B) < 0;
}

double SegmentDistance(TPoint A, TPoint B, TPoint C, TPoint D)
{
    if (SegmentsCross(A, B, C, D)) return 0;
    return std::min({PointSegmentDistance(A, C, D), PointSegmentDistance(B, C, D),
                     PointSegmentDistance(C, A, B), PointSegmentDistance(D, A, B)});
}

bool Inside(TPoint P, const std::vector<TPoint>& Polygon)
{
    // Convex, either way round: P lies on the same side of every edge.
    int Sides = 0;
    for (std::size_t Index = 0; Index < Polygon.size(); ++Index) {
        const double Side = Cross(Polygon[Index], Polygon[(Index + 1) % Polygon.size()], P);
        Sides |= Side > 0 ? 1 : Side < 0 ? 2 : 0;
    }
    return Sides != 3;
}

// The corners of pin 1's square.
std::vector<TPoint> SquareOf(const TNanometrePad& Pad, const TPinOneSquare& Square)
{
    const double Half = static_cast<double>(Pad.Size) / 2;
    const TPoint U{Square.AxisX * Half, Square.AxisY * Half}, V{-Square.AxisY * Half, Square.AxisX * Half};
    const TPoint C{static_cast<double>(Pad.X), static_cast<double>(Pad.Y)};
    return {{C.X - U.X - V.X, C.Y - U.Y - V.Y},
            {C.X + U.X - V.X, C.Y + U.Y - V.Y},
            {C.X + U.X + V.X, C.Y + U.Y + V.Y},
            {C.X - U.X + V.X, C.Y - U.Y + V.Y}};
}

// How far a segment keeps from the pad's copper (0 where it crosses it).
double CopperDistance(const TFootprint& Footprint, std::size_t Index, TPoint A, TPoint B)
{
    const TNanometrePad& Pad = Footprint.Pads()[Index];
    if (Index != Footprint.Numbering().PinOne())
        return std::max(0.0,
                        PointSegmentDistance({static_cast<double>(Pad.X), static_cast<double>(Pad.Y)}, A, B) -
                            static_cast<double>(Pad.Size) / 2);
    const std::vector<TPoint> Square = SquareOf(Pad, Footprint.Drawing().PinOneSquare());
    if (Inside(A, Square)) return 0;
    double Nearest = INFINITY;
    for (std::size_t Corner = 0; Corner < 4; ++Corner)
        Nearest = std::min(Nearest, SegmentDistance(A, B, Square[Corner], Square[(Corner + 1) % 4]));
    return Nearest;
}

std::vector<std::array<TPoint, 2>> Segments(const std::vector<TNanometrePoint>& Corners, bool Closed)
{
    std::vector<std::array<TPoint, 2>> Result;
    for (std::size_t Index = 0; Index + (Closed ? 0 : 1) < Corners.size(); ++Index)
        Result.push_back({PointOf(Corners[Index]), PointOf(Corners[(Index + 1) % Corners.size()])});
    return Result;
}

// KiCad's library conventions, checked on what is drawn: the silkscreen and
// the pin-1 mark at least 0.2 mm from the copper beyond half their width;
// the courtyard's corners on the 0.01 mm grid and its lines at least 0.25 mm
// from the copper and the body, which lie inside it; the body closed with
// its pin-1 corner cut off, the mark nearer pin 1 than any other pad.
void ExpectConventions(const TFootprint& Footprint)
{
    const TFootprintDrawing& Drawing = Footprint.Drawing();
    const std::span<const TNanometrePad> Pads = Footprint.Pads();
    constexpr double Rounding = 2; // nanometres, of the corners' rounding
    const auto Silkscreen = Segments(Drawing.Silkscreen(), true);
    auto Marks = Segments(Drawing.PinOneMark(), false);
    ASSERT_EQ(Silkscreen.size(), 4U);
    ASSERT_EQ(Marks.size(), 2U);
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        for (const auto& [A, B] : Silkscreen)
            ASSERT_GE(CopperDistance(Footprint, Index, A, B) + Rounding,
                      SilkscreenClearance + SilkscreenLineWidth / 2)
                << "pad " << Index;
        for (const auto& [A, B] : Marks)
            ASSERT_GE(CopperDistance(Footprint, Index, A, B) + Rounding,
                      SilkscreenClearance + SilkscreenLineWidth / 2)
                << "pad " << Index;
    }

    std::vector<TPoint> Courtyard;
    for (const TNanometrePoint& Corner : Drawing.Courtyard()) {
        EXPECT_EQ(Corner.X % CourtyardGrid, 0);
        EXPECT_EQ(Corner.Y % CourtyardGrid, 0);
        Courtyard.push_back(PointOf(Corner));
    }
    ASSERT_EQ(Courtyard.size(), 4U);
    const auto CourtyardSides = Segments(Drawing.Courtyard(), true);
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        ASSERT_TRUE(
            Inside({static_cast<double>(Pads[Index].X), static_cast<double>(Pads[Index].Y)}, Courtyard));
        for (const auto& [A, B] : CourtyardSides)
            ASSERT_GE(CopperDistance(Footprint, Index, A, B), CourtyardClearance);
    }
    ASSERT_GE(Drawing.Body().size(), 4U);
    for (const TNanometrePoint& Corner : Drawing.Body()) {
        ASSERT_TRUE(Inside(PointOf(Corner), Courtyard));
        for (const auto& [A, B] : CourtyardSides)
            ASSERT_GE(PointSegmentDistance(PointOf(Corner), A, B) + Rounding, CourtyardClearance);
    }
    // Pin 1's corner of the body is cut: five corners, unless the body is a
    // point.
    EXPECT_EQ(Drawing.Body().size(), 5U);
    // The mark's corner is nearer pin 1 than any other pad.
    const TPoint Corner = PointOf(Drawing.PinOneMark()[1]);
    const auto DistanceTo = [&](const TNanometrePad& Pad) {
        return std::hypot(Corner.X - static_cast<double>(Pad.X), Corner.Y - static_cast<double>(Pad.Y));
    };
    const double ToPinOne = DistanceTo(Pads[Footprint.Numbering().PinOne()]);
    for (const TNanometrePad& Pad : Pads) EXPECT_LE(ToPinOne, DistanceTo(Pad) + 1);
}

// The lines of a generated array's listing.
struct TArrayLines {
    TPadListing Listing;
    std::vector<std::string_view> Lines;

    explicit TArrayLines(const TArrayParameters& Parameters)
    {
        GeneratePadListing(Parameters, Listing);
        for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Lines.push_back(Listing[Index]);
    }
};

TFootprint FootprintOf(const TArrayParameters& Parameters, TFootprintFormat Format, TNumberingOrder Order)
{
    TFootprintOptions Options;
    Options.Numbering = Order;
    const TArrayLines Array(Parameters);
    return TFootprint(Format, "Array", Array.Lines, Options);
}

TEST(FootprintDrawingTest, KeepsKicadsConventionsInEveryNumberingAndTurn)
{
    const TArrayParameters Arrays[] = {
        Array({.Columns = 8, .Rows = 2, .RowSpacing = 300}),
        Array({.Angle = 45, .Columns = 20, .Rows = 2, .PadSize = 67, .HoleSize = 39}),
        Array({.Angle = 30, .XOffset = 12.3456, .YOffset = -7.25, .Columns = 3, .Rows = 3}),
        Array({.Angle = -112.5,
               .Columns = 2,
               .Rows = 6,
               .PinSpacing = -75,
               .RowSpacing = 150,
               .PadSize = 55,
               .HoleSize = 30}),
        Array({.Angle = 90, .Columns = 10}),
        Array({.Angle = 7.3,
               .Columns = 5,
               .Rows = 4,
               .PinSpacing = 50,
               .RowSpacing = 50,
               .PadSize = 39,
               .HoleSize = 26}),
        Array({.Angle = 200, .Rows = 4, .RowSpacing = 100}),
        // Pads larger than the frame: the silkscreen keeps clear of them.
        Array({.Angle = 15,
               .Columns = 3,
               .Rows = 2,
               .PinSpacing = 120,
               .RowSpacing = 130,
               .PadSize = 110,
               .HoleSize = 40}),
        Array({.XOffset = 3.5}),
    };
    for (const TArrayParameters& Parameters : Arrays) {
        for (const TNumberingOrder Order : NumberingOrders) {
            for (const TFootprintFormat Format : {TFootprintFormat::Kicad, TFootprintFormat::Geda}) {
                SCOPED_TRACE(std::to_string(Parameters.Columns) + " x " + std::to_string(Parameters.Rows) +
                             " at " + std::to_string(Parameters.Angle) + ", " +
                             std::string(NumberingOrderName(Order)) +
                             (Format == TFootprintFormat::Kicad ? ", KiCad" : ", gEDA"));
                try {
                    ExpectConventions(FootprintOf(Parameters, Format, Order));
                } catch (const ENumberingError&) {
                    // Around takes two lines or one.
                    EXPECT_EQ(Order, TNumberingOrder::Around);
                }
            }
        }
    }
}

double Length(const TNanometrePoint& From, const TNanometrePoint& To)
{
    return std::hypot(static_cast<double>(To.X - From.X), static_cast<double>(To.Y - From.Y)) / 1e6;
}

TEST(FootprintDrawingTest, ADipsBodyLiesBetweenItsLines)
{
    // Two rows of eight 7.62 mm apart at 180 degrees, numbered around: pin
    // 1 at the origin, the lines along +Y at X 0 and 7.62.
    const TFootprint Dip = FootprintOf(Array({.Angle = 180, .Columns = 8, .Rows = 2, .RowSpacing = 300}),
                                       TFootprintFormat::Kicad, TNumberingOrder::Around);
    // 0.635 mm in from each line, half a pin spacing beyond the end pads;
    // the corner by pin 1 cut by 1 mm.
    EXPECT_EQ(Dip.Drawing().Body(), (std::vector<TNanometrePoint>{{6985000, -1270000},
                                                                  {6985000, 19050000},
                                                                  {635000, 19050000},
                                                                  {635000, -270000},
                                                                  {1635000, -1270000}}));
    // The silkscreen inside the body, clear of both lines; the mark beside
    // pin 1 outside them.
    for (const TNanometrePoint& Corner : Dip.Drawing().Silkscreen()) {
        EXPECT_GT(Corner.X, 635000);
        EXPECT_LT(Corner.X, 6985000);
    }
    EXPECT_LT(Dip.Drawing().PinOneMark()[1].X, 0);
    EXPECT_LT(Dip.Drawing().PinOneMark()[1].Y, 0);
    EXPECT_EQ(Dip.Drawing().Courtyard(),
              (std::vector<TNanometrePoint>{
                  {-1040000, -1520000}, {8660000, -1520000}, {8660000, 19300000}, {-1040000, 19300000}}));
    // Numbered otherwise, its body is the frame round the pads.
    const TFootprint Frame = FootprintOf(Array({.Angle = 180, .Columns = 8, .Rows = 2, .RowSpacing = 300}),
                                         TFootprintFormat::Kicad, TNumberingOrder::Rows);
    // 7.62 + 7.62 mm across (half the row spacing beyond each row), 20.32
    // along, less the cut corner.
    const std::vector<TNanometrePoint>& Body = Frame.Drawing().Body();
    double Perimeter = 0;
    for (std::size_t Corner = 0; Corner < Body.size(); ++Corner)
        Perimeter += Length(Body[Corner], Body[(Corner + 1) % Body.size()]);
    EXPECT_NEAR(Perimeter, 2 * (15.24 + 20.32) - 2 + std::sqrt(2.0), 1e-6);
}

TEST(FootprintDrawingTest, ATurnedHeadersOutlinesTurnWithIt)
{
    // Two rows of twenty at 45 degrees: the body 5.08 by 50.8 mm turned by
    // 45 degrees, the courtyard 0.25 mm beyond it (5.58 by 51.3 mm), not an
    // upright box round the copper.
    const TFootprint Header = FootprintOf(Array({.Angle = 45, .Columns = 20, .Rows = 2}),
                                          TFootprintFormat::Kicad, TNumberingOrder::Columns);
    const std::vector<TNanometrePoint>& Courtyard = Header.Drawing().Courtyard();
    const double Long = Length(Courtyard[0], Courtyard[1]), Short = Length(Courtyard[1], Courtyard[2]);
    // Turned, the corners go out by up to two grid steps' diagonal.
    EXPECT_GE(std::max(Long, Short), 51.3);
    EXPECT_LE(std::max(Long, Short), 51.3 + 0.03);
    EXPECT_GE(std::min(Long, Short), 5.58);
    EXPECT_LE(std::min(Long, Short), 5.58 + 0.04);
    EXPECT_NEAR(std::atan2(static_cast<double>(Courtyard[0].Y - Courtyard[1].Y),
                           static_cast<double>(Courtyard[1].X - Courtyard[0].X)) *
                    180 / M_PI,
                45, 0.1);
    // Pin 1's square turned with the rows.
    EXPECT_NEAR(std::atan2(-Header.Drawing().PinOneSquare().AxisY, Header.Drawing().PinOneSquare().AxisX) *
                    180 / M_PI,
                45, 1e-9);
    EXPECT_EQ(FootprintOf(Array({.Angle = 45, .Columns = 20, .Rows = 2}), TFootprintFormat::Geda,
                          TNumberingOrder::Columns)
                  .Drawing()
                  .PinOneSquare()
                  .AxisX,
              1);
}

TEST(FootprintDrawingTest, TheListingsRowsGiveTheArraysDrawing)
{
    // Made from the array, with its columns, or from its listing alone.
    const TArrayLines Listed(Array({.Angle = 33.3,
                                    .XOffset = -12.3456,
                                    .YOffset = 7.0025,
                                    .Columns = 3,
                                    .Rows = 2,
                                    .PinSpacing = 100.5,
                                    .RowSpacing = 150.25,
                                    .PadSize = 70,
                                    .HoleSize = 35}));
    for (const TNumberingOrder Order : NumberingOrders) {
        TFootprintOptions Found, Told;
        Found.Numbering = Told.Numbering = Order;
        Told.Columns = 3;
        const TFootprint FromListing(TFootprintFormat::Kicad, "Array", Listed.Lines, Found);
        const TFootprint FromArray(TFootprintFormat::Kicad, "Array", Listed.Lines, Told);
        EXPECT_EQ(FromListing.Text(), FromArray.Text());
    }
}

} // namespace
