#include "FootprintPadReading.h"

std::vector<TNanometrePad> ReadFootprintPads(std::size_t LineCount, const TListingLineAt& LineAt)
{
    std::vector<TNanometrePad> Pads;
    Pads.reserve(LineCount / 3);
    ReadListingPadsInto(LineCount, LineAt,
                        [&Pads](TListingPad&& Pad) { Pads.push_back(CheckedNanometrePad(Pad)); });
    return Pads;
}
