#pragma once

#include "ExactDecimal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One record of a listing, as read.
struct TListingPad {
    std::size_t Line = 0; // number (from 1) of the record's pad line, for messages
    TExactDecimal X, Y;   // fields 1 and 2, in thousandths of an inch, the exact values of their texts
    std::int32_t SizeX = 0, SizeY = 0; // fields 3 and 4 (pad size)
    std::int32_t Shape = 0;            // field 5
    std::int32_t HoleSize = 0;         // field 6
    std::int32_t Field7 = 0;           // field 7
    std::int32_t Layer = 0;            // field 8
    std::string Name;                  // the record's third line ("0" as the tool writes it)
};

// A listing that cannot be read exactly; what() is e.g. "Line 7: a pad line
// has 8 fields, this one has 6" (no final full stop: the error box and the
// command add it as for every error).
class EListingReadError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a listing's lines as ListingTextLines cuts its text, generated or
// edited by hand; a line that still ends in a CR (it had two) is refused.
// Lines after "ENDPCB" that are empty or hold only spaces are ignored. The
// record's third line may hold any text but "FP" and "ENDPCB". X and Y read
// as ["-"] digits [separator digits] ["E" ["-"] digits], the separator '.'
// or ',': what the tool writes in any regional settings, with any digits
// (leading zeros too); no '+', no lower-case 'e', no digits missing on either
// side of the separator, exponents below 10^18. The other fields read as
// ["-"] digits within 32 bits.
std::vector<TListingPad> ReadListingPads(std::span<const std::string_view> Lines);

// The line of an index from 0, and what takes each pad read.
using TListingLineAt = std::function<std::string_view(std::size_t Index)>;
using TListingPadTaker = std::function<void(TListingPad&& Pad)>;
// What takes each pad read with its index in the listing's order (from 0),
// where the pads may come out of that order.
using TIndexedPadTaker = std::function<void(std::size_t Index, TListingPad&& Pad)>;

// Reads LineCount lines as ReadListingPads does, each given by LineAt, and
// hands every pad to Take as soon as it is read instead of keeping them all:
// for a listing of a million pads, held in any form. A pad taken is not
// taken back when a later line fails.
void ReadListingPadsInto(std::size_t LineCount, const TListingLineAt& LineAt, const TListingPadTaker& Take);
