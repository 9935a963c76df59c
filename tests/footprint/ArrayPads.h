#pragma once

// The pads of a generated array as the footprints take them: its listing
// read back, in nanometres.

#include "FootprintPads.h"
#include "ListingReader.h"
#include "PadListing.h"
#include "PadPlacement.h"

#include <string_view>
#include <vector>

inline std::vector<TNanometrePad> ArrayPads(const TArrayParameters& Parameters)
{
    TPadListing Listing;
    GeneratePadListing(Parameters, Listing);
    std::vector<std::string_view> Lines;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Lines.push_back(Listing[Index]);
    return NanometrePads(ReadListingPads(Lines));
}

// Pads at these centres (in thousandths, the listing's Y up), of 62 with a
// hole of 42: hand-made listings.
struct TThousandthCentre {
    std::int64_t X, Y;
};

inline std::vector<TNanometrePad> PadsAt(std::initializer_list<TThousandthCentre> Centres)
{
    std::vector<TNanometrePad> Pads;
    for (const TThousandthCentre& Centre : Centres)
        Pads.push_back({Centre.X * 25400, -Centre.Y * 25400, 62 * 25400, 42 * 25400});
    return Pads;
}
