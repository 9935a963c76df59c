#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The nine numbers that describe one pad array, in the order they are read.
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

// Reads a decimal number. Never rejects text: invalid text yields the digits
// read before the stop, as a whole number. Throws EOverflow when the value is
// beyond the range of a double.
double ReadDecimal(std::string_view Text);

// Reads a whole number, decimal or hexadecimal ("$1F", "x1F", "0x1F").
// Never rejects text and never throws; out-of-range values saturate.
std::int32_t ReadInteger(std::string_view Text);

// Reads the nine texts in field order. Throws EOverflow from the first decimal
// field that overflows.
TArrayParameters ReadArrayParameters(const TArrayParameterTexts& Texts);
