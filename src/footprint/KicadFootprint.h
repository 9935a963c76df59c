#pragma once

#include "ListingReader.h"

#include <span>
#include <string>
#include <string_view>

// The whole .kicad_mod text of a footprint of these pads, '\n' line ends.
std::string KicadFootprintText(std::string_view Name, std::span<const TListingPad> Pads);
