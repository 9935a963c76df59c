#pragma once

#include "DecimalFormat.h"
#include "PadListing.h"
#include "PadListingFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The pad record of the listing, three lines for each pad: "FP", the pad line
// "X Y PadSize PadSize 1 HoleSize 1 13" and "0". The pad line ends the same
// for every pad of an array, so that end is written once, when the record is
// made for the array's sizes.
class TPadRecord {
    // The end of the pad line after the centre, " 62 62 1 42 1 13": three
    // integers of up to 11 characters and 11 more of spaces and constants.
    static constexpr std::size_t MaxPadSizesLength = 3 * 11 + 11;

public:
    TPadRecord(std::int32_t PadSize, std::int32_t HoleSize);

    // The longest record, with the '\n' after each of its lines.
    static constexpr std::size_t MaxLength = (PadRecordOpening.size() + 1) + 2 * MaxDecimalLength + 1 +
                                             MaxPadSizesLength + 1 + (PadRecordClosing.size() + 1);

    // Appends the record of the pad at (X, Y): its three lines. Inline: the
    // generator calls it once per pad.
    void Add(TPadListing::TWriter& Writer, double X, double Y) const
    {
        char* Out = Writer.Room(MaxLength);
        std::memcpy(Out, PadRecordOpening.data(), PadRecordOpening.size());
        Out = Writer.EndLine(Out + PadRecordOpening.size());
        Out = WriteCentre(Out, X, Y);
        // The tail holds the '\n' of the pad line and the closing line.
        std::memcpy(Out, Tail_, TailLength_);
        Out += TailLength_;
        Writer.EndLine(Out - ClosingLength - 1);
        Writer.EndLine(Out - 1);
    }

    // The length of a record whose coordinates take XLength and YLength
    // characters, with the '\n' after each line.
    std::size_t Length(std::size_t XLength, std::size_t YLength) const
    {
        return PadRecordOpening.size() + 1 + XLength + 1 + YLength + TailLength_;
    }

private:
    // Writes the end of the pad line after the centre at Out and returns the
    // end.
    static char* WriteSizes(char* Out, std::int32_t PadSize, std::int32_t HoleSize);

    // The centre, "X Y".
    static char* WriteCentre(char* Out, double X, double Y)
    {
        Out = WriteDecimal(Out, X);
        *Out++ = ' ';
        return WriteDecimal(Out, Y);
    }

    static constexpr std::size_t ClosingLength = PadRecordClosing.size() + 1;

    // The end of the pad line, its '\n' and the closing line.
    char Tail_[MaxPadSizesLength + 1 + ClosingLength];
    std::size_t TailLength_;
};
