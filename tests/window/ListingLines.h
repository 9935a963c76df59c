#pragma once

#include "PadListing.h"

#include <string>
#include <vector>

// The lines of a listing.
inline std::vector<std::string> Lines(const TPadListing& Listing)
{
    std::vector<std::string> Result;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Result.emplace_back(Listing[Index]);
    return Result;
}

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
