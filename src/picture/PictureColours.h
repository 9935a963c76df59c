#pragma once

// The colours of an array's picture, the same in the command's SVG and in
// the window, as "#rrggbb".
inline constexpr const char* CopperColour = "#c87533";
inline constexpr const char* FirstPadColour = "#d62728";
inline constexpr const char* HoleColour = "#ffffff";
inline constexpr const char* HoleEdgeColour = "#505050";
inline constexpr const char* ArrowColour = "#1f4e9c";
inline constexpr const char* BoxColour = "#808080";
inline constexpr const char* TextColour = "#202020";
inline constexpr const char* BackgroundColour = "#ffffff";
