#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view PadListingHeader = "PCB FILE 4";
inline constexpr std::string_view PadListingTrailer = "ENDPCB";
inline constexpr std::string_view PadRecordOpening = "FP";
inline constexpr std::string_view PadRecordClosing = "0";

// General format with at most 15 significant digits; the decimal separator is
// always the point. Fixed notation for 1E-4 <= |Value| < 1E15, else "dE[-]n".
std::string FormatDecimal(double Value);

// The three lines of one pad record: "FP", the pad line, "0".
std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize,
                                           std::int32_t HoleSize);

// Longest text FormatDecimal can produce, e.g. "-1.23456789012345E-308".
inline constexpr std::size_t MaxDecimalLength = 24;
// Longest pad line: two decimals, four integers of up to 11 characters and
// the separators and constants between them.
inline constexpr std::size_t MaxPadLineLength = 2 * MaxDecimalLength + 4 * 11 + 16;

// Writes FormatDecimal(Value) at Out (room for MaxDecimalLength characters)
// and returns the end.
char* WriteDecimal(char* Out, double Value);

// Writes the pad line at Out (room for MaxPadLineLength characters) and
// returns the end.
char* WritePadLine(char* Out, double X, double Y, std::int32_t PadSize, std::int32_t HoleSize);

// Writes the part of the pad line after the centre, " 62 62 1 42 1 13" (room
// for MaxPadSizesLength characters), and returns the end. It is the same for
// every pad of an array.
char* WritePadSizes(char* Out, std::int32_t PadSize, std::int32_t HoleSize);
inline constexpr std::size_t MaxPadSizesLength = 3 * 11 + 11;
