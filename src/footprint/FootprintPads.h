#pragma once

#include "ListingReader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The largest distance from the origin, in nanometres, that the board
// editors' 32-bit coordinates hold.
inline constexpr std::int64_t MaxFootprintNanometres = 2147483647;

// Throws EListingReadError naming the line for any record that a plated
// through-hole round pad cannot hold (sizes not above zero, width and height
// differing, a hole not smaller than the pad, a shape, field 7 or layer
// other than the 1, 1 and 13 of a generated listing), and for a pad whose
// centre or copper lies farther from the origin than MaxFootprintNanometres.
void CheckFootprintPads(std::span<const TListingPad> Pads);

// Thousandths of an inch as nanometres (a thousandth is 0.0254 mm): the
// value times 25400, exactly, from its decimal digits,
// rounded to the nearest integer, ties to even. Values beyond the 64-bit
// range saturate.
std::int64_t NanometresOfThousandths(const TExactDecimal& Thousandths);

// Nanometres as millimetres: "1.27", "-0.0254", "0"; at most 6 fraction
// digits, no trailing zeros.
std::string MillimetreText(std::int64_t Nanometres);

// A pad as the footprint formats place it, in nanometres, Y pointing down
// (the listing's Y negated).
struct TNanometrePad {
    std::int64_t X = 0, Y = 0;
    std::int64_t Size = 0; // diameter of the copper
    std::int64_t Hole = 0; // diameter of the drill
    bool operator==(const TNanometrePad&) const = default;
};

// The pads in nanometres, in the listing's order, as they are: a centre
// beyond the 64-bit range saturates, and sizes are not checked.
std::vector<TNanometrePad> NanometrePads(std::span<const TListingPad> Pads);

// The pads after CheckFootprintPads, in nanometres, in the listing's order.
std::vector<TNanometrePad> CheckedNanometrePads(std::span<const TListingPad> Pads);

// The rectangle that the copper of the pads covers, Y pointing down (Top <
// Bottom); all zero for no pads.
struct TNanometreBox {
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TNanometreBox&) const = default;
};
TNanometreBox CopperBox(std::span<const TNanometrePad> Pads);

// Held within the coordinates that the board editors hold.
std::int64_t WithinFootprintRange(std::int64_t Nanometres);
