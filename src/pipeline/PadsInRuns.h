#pragma once

#include "FootprintPads.h"
#include "ListingReader.h"

#include <cstddef>
#include <vector>

// ReadFootprintPads, for a listing of many pads on a few threads at once,
// each reading a run of its records as a listing of its own. Where any run
// finds a fault, or the lines are not three a record, the whole is read
// again in order, so that the fault told is the first one. LineAt is called
// from several threads.
std::vector<TNanometrePad> ReadFootprintPadsInRuns(std::size_t LineCount, const TListingLineAt& LineAt);
