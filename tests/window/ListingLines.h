#pragma once

#include "ListingText.h"
#include "PadListing.h"

#include <string>
#include <vector>

// The bytes that saving the listing writes: each line followed by CR LF.
inline std::string SavedBytes(const TPadListing& Listing)
{
    std::string Bytes;
    Bytes.reserve(Listing.Text().size() + Listing.Count());
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) {
        Bytes += Listing[Index];
        Bytes += "\r\n";
    }
    return Bytes;
}
