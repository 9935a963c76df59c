#pragma once

#include "NumberReading.h" // ReadDecimal, ReadInteger

#include <cstdint>
#include <string>

// The nine numbers that describe one pad array, in the order they are read:
// the record's order, which code that lists the nine follows.
struct TArrayParameters {
    double Angle;         // degrees
    double XOffset;       // thousandths: centre of the first pad
    double YOffset;       // thousandths
    std::int32_t Columns; // pads in each row
    std::int32_t Rows;
    double PinSpacing;    // thousandths between neighbouring pads of a row
    double RowSpacing;    // thousandths between neighbouring rows
    std::int32_t PadSize; // thousandths
    std::int32_t HoleSize;
};

// The same nine values as the user typed them (8-bit text).
struct TArrayParameterTexts {
    std::string Angle;
    std::string XOffset;
    std::string YOffset;
    std::string Columns;
    std::string Rows;
    std::string PinSpacing;
    std::string RowSpacing;
    std::string PadSize;
    std::string HoleSize;
};

// Reads the nine texts in the record's order, Angle first (not the window's,
// which puts X and Y first). Throws EOverflow from the first decimal field
// that overflows in that order.
TArrayParameters ReadArrayParameters(const TArrayParameterTexts& Texts);
