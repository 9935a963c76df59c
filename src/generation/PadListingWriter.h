#pragma once

#include "PadListing.h"
#include "PadRecord.h"

#include <cstdint>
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
class TPadListingWriter {
public:
    TPadListingWriter(TPadListing& Listing, std::int32_t PadSize, std::int32_t HoleSize);

    void AddHeader() { AddLine(PadListingHeader); }
    void AddTrailer() { AddLine(PadListingTrailer); }
    void AddPad(double X, double Y) { Record_.Add(Writer_, X, Y); }

    // Reserves room for the records of Pads pads and the trailer. The text of
    // a pad line is longest where its coordinates are largest, at a corner of
    // the array: the room is sized by the longest X and the longest Y among
    // the Corners (a slight excess for the pads nearer the middle, memory that
    // is reserved but never touched).
    void Reserve(std::int64_t Pads, std::span<const TPadCentre> Corners);

private:
    void AddLine(std::string_view Line);

    TPadListing& Listing_;
    TPadListing::TWriter Writer_;
    TPadRecord Record_;
};
