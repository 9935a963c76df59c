#include "PadListingWriter.h"

#include "DecimalFormat.h"

#include <algorithm>
#include <cstring>

TPadListingWriter::TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize)
    : Listing_(Listing), Writer_(Listing), Record_(PadSize, HoleSize)
{}

TPadListingWriter::TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize,
                                     std::size_t PieceBytes, const TTakePiece& TakePiece)
    : Listing_(Listing), Writer_(Listing), Record_(PadSize, HoleSize), PieceBytes_(PieceBytes),
      TakePiece_(&TakePiece)
{}

void TPadListingWriter::HandOutPiece()
{
    try {
        (*TakePiece_)(Listing_);
    } catch (...) {
        Writer_.Clear();
        throw;
    }
    Writer_.Clear();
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
    auto Reserved = static_cast<std::size_t>(std::min(Pads, MostPadsReserved));
    std::size_t PadBytes = Reserved * Record_.Length(LongestX, LongestY);
    if (PieceBytes_ < PadBytes) {
        // A piece is handed out as soon as it reaches PieceBytes, before room
        // for a further record is asked for; it holds no more records than
        // the shortest ones that fill it.
        Reserved = std::min(Reserved, PieceBytes_ / Record_.Length(1, 1) + 1);
        PadBytes = PieceBytes_ + TPadRecord::MaxLength;
    }
    Listing_.Reserve(Listing_.Count() + 3 * Reserved + 1,
                     Listing_.Text().size() + PadBytes + PadListingTrailer.size() + 1);
}
