#pragma once

#include "ArrayParameters.h"
#include "FieldKind.h"

#include <array>
#include <cstddef>
#include <string>

// One of the nine parameter fields, as the window shows it and the command
// takes it as an option.
struct TParameterField {
    std::string TArrayParameterTexts::*Text; // the text of the array it holds
    const char* OptionName;                  // the command's option, without its "--"
    const char* Label;                       // the window's label beside it
    const char* DefaultText;                 // what it holds before anything is typed
    TFieldKind Kind;                         // how Create reads it
    const char* Meaning;                     // what the value is, in the command's help
    std::size_t Place; // the window's field from the top (0: Edit1), the order of the command's options
};

// The nine fields in the order of the array's record (TArrayParameters),
// Angle first. The default texts make the array made when the user changes
// nothing, in the window and in the command alike.
inline constexpr TParameterField ParameterFields[] = {
    {&TArrayParameterTexts::Angle, "angle", "Angle in degrees", "0", TFieldKind::Degrees,
     "turn of the array from +Y towards +X", 2},
    {&TArrayParameterTexts::XOffset, "x-offset", "X Offset in 1/1000s", "0", TFieldKind::Thousandths,
     "X of the first pad's centre", 0},
    {&TArrayParameterTexts::YOffset, "y-offset", "Y Offset in 1/1000s", "0", TFieldKind::Thousandths,
     "Y of the first pad's centre", 1},
    {&TArrayParameterTexts::Columns, "columns", "Number of columns", "1", TFieldKind::Count,
     "number of pads in each row", 3},
    {&TArrayParameterTexts::Rows, "rows", "Number of rows", "1", TFieldKind::Count, "number of rows", 4},
    {&TArrayParameterTexts::PinSpacing, "pin-spacing", "Pin Spacing in 1/1000s", "100",
     TFieldKind::Thousandths, "between the pads of a row", 5},
    {&TArrayParameterTexts::RowSpacing, "row-spacing", "Row Spacing in 1/1000s", "100",
     TFieldKind::Thousandths, "between the rows", 6},
    {&TArrayParameterTexts::PadSize, "pad-size", "Pad size 1/1000s", "62", TFieldKind::WholeThousandths,
     "pad diameter", 7},
    {&TArrayParameterTexts::HoleSize, "hole-size", "Hole size 1/1000s", "42", TFieldKind::WholeThousandths,
     "hole diameter", 8},
};

inline constexpr std::size_t ParameterCount = std::size(ParameterFields);

// The fields as the window shows them, top to bottom; the command lists its
// options in the same order.
inline constexpr std::array<const TParameterField*, ParameterCount> FieldsFromTop = [] {
    std::array<const TParameterField*, ParameterCount> Order{};
    for (const TParameterField& Field : ParameterFields) {
        if (Field.Place >= ParameterCount || Order[Field.Place] != nullptr) throw "two fields at one place";
        Order[Field.Place] = &Field;
    }
    return Order;
}();

// All nine default texts, as ReadArrayParameters takes them.
inline TArrayParameterTexts DefaultParameterTexts()
{
    TArrayParameterTexts Texts;
    for (const TParameterField& Field : ParameterFields) Texts.*Field.Text = Field.DefaultText;
    return Texts;
}
