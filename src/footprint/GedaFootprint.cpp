#include "GedaFootprint.h"

#include "FootprintPads.h"
#include "FootprintQuoting.h"

#include <cstdint>
#include <string>

namespace {

// The usual keep-away of 0.254 mm (10 mil) from other copper: the format
// gives it as the amount added to the pad's diameter, twice the gap.
constexpr std::int64_t Clearance = std::int64_t{2} * 254000;
// The solder mask opened 0.0762 mm (3 mil) beyond the copper all round.
constexpr std::int64_t MaskBeyondPad = std::int64_t{2} * 76200;
// From the top of the copper to the element's name.
constexpr std::int64_t TextDistance = 1000000;

std::string Length(std::int64_t Nanometres)
{
    return MillimetreText(Nanometres) + "mm";
}

} // namespace

std::string GedaFootprintText(std::string_view Name, std::span<const TListingPad> Pads)
{
    const std::vector<TNanometrePad> Placed = CheckedNanometrePads(Pads);
    const TNanometreBox Copper = CopperBox(Placed);
    // Flags, description (the footprint's name), name on the board, value,
    // the mark, the text's place relative to it, direction, scale, flags.
    std::string Footprint = "Element[\"\" ";
    Footprint += QuotedFootprintString(Name);
    Footprint += R"( "" "" 0 0 )";
    Footprint += Length(Copper.Left);
    Footprint += ' ';
    Footprint += Length(WithinFootprintRange(Copper.Top - TextDistance));
    Footprint += " 0 100 \"\"]\n(\n";
    const std::string ClearanceText = Length(Clearance);
    for (std::size_t Index = 0; Index < Placed.size(); ++Index) {
        const TNanometrePad& Pad = Placed[Index];
        const std::string Number = "\"" + std::to_string(Index + 1) + "\"";
        // Centre, copper diameter, clearance, mask opening, drill, name,
        // number, flags.
        const char* Separator = "\tPin[";
        for (const std::string& Field :
             {Length(Pad.X), Length(Pad.Y), Length(Pad.Size), ClearanceText, Length(Pad.Size + MaskBeyondPad),
              Length(Pad.Hole), Number, Number}) {
            Footprint += Separator;
            Footprint += Field;
            Separator = " ";
        }
        Footprint += " \"\"]\n";
    }
    Footprint += ")\n";
    return Footprint;
}
