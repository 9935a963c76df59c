#include "PictureNumbering.h"

#include <stdexcept>

std::optional<TPictureRows> FindPictureRows(std::span<const TListingPad> /*Pads*/)
{
    return std::nullopt;
}

TNumberedPads NumberPicturePads(std::span<const TListingPad> /*Pads*/, const std::optional<TPictureRows>& /*Rows*/,
                                const TPictureNumbering& Numbering)
{
    if (Numbering.Order != "rows") throw std::runtime_error("only the listing's order is known");
    const std::int64_t First = Numbering.First;
    return {0, [First](std::size_t Pad) { return std::to_string(First + static_cast<std::int64_t>(Pad)); },
            "numbered by rows"};
}
