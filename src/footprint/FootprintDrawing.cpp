#include "FootprintDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// A DIP's body lies this far in from each line's centres; where that leaves
// less than NarrowestDipBody between them, the lines are too close for a
// body between them and the frame is drawn instead.
constexpr double DipBodyInset = 635000;
constexpr double NarrowestDipBody = 500000;
// The silkscreen's line runs just clear of the fabrication line, half of
// each width away (0.05 + 0.06 mm), unless the copper keeps it farther.
constexpr double SilkscreenBeyondBody = 110000;
// From the copper to the middle of a silkscreen line: the clearance, half
// the line, and a micrometre spare for the rounding to nanometres.
constexpr double SilkscreenKeepAway = SilkscreenClearance + SilkscreenLineWidth / 2.0 + 1000;
// The pin-1 mark runs this far outside the silkscreen outline.
constexpr double MarkBeyondSilkscreen = 300000;
// The cut corner of the body: a quarter of its shorter side, at most 1 mm.
constexpr double LargestCornerCut = 1000000;
// Half the diagonal of a grid cell, rounded up: a corner moved to its
// nearest grid point moves no farther.
constexpr double GridMargin = 7072;
// The courtyard's farthest place on the grid within the editors' range.
constexpr std::int64_t CourtyardLimit = MaxFootprintNanometres / CourtyardGrid * CourtyardGrid;

struct TVector {
    double X = 0, Y = 0;
};

double Dot(TVector A, TVector B)
{
    return A.X * B.X + A.Y * B.Y;
}

TVector Between(const TNanometrePad& From, const TNanometrePad& To)
{
    return {static_cast<double>(To.X - From.X), static_cast<double>(To.Y - From.Y)};
}

std::optional<TVector> UnitOf(TVector Vector)
{
    const double Length = std::hypot(Vector.X, Vector.Y);
    if (Length == 0) return std::nullopt;
    return TVector{Vector.X / Length, Vector.Y / Length};
}

// The array's own axes: A along its lines of pads, B across them towards
// the later ones; how many pads lie along each; whether the body lies
// between two lines.
struct TAxes {
    TVector A{1, 0}, B{0, 1};
    std::size_t AlongA = 0, AlongB = 0;
    bool TwoLines = false;
};

TAxes AxesOf(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering)
{
    TAxes Axes;
    if (!Numbering.Rows()) return Axes;
    const std::size_t Columns = Numbering.Rows()->Columns;
    const std::size_t Rows = Numbering.Rows()->Rows;
    const TVector RowVector = Columns >= 2 ? Between(Pads[0], Pads[Columns - 1]) : TVector{};
    const TVector ColumnVector = Rows >= 2 ? Between(Pads[0], Pads[(Rows - 1) * Columns]) : TVector{};
    const bool Around = Numbering.Order() == TNumberingOrder::Around;
    TVector Along = RowVector, Across = ColumnVector;
    Axes.AlongA = Columns;
    Axes.AlongB = Rows;
    if ((Around && Numbering.LinesAreColumns()) || Columns < 2) {
        std::swap(Along, Across);
        std::swap(Axes.AlongA, Axes.AlongB);
    }
    // Pads of a line on one place run along no direction: across the
    // others, then.
    std::optional<TVector> A = UnitOf(Along);
    if (!A)
        if (const std::optional<TVector> B = UnitOf(Across)) A = TVector{B->Y, -B->X};
    if (A) {
        Axes.A = *A;
        Axes.B = {-A->Y, A->X};
        if (Dot(Across, Axes.B) < 0) Axes.B = {-Axes.B.X, -Axes.B.Y};
    }
    Axes.TwoLines = Around && Axes.AlongB == 2;
    return Axes;
}

struct TRange {
    double Low = std::numeric_limits<double>::infinity();
    double High = -std::numeric_limits<double>::infinity();

    void Take(double From, double To)
    {
        Low = std::min(Low, From);
        High = std::max(High, To);
    }
    double Middle() const { return (Low + High) / 2; }
};

// A rectangle in the array's axes.
struct TFrameBox {
    TRange A, B;
};

std::int64_t GridBelow(std::int64_t Value)
{
    const std::int64_t Rest = Value % CourtyardGrid;
    return Rest < 0 ? Value - Rest - CourtyardGrid : Value - Rest;
}

std::int64_t GridAbove(std::int64_t Value)
{
    const std::int64_t Rest = Value % CourtyardGrid;
    return Rest > 0 ? Value - Rest + CourtyardGrid : Value - Rest;
}

std::int64_t NearestGrid(double Value)
{
    return std::llround(Value / CourtyardGrid) * CourtyardGrid;
}

std::int64_t WithinCourtyardLimit(std::int64_t Value)
{
    return std::clamp(Value, -CourtyardLimit, CourtyardLimit);
}

} // namespace

TFootprintDrawing::TFootprintDrawing(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering,
                                     bool PinOneTurned)
{
    if (Pads.empty()) return;
    const TAxes Axes = AxesOf(Pads, Numbering);
    if (PinOneTurned) PinOneSquare_ = {Axes.A.X, Axes.A.Y};
    const TPinOneSquare& PinOne = PinOneSquare_;
    const TNanometrePad& Origin = Pads[0];
    const auto AlongA = [&](const TNanometrePad& Pad) { return Dot(Between(Origin, Pad), Axes.A); };
    const auto AlongB = [&](const TNanometrePad& Pad) { return Dot(Between(Origin, Pad), Axes.B); };
    const auto Place = [&](double A, double B) {
        const auto Rounded = [](double Value) {
            return WithinFootprintRange(std::llround(std::clamp(Value, -4e18, 4e18)));
        };
        return TNanometrePoint{Rounded(static_cast<double>(Origin.X) + A * Axes.A.X + B * Axes.B.X),
                               Rounded(static_cast<double>(Origin.Y) + A * Axes.A.Y + B * Axes.B.Y)};
    };
    // How far pin 1's square reaches along either axis, as a part of its
    // side: a half where it is turned with them.
    const double SquareReach = (std::abs(PinOne.AxisX * Axes.A.X + PinOne.AxisY * Axes.A.Y) +
                                std::abs(PinOne.AxisX * Axes.B.X + PinOne.AxisY * Axes.B.Y)) /
                               2;
    const std::size_t PinOneIndex = Numbering.PinOne();
    const auto Reach = [&](std::size_t Index) {
        return static_cast<double>(Pads[Index].Size) * (Index == PinOneIndex ? SquareReach : 0.5);
    };

    TFrameBox Centres, Copper;
    double LargestSize = 0;
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        const double A = AlongA(Pads[Index]), B = AlongB(Pads[Index]), Far = Reach(Index);
        Centres.A.Take(A, A);
        Centres.B.Take(B, B);
        Copper.A.Take(A - Far, A + Far);
        Copper.B.Take(B - Far, B + Far);
        LargestSize = std::max(LargestSize, static_cast<double>(Pads[Index].Size));
    }

    double PitchA =
        Axes.AlongA >= 2 ? (Centres.A.High - Centres.A.Low) / static_cast<double>(Axes.AlongA - 1) : 0;
    double PitchB =
        Axes.AlongB >= 2 ? (Centres.B.High - Centres.B.Low) / static_cast<double>(Axes.AlongB - 1) : 0;
    if (Axes.AlongA < 2 && Axes.AlongB < 2)
        PitchA = PitchB = LargestSize;
    else if (Axes.AlongB < 2)
        PitchB = PitchA;
    else if (Axes.AlongA < 2)
        PitchA = PitchB;

    const bool TwoLines =
        Axes.TwoLines && Centres.B.High - Centres.B.Low - 2 * DipBodyInset >= NarrowestDipBody;
    TFrameBox Body;
    Body.A = {Centres.A.Low - PitchA / 2, Centres.A.High + PitchA / 2};
    Body.B = TwoLines ? TRange{Centres.B.Low + DipBodyInset, Centres.B.High - DipBodyInset}
                      : TRange{Centres.B.Low - PitchB / 2, Centres.B.High + PitchB / 2};

    // The silkscreen round the body, clear of the copper; for a DIP inside
    // the body, between the lines, where there is room.
    TFrameBox Silkscreen;
    Silkscreen.A = {std::min(Body.A.Low - SilkscreenBeyondBody, Copper.A.Low - SilkscreenKeepAway),
                    std::max(Body.A.High + SilkscreenBeyondBody, Copper.A.High + SilkscreenKeepAway)};
    bool Inside = false;
    if (TwoLines) {
        const double Middle = Centres.B.Middle();
        TRange FirstLine, SecondLine;
        for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
            const double B = AlongB(Pads[Index]), Far = Reach(Index);
            (B < Middle ? FirstLine : SecondLine).Take(B - Far, B + Far);
        }
        Silkscreen.B = {std::max(Body.B.Low + SilkscreenBeyondBody, FirstLine.High + SilkscreenKeepAway),
                        std::min(Body.B.High - SilkscreenBeyondBody, SecondLine.Low - SilkscreenKeepAway)};
        Inside = Silkscreen.B.High - Silkscreen.B.Low >= 2 * SilkscreenLineWidth;
    }
    if (!Inside)
        Silkscreen.B = {std::min(Body.B.Low - SilkscreenBeyondBody, Copper.B.Low - SilkscreenKeepAway),
                        std::max(Body.B.High + SilkscreenBeyondBody, Copper.B.High + SilkscreenKeepAway)};

    // Pin 1 lies at a corner of the array: the side of each axis it is on
    // (the first side where it is in the middle, as in a single line).
    const double PinA = AlongA(Pads[PinOneIndex]), PinB = AlongB(Pads[PinOneIndex]);
    const bool HighA = PinA > Centres.A.Middle(), HighB = PinB > Centres.B.Middle();

    // The body, its corners in turn, the one by pin 1 cut off.
    const std::array<std::array<double, 2>, 4> Corners = {{{Body.A.Low, Body.B.Low},
                                                           {Body.A.High, Body.B.Low},
                                                           {Body.A.High, Body.B.High},
                                                           {Body.A.Low, Body.B.High}}};
    const std::size_t Cut = HighB ? (HighA ? 2 : 3) : (HighA ? 1 : 0);
    const double CutLength = std::min(
        LargestCornerCut, std::max(0.0, std::min(Body.A.High - Body.A.Low, Body.B.High - Body.B.Low) / 4));
    for (std::size_t Corner = 0; Corner < Corners.size(); ++Corner) {
        const auto& [A, B] = Corners[Corner];
        if (Corner != Cut || CutLength == 0) {
            Body_.push_back(Place(A, B));
            continue;
        }
        // The corner before and after it: the cut runs from one side to the
        // other.
        for (const std::size_t Neighbour : {(Corner + 3) % 4, (Corner + 1) % 4}) {
            const auto& [ToA, ToB] = Corners[Neighbour];
            const double SideLength = std::abs(ToA - A) + std::abs(ToB - B);
            Body_.push_back(
                Place(A + (ToA - A) / SideLength * CutLength, B + (ToB - B) / SideLength * CutLength));
        }
    }
    BodyCentre_ = Place(Body.A.Middle(), Body.B.Middle());

    Silkscreen_ = {Place(Silkscreen.A.Low, Silkscreen.B.Low), Place(Silkscreen.A.High, Silkscreen.B.Low),
                   Place(Silkscreen.A.High, Silkscreen.B.High), Place(Silkscreen.A.Low, Silkscreen.B.High)};

    // The mark: beyond the outline's end by pin 1, and along its side, or
    // just clear of the copper where the outline lies between the lines.
    const double MarkA =
        HighA ? Silkscreen.A.High + MarkBeyondSilkscreen : Silkscreen.A.Low - MarkBeyondSilkscreen;
    const double MarkB =
        Inside ? (HighB ? Copper.B.High + SilkscreenKeepAway : Copper.B.Low - SilkscreenKeepAway)
               : (HighB ? Silkscreen.B.High + MarkBeyondSilkscreen : Silkscreen.B.Low - MarkBeyondSilkscreen);
    PinOneMark_ = {Place(MarkA, PinB), Place(MarkA, MarkB), Place(PinA, MarkB)};

    // The courtyard round body and copper. Upright, its sides go out to the
    // grid; turned, its corners go to the nearest grid point after a margin
    // that keeps the clearance.
    TFrameBox Courtyard;
    Courtyard.A = {std::min(Body.A.Low, Copper.A.Low) - CourtyardClearance,
                   std::max(Body.A.High, Copper.A.High) + CourtyardClearance};
    Courtyard.B = {std::min(Body.B.Low, Copper.B.Low) - CourtyardClearance,
                   std::max(Body.B.High, Copper.B.High) + CourtyardClearance};
    const bool Upright = Axes.A.X == 0 || Axes.A.Y == 0;
    if (Upright) {
        TRange X, Y;
        for (const double A : {Courtyard.A.Low, Courtyard.A.High}) {
            for (const double B : {Courtyard.B.Low, Courtyard.B.High}) {
                const double PlaceX = static_cast<double>(Origin.X) + A * Axes.A.X + B * Axes.B.X;
                const double PlaceY = static_cast<double>(Origin.Y) + A * Axes.A.Y + B * Axes.B.Y;
                X.Take(PlaceX, PlaceX);
                Y.Take(PlaceY, PlaceY);
            }
        }
        const auto Below = [](double Value) {
            return WithinCourtyardLimit(GridBelow(static_cast<std::int64_t>(std::floor(Value))));
        };
        const auto Above = [](double Value) {
            return WithinCourtyardLimit(GridAbove(static_cast<std::int64_t>(std::ceil(Value))));
        };
        Courtyard_ = {{Below(X.Low), Below(Y.Low)},
                      {Above(X.High), Below(Y.Low)},
                      {Above(X.High), Above(Y.High)},
                      {Below(X.Low), Above(Y.High)}};
    } else {
        for (const auto& [A, B] : std::array<std::array<double, 2>, 4>{
                 {{Courtyard.A.Low - GridMargin, Courtyard.B.Low - GridMargin},
                  {Courtyard.A.High + GridMargin, Courtyard.B.Low - GridMargin},
                  {Courtyard.A.High + GridMargin, Courtyard.B.High + GridMargin},
                  {Courtyard.A.Low - GridMargin, Courtyard.B.High + GridMargin}}}) {
            const double PlaceX = static_cast<double>(Origin.X) + A * Axes.A.X + B * Axes.B.X;
            const double PlaceY = static_cast<double>(Origin.Y) + A * Axes.A.Y + B * Axes.B.Y;
            Courtyard_.push_back(
                {WithinCourtyardLimit(NearestGrid(PlaceX)), WithinCourtyardLimit(NearestGrid(PlaceY))});
        }
    }
    Bounds_ = {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
               std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
    for (const TNanometrePoint& Corner : Courtyard_) {
        Bounds_.Left = std::min(Bounds_.Left, Corner.X);
        Bounds_.Top = std::min(Bounds_.Top, Corner.Y);
        Bounds_.Right = std::max(Bounds_.Right, Corner.X);
        Bounds_.Bottom = std::max(Bounds_.Bottom, Corner.Y);
    }

    const double Degrees = std::atan2(-Axes.A.Y, Axes.A.X) * 180 / std::numbers::pi;
    RowDegrees_ = Degrees < 0 ? Degrees + 360 : Degrees;
}
