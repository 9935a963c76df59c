#pragma once

#include "FootprintPads.h"
#include "ListingReader.h"

#include <cstddef>
#include <vector>

// Reads a listing's pads as ReadListingPadsInto does, handing each to Take
// with its index; a listing of many pads on a few threads at once, each
// reading a run of its records as a listing of its own. Where any run finds
// a fault (an EListingReadError from Take counting as one), or the lines
// are not three a record, the whole is read again in order, Take having
// every pad again, so that the fault told is the first one. Returns how
// many pads there are. LineAt and Take are called from several threads.
std::size_t ReadListingPadsInRuns(std::size_t LineCount, const TListingLineAt& LineAt,
                                  const TIndexedPadTaker& Take);

// ReadFootprintPads, in runs as above.
std::vector<TNanometrePad> ReadFootprintPadsInRuns(std::size_t LineCount, const TListingLineAt& LineAt);
