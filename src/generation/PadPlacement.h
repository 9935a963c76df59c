#pragma once

#include "ArrayParameters.h"
#include "PadListing.h"

// Appends the whole listing of the array to Listing (which it does not empty):
// the header, one three-line record per pad (row by row, column by column),
// the trailer. Throws EInvalidOp when an offset rounds outside the 64-bit
// range; the lines appended before that stay in Listing.
void GeneratePadListing(const TArrayParameters& Parameters, TPadListing& Listing);
