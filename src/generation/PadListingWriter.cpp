#include "PadListingWriter.h"

#include "DecimalFormat.h"

#include <algorithm>
#include <cstring>

TPadListingWriter::TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize)
    : Listing_(Listing), Writer_(Listing), Record_(PadSize, HoleSize)
{
}

void TPadListingWriter::AddLine(std::string_view Line)
{
    char* const Begin = Writer_.Room(Line.size() + 1);
    std::memcpy(Begin, Line.data(), Line.size());
    Writer_.EndLine(Begin + Line.size());
}

void TPadListingWriter::Reserve(std::int64_t Pads, std::span<const TPadCentre> Corners)
{
    std::size_t LongestX = 1, LongestY = 1;
    for (const TPadCentre& Corner : Corners) {
        char Text[MaxDecimalLength];
        LongestX = std::max(LongestX, static_cast<std::size_t>(WriteDecimal(Text, Corner.X) - Text));
        LongestY = std::max(LongestY, static_cast<std::size_t>(WriteDecimal(Text, Corner.Y) - Text));
    }
    // Beyond this many pads the listing grows as it goes.
    constexpr std::int64_t MostPadsReserved = std::int64_t{1} << 24;
    const auto Reserved = static_cast<std::size_t>(std::min(Pads, MostPadsReserved));
    Listing_.Reserve(Listing_.Count() + 3 * Reserved + 1,
                     Listing_.Text().size() + Reserved * Record_.Length(LongestX, LongestY) +
                         PadListingTrailer.size() + 1);
}
