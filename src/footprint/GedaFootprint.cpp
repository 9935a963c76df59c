#include "GedaFootprint.h"

#include "Footprint.h"
#include "FootprintQuoting.h"

#include <cstdint>
#include <string>

namespace {

// The usual keep-away of 0.254 mm (10 mil) from other copper: the format
// gives it as the amount added to the pad's diameter, twice the gap.
constexpr std::int64_t Clearance = std::int64_t{2} * 254000;
// The solder mask opened 0.0762 mm (3 mil) beyond the copper all round.
constexpr std::int64_t MaskBeyondPad = std::int64_t{2} * 76200;
// From the top of the outline to the element's name.
constexpr std::int64_t TextDistance = 1000000;

void Length(TFootprintTextOut& Out, std::int64_t Nanometres)
{
    Out.Millimetres(Nanometres) << "mm";
}

void ElementLine(TFootprintTextOut& Out, const TNanometrePoint& From, const TNanometrePoint& To)
{
    Out << "\tElementLine[";
    for (const std::int64_t Coordinate : {From.X, From.Y, To.X, To.Y}) {
        Length(Out, Coordinate);
        Out << ' ';
    }
    Length(Out, SilkscreenLineWidth);
    Out << "]\n";
}

} // namespace

void WriteGedaFootprint(const TFootprint& Footprint, TFootprintTextOut& Out)
{
    const TFootprintDrawing& Drawing = Footprint.Drawing();
    const TNanometreBox& Bounds = Drawing.Bounds();
    // Flags, description (the footprint's name), name on the board, value,
    // the mark, the text's place relative to it, direction, scale, flags.
    Out << "Element[\"\" " << QuotedFootprintString(Footprint.Name()) << R"( "" "" 0 0 )";
    Length(Out, Bounds.Left);
    Out << ' ';
    Length(Out, WithinFootprintRange(Bounds.Top - TextDistance));
    Out << " 0 100 \"\"]\n(\n";

    const std::span<const TNanometrePad> Pads = Footprint.Pads();
    const TPadNumbering& Numbering = Footprint.Numbering();
    // The sizes, clearance, mask and drill, the same for every pad of a size.
    std::string Sizes;
    std::int64_t SizesSize = -1, SizesHole = -1;
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        const TNanometrePad& Pad = Pads[Index];
        if (Pad.Size != SizesSize || Pad.Hole != SizesHole) {
            SizesSize = Pad.Size;
            SizesHole = Pad.Hole;
            Sizes.clear();
            for (const std::int64_t Value : {Pad.Size, Clearance, Pad.Size + MaskBeyondPad, Pad.Hole})
                Sizes += " " + MillimetreText(Value) + "mm";
        }
        // Centre, copper diameter, clearance, mask opening, drill, name,
        // number, flags.
        Out << "\tPin[";
        Length(Out, Pad.X);
        Out << ' ';
        Length(Out, Pad.Y);
        Out << Sizes;
        // The number (as name and number) needs no backslash in its quotes.
        for (const char* Separator : {" \"", "\" \""}) {
            Out << Separator;
            Out.PadNumber(Numbering, Index);
        }
        Out << (Index == Numbering.PinOne() ? "\" \"square\"]\n" : "\" \"\"]\n");
    }
    const std::vector<TNanometrePoint>& Outline = Drawing.Silkscreen();
    for (std::size_t Corner = 0; Corner < Outline.size(); ++Corner)
        ElementLine(Out, Outline[Corner], Outline[(Corner + 1) % Outline.size()]);
    const std::vector<TNanometrePoint>& Mark = Drawing.PinOneMark();
    for (std::size_t Corner = 1; Corner < Mark.size(); ++Corner)
        ElementLine(Out, Mark[Corner - 1], Mark[Corner]);
    Out << ")\n";
}
