#pragma once

#include "ListingText.h"
#include "PadListing.h"

#include <string>
#include <vector>

// The bytes that saving the listing writes: each line followed by CR LF.
inline std::string SavedBytes(const TPadListing& Listing)
{
    return WithCrLf(Listing.Text());
}
