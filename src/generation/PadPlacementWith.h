#pragma once

#include "ArrayParameters.h"
#include "PadListing.h"

// GeneratePadListing computed with a chosen implementation of the extended
// format: TSoftExtended, or THardwareExtended where there is one.
// GeneratePadListing itself uses TExtended. Both give the same listing; the
// choice exists so that they can be compared, and timed, side by side.
template <class TExtendedType>
void GeneratePadListingWith(const TArrayParameters& Parameters, TPadListing& Listing);
