#pragma once

#include "FootprintPads.h"
#include "ListingReader.h"

#include <cstddef>
#include <vector>

// The pads of a listing's lines as ReadListingPadsInto reads them, each
// after CheckedNanometrePad, in the listing's order. A listing of many pads
// is read on several threads at once, each a run of its records; where any
// of them finds a fault, the whole is read again in order, so that the
// first fault is the one told. Throws EListingReadError naming the line.
std::vector<TNanometrePad> ReadFootprintPads(std::size_t LineCount, const TListingLineAt& LineAt);
