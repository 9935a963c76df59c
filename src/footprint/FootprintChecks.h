#pragma once

#include "FootprintPads.h"
#include "PadNumbering.h"
#include "PinOneSquare.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a board house would not make as the footprint stands, in nanometres:
// copper of two pads closer than this, a ring of copper round a hole
// narrower than this, a drill smaller than this.
inline constexpr std::int64_t LeastCopperGap = 200000;
inline constexpr std::int64_t LeastAnnularRing = 150000;
inline constexpr std::int64_t LeastDrill = 200000;

// A warning for each of these faults that the pads have, each naming the
// first pad with it in the listing's order by its number and its line, e.g.
//   "the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 1.5494 mm"
// (no full stop); for copper too close, the pad nearest to that one. Pin 1
// is square, the others round. Takes time in proportion to the number of
// pads: each is compared only with those of its own and the neighbouring
// cells of a grid as wide as a pad and the gap.
std::vector<std::string> FootprintBuildWarnings(std::span<const TNanometrePad> Pads,
                                                const TPadNumbering& Numbering, const TPinOneSquare& PinOne);

// The characters that KiCad's library conventions allow in a footprint's name.
inline constexpr std::string_view FootprintNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.,+";

// A warning where the name holds other characters, naming them.
std::optional<std::string> FootprintNameWarning(std::string_view Name);
