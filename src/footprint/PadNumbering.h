#pragma once

#include "FootprintPads.h"
#include "NumberingOrder.h"
#include "PadRows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The number that each pad of a footprint carries in one order, worked out
// from the pads' places: their rows as FindPadRows finds them, or rows of
// Columns pads where those are given. Pin 1 is the first pad of the order,
// whatever number it carries. Nothing is held per pad, so that a million
// pads cost no more than their places.
class TPadNumbering {
public:
    // Throws ENumberingError where the order cannot number the pads: where
    // Columns pads a row do not divide the pads; any order but Rows for pads
    // that make no whole rows; Around for more than two lines of pads. For
    // Around the lines are the rows where there are two, else the columns
    // where there are two, else the one line; they run counter-clockwise seen
    // from the top (Y pointing down), so where the first line, run from its
    // first pad, would go clockwise, pin 1 is the first pad of the other.
    TPadNumbering(std::span<const TNanometrePad> Pads, TNumberingOrder Order, std::int64_t FirstNumber = 1,
                  std::optional<std::size_t> Columns = std::nullopt);

    TNumberingOrder Order() const { return Order_; }
    std::size_t Count() const { return Count_; }

    // The rows, none where the pads make no whole rows (the order is then
    // Rows).
    const std::optional<TPadRows>& Rows() const { return Rows_; }

    // Where the pad of this index in the listing's order comes in the
    // numbering order: 0 for pin 1.
    std::size_t Place(std::size_t Index) const;

    // The index in the listing's order of pin 1; 0 for no pads.
    std::size_t PinOne() const { return PinOne_; }

    // The number the pad of this index carries: "1", "16", "A1", "AA12".
    std::string Text(std::size_t Index) const;
    // The same written at Out, which has room for NumberTextRoom characters;
    // returns the end of what it wrote. Letters and digits only, which no
    // footprint format quotes.
    static constexpr std::size_t NumberTextRoom = 48;
    char* WriteText(std::size_t Index, char* Out) const;

    // For Around: whether the two lines are the columns (rows of two pads)
    // rather than the rows.
    bool LinesAreColumns() const { return LinesAreColumns_; }

private:
    std::size_t AroundPlace(std::size_t Line, std::size_t Along) const;

    TNumberingOrder Order_;
    std::int64_t FirstNumber_;
    std::size_t Count_;
    std::optional<TPadRows> Rows_;
    bool LinesAreColumns_ = false;
    bool OtherLineFirst_ = false; // Around: pin 1 begins the second line
    std::size_t PinOne_ = 0;
};

// Every pad's number in the listing's order.
std::vector<std::string> PadNumberTexts(const TPadNumbering& Numbering);

// The letters of a grid's row from 0: "A" ... "Y", then "AA", "AB" ...,
// without I, O, Q, S, X and Z.
std::string GridRowLetters(std::size_t Row);
