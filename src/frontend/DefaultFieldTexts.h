#pragma once

#include "ArrayParameters.h"

// The texts that the nine parameter fields hold before anything is typed:
// the array made when the user changes nothing, in the window and in the
// command alike.
namespace DefaultFieldTexts {

inline constexpr const char* XOffset = "0";
inline constexpr const char* YOffset = "0";
inline constexpr const char* Angle = "0";
inline constexpr const char* Columns = "1";
inline constexpr const char* Rows = "1";
inline constexpr const char* PinSpacing = "100";
inline constexpr const char* RowSpacing = "100";
inline constexpr const char* PadSize = "62";
inline constexpr const char* HoleSize = "42";

// All nine, as ReadArrayParameters takes them.
inline TArrayParameterTexts All()
{
    return {.Angle = Angle,
            .XOffset = XOffset,
            .YOffset = YOffset,
            .Columns = Columns,
            .Rows = Rows,
            .PinSpacing = PinSpacing,
            .RowSpacing = RowSpacing,
            .PadSize = PadSize,
            .HoleSize = HoleSize};
}

} // namespace DefaultFieldTexts
