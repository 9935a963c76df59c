#pragma once

#include "ListingReader.h"
#include "PictureLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// The pad numbering chosen for the window's picture and its footprints, as
// the command names it.
struct TPictureNumbering {
    std::string Order = "rows";
    std::int64_t First = 1;
    bool operator==(const TPictureNumbering&) const = default;
};

// The rows that a listing's pads make; none where they make no whole rows.
std::optional<TPictureRows> FindPictureRows(std::span<const TListingPad> Pads);

// What a numbering gives the pads of a listing.
struct TNumberedPads {
    // The first pad of the order.
    std::size_t Pin1 = 0;
    // The number of pad Index, in the listing's order.
    std::function<std::string(std::size_t)> Number;
    // The order in words, as "numbered by rows".
    std::string Words;
};

// Numbers the pads as Numbering says; throws std::runtime_error, with the
// message that says why, where the order cannot number them.
TNumberedPads NumberPicturePads(std::span<const TListingPad> Pads, const std::optional<TPictureRows>& Rows,
                                const TPictureNumbering& Numbering);
