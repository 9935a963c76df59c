#pragma once

#include "ListingReader.h"

#include <span>
#include <string>
#include <string_view>

// The whole .fp text of a footprint of these pads, '\n' line ends.
std::string GedaFootprintText(std::string_view Name, std::span<const TListingPad> Pads);
