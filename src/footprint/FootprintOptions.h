#pragma once

#include "NumberingOrder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The first number of a numbering goes up to this: nine digits.
inline constexpr std::int64_t MostFirstNumber = 999'999'999;

// What the user chooses of a footprint beyond its pads.
struct TFootprintOptions {
    TNumberingOrder Numbering = TNumberingOrder::Rows;
    std::int64_t FirstNumber = 1;
    // The pads that a row holds, where they are known; none: found from the
    // pads.
    std::optional<std::size_t> Columns;
    // Keep the listing's coordinates, rather than put pin 1 at the origin.
    bool ListingOrigin = false;
    // The 3D model that a KiCad footprint names; none where empty.
    std::string ModelPath;
};
