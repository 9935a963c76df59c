#pragma once

// Small helpers shared by the generation tests.

#include "ArrayParameters.h"
#include "PadListing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The lines of a listing, in order.
inline std::vector<std::string> Lines(const TPadListing& Listing)
{
    std::vector<std::string> Result;
    for (std::size_t I = 0; I < Listing.Count(); ++I) Result.emplace_back(Listing[I]);
    return Result;
}

// An array given as (XOffset, YOffset, Angle, Columns, Rows, PinSpacing,
// RowSpacing), with pad size 62 and hole size 42.
inline TArrayParameters Array(double XOffset, double YOffset, double Angle, std::int32_t Columns,
                              std::int32_t Rows, double PinSpacing, double RowSpacing)
{
    return {Angle, XOffset, YOffset, Columns, Rows, PinSpacing, RowSpacing, 62, 42};
}
