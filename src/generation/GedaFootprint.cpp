#include "GedaFootprint.h"

#include "FootprintPads.h"

std::string GedaFootprintText(std::string_view Name, std::span<const TListingPad> Pads)
{
    CheckFootprintPads(Pads);
    return "Element[\"\" \"" + std::string(Name) + "\" \"\" \"\" 0 0 0 0 0 100 \"\"]\n(\n)\n";
}
