#pragma once

#include "FootprintPads.h"
#include "PadNumbering.h"

#include <span>
#include <string>

// What a footprint's description and tags say of its array, worked out from
// the pads and their rows: the counts, the spacings in millimetres to 0.01
// mm, the angle to 0.1 degree, the pad and hole sizes, the numbering and
// where the origin lies, e.g.
//   "Through-hole pad array, 2 rows of 8 pads, pin spacing 2.54 mm, row
//   spacing 7.62 mm, at 180 degrees; pads 1.5748 mm, holes 1.0668 mm;
//   numbered around from 1, pin 1 at the origin"
// (on one line) with the tags "THT pad array 2x8 2.54mm 7.62mm".
struct TFootprintDescription {
    std::string Description;
    std::string Tags;
};

TFootprintDescription DescribeFootprint(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering,
                                        bool PinOneAtOrigin);
