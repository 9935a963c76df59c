#pragma once

#include "DecimalFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view PadListingHeader = "PCB FILE 4";
inline constexpr std::string_view PadListingTrailer = "ENDPCB";
inline constexpr std::string_view PadRecordOpening = "FP";
inline constexpr std::string_view PadRecordClosing = "0";

// The three lines of one pad record: "FP", the pad line, "0".
std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize, std::int32_t HoleSize);

// Longest pad line: two decimals, four integers of up to 11 characters and
// the separators and constants between them.
inline constexpr std::size_t MaxPadLineLength = 2 * MaxDecimalLength + std::size_t{4} * 11 + 16;

// Writes the pad line at Out (room for MaxPadLineLength characters) and
// returns the end.
char* WritePadLine(char* Out, double X, double Y, std::int32_t PadSize, std::int32_t HoleSize);

// Writes the part of the pad line after the centre, " 62 62 1 42 1 13" (room
// for MaxPadSizesLength characters), and returns the end. It is the same for
// every pad of an array.
char* WritePadSizes(char* Out, std::int32_t PadSize, std::int32_t HoleSize);
inline constexpr std::size_t MaxPadSizesLength = 3 * 11 + 11;
