#pragma once

#include "ListingReader.h"
#include "NumberingOrder.h"
#include "PadNumbering.h"
#include "PictureLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window's picture shows of a listing's text, as the pane holds
// it: its pads, or why there are none to show.
struct TListingPicture {
    enum class TState {
        NoPads,     // no pad record: an empty text, "Memo1", a listing of no pads
        Unreadable, // a listing that does not read: Message says where and why
        Pads,
    };
    TState State = TState::NoPads;
    std::string Message;

    std::vector<TPicturePad> Pads;
    std::optional<TPictureRows> Rows;
    std::optional<double> RowAngleFromX;
    std::optional<TPadSizes> Sizes;
    // The pads' numbers; none where the numbering cannot number these pads,
    // and NumberingMessage says why. Pin 1, the first pad of its order, is
    // marked.
    std::optional<TPadNumbering> Numbering;
    std::string NumberingMessage;
    // The array in words, for screen readers: "16 pads in 2 rows of 8; pad 1
    // at 0, 0; numbered around, counter-clockwise".
    std::string Description;

    // The picture's subject, which refers to this.
    TPictureSubject Subject() const;
};

// Reads a listing's LineCount lines, given by LineAt, into its pads, each
// handed to Take with its index in the listing's order, as
// ReadListingPadsInto reads them, and returns how many there are; throws
// EListingReadError as that does.
using TListingPadsReader = std::function<std::size_t(std::size_t LineCount, const TListingLineAt& LineAt,
                                                     const TIndexedPadTaker& Take)>;

// Reads Text (lines ending in '\n', as the pane gives them) strictly, as
// Save reads it for a footprint, finds its rows and numbers its pads in
// Order from FirstNumber, as its footprint is numbered. Never throws for what
// the text holds. ReadPads reads the pads (a reader that shares a large
// listing among threads); without one, they are read in order.
TListingPicture ReadListingPicture(std::string_view Text, TNumberingOrder Order, std::int64_t FirstNumber,
                                   const TListingPadsReader& ReadPads = {});
