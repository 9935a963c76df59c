#include "KicadFootprint.h"

#include "Footprint.h"
#include "FootprintQuoting.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// From the courtyard to the centre of the reference and value texts.
constexpr std::int64_t TextDistance = 1000000;
// Pin 1's turn is written to a millionth of a degree.
constexpr double TurnSteps = 1e6;

void Point(TFootprintTextOut& Out, const TNanometrePoint& Place)
{
    Out.Millimetres(Place.X) << ' ';
    Out.Millimetres(Place.Y);
}

void Text(TFootprintTextOut& Out, std::string_view Kind, std::string_view Value, const TNanometrePoint& Place,
          std::string_view Layer)
{
    Out << "  (fp_text " << Kind << ' ' << QuotedFootprintString(Value) << " (at ";
    Point(Out, Place);
    Out << ") (layer \"" << Layer << "\")\n    (effects (font (size 1 1) (thickness 0.15)))\n  )\n";
}

void Outline(TFootprintTextOut& Out, const std::vector<TNanometrePoint>& Corners, std::string_view Layer,
             std::string_view Width)
{
    if (Corners.empty()) return;
    Out << "  (fp_poly (pts";
    for (const TNanometrePoint& Corner : Corners) {
        Out << " (xy ";
        Point(Out, Corner);
        Out << ')';
    }
    Out << ") (layer \"" << Layer << "\") (width " << Width << ") (fill none))\n";
}

void Lines(TFootprintTextOut& Out, const std::vector<TNanometrePoint>& Corners, std::string_view Layer,
           std::string_view Width)
{
    for (std::size_t Corner = 1; Corner < Corners.size(); ++Corner) {
        Out << "  (fp_line (start ";
        Point(Out, Corners[Corner - 1]);
        Out << ") (end ";
        Point(Out, Corners[Corner]);
        Out << ") (layer \"" << Layer << "\") (width " << Width << "))\n";
    }
}

// Pin 1's square turned with the rows: a quarter turn is the same square.
std::string SquareTurn(double RowDegrees)
{
    const auto Steps = static_cast<std::int64_t>(std::llround(std::fmod(RowDegrees, 90.0) * TurnSteps));
    const std::int64_t Quarter = std::llround(90 * TurnSteps);
    const std::int64_t Turn = Steps % Quarter;
    if (Turn == 0) return "";
    std::string Text = " " + std::to_string(Turn / static_cast<std::int64_t>(TurnSteps));
    std::int64_t Fraction = Turn % static_cast<std::int64_t>(TurnSteps);
    if (Fraction == 0) return Text;
    std::string Digits = std::to_string(Fraction);
    Digits.insert(0, 6 - Digits.size(), '0');
    while (Digits.back() == '0') Digits.pop_back();
    return Text + "." + Digits;
}

std::string Width(std::int64_t Nanometres)
{
    return MillimetreText(Nanometres);
}

} // namespace

void WriteKicadFootprint(const TFootprint& Footprint, TFootprintTextOut& Out)
{
    const TFootprintDrawing& Drawing = Footprint.Drawing();
    Out << "(footprint " << QuotedFootprintString(Footprint.Name())
        << " (version 20211014) (generator padarray)\n  (layer \"F.Cu\")\n  (descr "
        << QuotedFootprintString(Footprint.Description().Description) << ")\n  (tags "
        << QuotedFootprintString(Footprint.Description().Tags) << ")\n  (attr through_hole)\n";
    const TNanometreBox& Bounds = Drawing.Bounds();
    const std::int64_t TextX = Bounds.Left / 2 + Bounds.Right / 2;
    Text(Out, "reference", "REF**", {TextX, WithinFootprintRange(Bounds.Top - TextDistance)}, "F.SilkS");
    Text(Out, "value", Footprint.Name(), {TextX, WithinFootprintRange(Bounds.Bottom + TextDistance)},
         "F.Fab");
    if (!Footprint.Pads().empty()) Text(Out, "user", "${REFERENCE}", Drawing.BodyCentre(), "F.Fab");
    Outline(Out, Drawing.Body(), "F.Fab", Width(FabricationLineWidth));
    Outline(Out, Drawing.Silkscreen(), "F.SilkS", Width(SilkscreenLineWidth));
    Lines(Out, Drawing.PinOneMark(), "F.SilkS", Width(SilkscreenLineWidth));
    Outline(Out, Drawing.Courtyard(), "F.CrtYd", Width(CourtyardLineWidth));

    const std::span<const TNanometrePad> Pads = Footprint.Pads();
    const TPadNumbering& Numbering = Footprint.Numbering();
    const std::string PinOneTurn = SquareTurn(Drawing.RowDegrees());
    // The sizes, drill and layers, the same for every pad of a size.
    std::string Tail;
    std::int64_t TailSize = -1, TailHole = -1;
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        const TNanometrePad& Pad = Pads[Index];
        if (Pad.Size != TailSize || Pad.Hole != TailHole) {
            TailSize = Pad.Size;
            TailHole = Pad.Hole;
            const std::string Size = MillimetreText(Pad.Size);
            Tail = ") (size ";
            Tail += Size;
            Tail += ' ';
            Tail += Size;
            Tail += ") (drill ";
            Tail += MillimetreText(Pad.Hole);
            Tail += ") (layers *.Cu *.Mask))\n";
        }
        const bool PinOne = Index == Numbering.PinOne();
        // The number needs no backslash in its quotes.
        Out << "  (pad \"";
        Out.PadNumber(Numbering, Index) << (PinOne ? "\" thru_hole rect (at " : "\" thru_hole circle (at ");
        Point(Out, {Pad.X, Pad.Y});
        if (PinOne) Out << PinOneTurn;
        Out << Tail;
    }
    if (!Footprint.ModelPath().empty())
        Out << "  (model " << QuotedFootprintString(Footprint.ModelPath())
            << "\n    (offset (xyz 0 0 0))\n    (scale (xyz 1 1 1))\n    (rotate (xyz 0 0 0))\n  )\n";
    Out << ")\n";
}
