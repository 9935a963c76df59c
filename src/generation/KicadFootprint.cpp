#include "KicadFootprint.h"

#include "FootprintPads.h"

std::string KicadFootprintText(std::string_view Name, std::span<const TListingPad> Pads)
{
    CheckFootprintPads(Pads);
    return "(footprint \"" + std::string(Name) + "\")\n";
}
