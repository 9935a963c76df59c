#include "KicadFootprint.h"

#include "FootprintPads.h"
#include "FootprintQuoting.h"

#include <cstdint>
#include <string>

namespace {

// KiCad's library conventions: the courtyard 0.25 mm around the copper, on
// a 0.01 mm grid, drawn 0.05 mm wide; texts 1 mm high, 0.15 mm thick.
constexpr std::int64_t CourtyardClearance = 250000;
constexpr std::int64_t CourtyardGrid = 10000;
// The courtyard's farthest place on the grid within the editors' range.
constexpr std::int64_t CourtyardLimit = MaxFootprintNanometres / CourtyardGrid * CourtyardGrid;
// From the courtyard to the centre of the reference and value texts.
constexpr std::int64_t TextDistance = 1000000;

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

std::int64_t WithinCourtyardLimit(std::int64_t Value)
{
    return Value < -CourtyardLimit ? -CourtyardLimit : Value > CourtyardLimit ? CourtyardLimit : Value;
}

std::string Point(std::int64_t X, std::int64_t Y)
{
    return MillimetreText(X) + " " + MillimetreText(Y);
}

std::string Text(std::string_view Kind, std::string_view Value, std::int64_t X, std::int64_t Y,
                 std::string_view Layer)
{
    return "  (fp_text " + std::string(Kind) + " " + QuotedFootprintString(Value) + " (at " + Point(X, Y) +
           ") (layer \"" + std::string(Layer) +
           "\")\n    (effects (font (size 1 1) (thickness 0.15)))\n  )\n";
}

} // namespace

std::string KicadFootprintText(std::string_view Name, std::span<const TListingPad> Pads)
{
    const std::vector<TNanometrePad> Placed = CheckedNanometrePads(Pads);
    std::string Footprint = "(footprint " + QuotedFootprintString(Name) +
                            " (version 20211014) (generator padarray)\n  (layer \"F.Cu\")\n"
                            "  (attr through_hole)\n";
    TNanometreBox Courtyard;
    if (!Placed.empty()) {
        const TNanometreBox Copper = CopperBox(Placed);
        Courtyard = {WithinCourtyardLimit(GridBelow(Copper.Left - CourtyardClearance)),
                     WithinCourtyardLimit(GridBelow(Copper.Top - CourtyardClearance)),
                     WithinCourtyardLimit(GridAbove(Copper.Right + CourtyardClearance)),
                     WithinCourtyardLimit(GridAbove(Copper.Bottom + CourtyardClearance))};
    }
    const std::int64_t TextX = (Courtyard.Left + Courtyard.Right) / 2;
    Footprint +=
        Text("reference", "REF**", TextX, WithinFootprintRange(Courtyard.Top - TextDistance), "F.SilkS");
    Footprint += Text("value", Name, TextX, WithinFootprintRange(Courtyard.Bottom + TextDistance), "F.Fab");
    if (!Placed.empty())
        Footprint += "  (fp_rect (start " + Point(Courtyard.Left, Courtyard.Top) + ") (end " +
                     Point(Courtyard.Right, Courtyard.Bottom) +
                     ") (layer \"F.CrtYd\") (width 0.05) (fill none))\n";
    for (std::size_t Index = 0; Index < Placed.size(); ++Index) {
        const TNanometrePad& Pad = Placed[Index];
        const std::string Size = MillimetreText(Pad.Size);
        Footprint += "  (pad \"";
        Footprint += std::to_string(Index + 1);
        Footprint += "\" thru_hole circle (at ";
        Footprint += Point(Pad.X, Pad.Y);
        Footprint += ") (size ";
        Footprint += Size;
        Footprint += ' ';
        Footprint += Size;
        Footprint += ") (drill ";
        Footprint += MillimetreText(Pad.Hole);
        Footprint += ") (layers *.Cu *.Mask))\n";
    }
    Footprint += ")\n";
    return Footprint;
}
