#include "ListingReader.h"

std::vector<TListingPad> ReadListingPads(std::span<const std::string_view> Lines)
{
    if (Lines.empty()) throw EListingReadError("Line 1: expected \"PCB FILE 4\"");
    return {};
}
