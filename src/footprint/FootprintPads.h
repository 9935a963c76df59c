#pragma once

#include "ListingReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The largest distance from the origin, in nanometres, that the board
// editors' 32-bit coordinates hold.
inline constexpr std::int64_t MaxFootprintNanometres = 2147483647;

// Thousandths of an inch as nanometres (a thousandth is 0.0254 mm): the
// value times 25400, exactly, from its decimal digits,
// rounded to the nearest integer, ties to even. Values beyond the 64-bit
// range saturate.
std::int64_t NanometresOfThousandths(const TExactDecimal& Thousandths);

// Nanometres as millimetres: "1.27", "-0.0254", "0"; at most 6 fraction
// digits, no trailing zeros.
std::string MillimetreText(std::int64_t Nanometres);

// The same written at Out, which has room for MillimetreTextRoom
// characters; returns the end of what it wrote.
inline constexpr std::size_t MillimetreTextRoom = 32;
char* WriteMillimetreText(char* Out, std::int64_t Nanometres);

// The line of a listing that holds the pad of this index (from 0): the
// header is line 1, and each pad's record three lines from line 2, its pad
// line the second of them.
inline std::size_t ListingPadLine(std::size_t Index)
{
    return 3 + 3 * Index;
}

// A pad as the footprint formats place it, in nanometres, Y pointing down
// (the listing's Y negated).
struct TNanometrePad {
    std::int64_t X = 0, Y = 0;
    std::int64_t Size = 0; // diameter of the copper
    std::int64_t Hole = 0; // diameter of the drill
    bool operator==(const TNanometrePad&) const = default;
};

// The pads in nanometres, in the listing's order, as they are (for a
// picture of their numbers): a centre beyond the 64-bit range saturates,
// and sizes are not checked.
std::vector<TNanometrePad> NanometrePads(std::span<const TListingPad> Pads);
// One pad so.
TNanometrePad NanometrePadOf(const TListingPad& Pad);

// The pad in nanometres, once it is known to be one that a footprint holds.
// Throws EListingReadError naming its line for a record that a plated
// through-hole round pad cannot hold (sizes not above zero, width and height
// differing, a hole not smaller than the pad, a shape, field 7 or layer
// other than the 1, 1 and 13 of a generated listing), and for a pad whose
// centre or copper lies farther from the origin than MaxFootprintNanometres.
TNanometrePad CheckedNanometrePad(const TListingPad& Pad);

// Whether the pad's copper lies within MaxFootprintNanometres of the origin.
bool WithinFootprintReach(const TNanometrePad& Pad);

// MaxFootprintNanometres in millimetres, as messages give it: "2147.483647 mm".
const std::string& FootprintRangeText();

// An upright rectangle in nanometres, Y pointing down (Top < Bottom).
struct TNanometreBox {
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TNanometreBox&) const = default;
};

// Held within the coordinates that the board editors hold.
std::int64_t WithinFootprintRange(std::int64_t Nanometres);
