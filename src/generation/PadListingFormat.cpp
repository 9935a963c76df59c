#include "PadListingFormat.h"

#include "PadListing.h"
#include "PadRecord.h"

std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize, std::int32_t HoleSize)
{
    TPadListing Listing;
    TPadListing::TWriter Writer(Listing);
    TPadRecord(PadSize, HoleSize).Add(Writer, X, Y);
    return {std::string(Listing[0]), std::string(Listing[1]), std::string(Listing[2])};
}
