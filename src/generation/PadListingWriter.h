#pragma once

#include "PadListing.h"
#include "PadRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// A pad centre as the listing shows it.
struct TPadCentre {
    double X;
    double Y;
};

// Writes the lines of one array's listing in place at the end of a
// TPadListing: the header, one record per pad and the trailer. Every line is
// counted as soon as it is written, so that the lines written before an error
// stay in the listing.
//
// The listing can also be handed out in pieces as it is written: whenever,
// after a line or a pad's record, the listing holds at least PieceBytes bytes,
// it is given to TakePiece and then emptied, keeping its buffer for the next
// piece. A piece is taken as soon as it is given, even when TakePiece throws;
// what is left in the listing, at the end or after an error, is what was never
// handed out.
class TPadListingWriter {
public:
    using TTakePiece = std::function<void(const TPadListing&)>;

    // Writes the whole listing at the end of Listing.
    TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize);
    // Hands the listing out in pieces of at least PieceBytes bytes.
    TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize,
                      std::size_t PieceBytes, const TTakePiece& TakePiece);

    void AddHeader()
    {
        AddLine(PadListingHeader);
        HandOutFullPiece();
    }
    void AddTrailer()
    {
        AddLine(PadListingTrailer);
        HandOutFullPiece();
    }
    void AddPad(double X, double Y)
    {
        Record_.Add(Writer_, X, Y);
        HandOutFullPiece();
    }

    // Reserves room for the records of Pads pads and the trailer. The text of
    // a pad line is longest where its coordinates are largest, at a corner of
    // the array: the room is sized by the longest X and the longest Y among
    // the Corners (a slight excess for the pads nearer the middle, memory that
    // is reserved but never touched). Handed out in pieces, it reserves room
    // for one piece.
    void Reserve(std::int64_t Pads, std::span<const TPadCentre> Corners);

private:
    void AddLine(std::string_view Line);

    void HandOutFullPiece()
    {
        if (Listing_.Text().size() >= PieceBytes_) [[unlikely]]
            HandOutPiece();
    }
    void HandOutPiece();

    TPadListing& Listing_;
    TPadListing::TWriter Writer_;
    TPadRecord Record_;
    // The whole listing is one piece that is never handed out: no listing
    // reaches SIZE_MAX bytes.
    std::size_t PieceBytes_ = SIZE_MAX;
    const TTakePiece* TakePiece_ = nullptr;
};
