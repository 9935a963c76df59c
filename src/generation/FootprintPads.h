#pragma once

#include "ListingReader.h"

#include <cstdint>
#include <span>
#include <string>

// Throws EListingReadError naming the line for any record that a plated
// through-hole round pad cannot hold, and for a coordinate whose nanometres
// leave the 32-bit signed range of the board editors.
void CheckFootprintPads(std::span<const TListingPad> Pads);

// Thousandths of an inch as nanometres: the value times 25.4, exactly,
// rounded to the nearest integer, ties to even.
std::int64_t NanometresOfThousandths(const TExactDecimal& Thousandths);

// Nanometres as millimetres: "1.27", "-0.0254", "0"; at most 6 fraction
// digits, no trailing zeros.
std::string MillimetreText(std::int64_t Nanometres);
