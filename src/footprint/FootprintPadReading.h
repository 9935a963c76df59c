#pragma once

#include "FootprintPads.h"
#include "ListingReader.h"

#include <cstddef>
#include <vector>

// The pads of a listing's lines as ReadListingPadsInto reads them, each
// after CheckedNanometrePad, in the listing's order. Throws
// EListingReadError naming the line.
std::vector<TNanometrePad> ReadFootprintPads(std::size_t LineCount, const TListingLineAt& LineAt);
