#pragma once

#include "FootprintPads.h"

#include <cstddef>
#include <optional>
#include <span>

// How the pads of an array fall into rows in the listing's order: Rows rows
// of Columns pads each, row by row. No pads make no rows.
struct TPadRows {
    std::size_t Columns = 0; // pads in each row
    std::size_t Rows = 0;
    bool operator==(const TPadRows&) const = default;
};

// The rows that the pads make, as a listing the tool wrote runs: the first
// row ends where the step from one pad to the next changes, and every row
// then holds as many pads with the same steps, each row one same step on
// from the last. Steps count as the same within the listing's rounding of
// the offsets to whole thousandths. A single line of pads is one row. None
// where the pads do not make whole rows.
std::optional<TPadRows> FindPadRows(std::span<const TNanometrePad> Pads);

// Rows of Columns pads each, as the user says they are; none where the
// pads are not a whole number of such rows.
std::optional<TPadRows> PadRowsOf(std::size_t PadCount, std::size_t Columns);
