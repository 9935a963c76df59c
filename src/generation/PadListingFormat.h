#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view PadListingHeader = "PCB FILE 4";
inline constexpr std::string_view PadListingTrailer = "ENDPCB";
inline constexpr std::string_view PadRecordOpening = "FP";
inline constexpr std::string_view PadRecordClosing = "0";

// The three lines of one pad record: "FP", the pad line, "0". Create does
// not call it for each pad: the generator writes the same record straight
// into the listing's buffer (TPadRecord::Add, which this is built on), and
// FormatPadRecordTest.IsTheRecordThatTheGeneratorWrites holds the two equal.
std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize, std::int32_t HoleSize);
