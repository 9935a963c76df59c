#pragma once

#include "FieldKind.h"

#include <string>
#include <string_view>
#include <vector>

// The tooltip of a field of Kind holding Text (its 8-bit form, as Create
// reads it): what Create takes from the field, through the same reader.
//
// The first line gives the value in the field's unit, "reads as 254
// thousandths of an inch (6.4516 mm)", or, where reading fails, the error
// that stops Create. The lines after it say in plain words where the text
// reads as something other than it looks: the reading stopped early (and
// what that drops), a hexadecimal number, an empty field, a number rounded
// or capped to what the field holds. The angle's tooltip ends with which
// way the rows run: the rule, and the direction of a row at the angle read,
// from +X (RowAngleFromX).
//
// The numbers are exact and the same on every machine. A decimal value is
// written with the shortest digits that read back as the very double that
// Create uses (std::to_chars), a whole value with all its digits. Both are
// in fixed notation from 1E-4 up to below 1E15 and as "dE[-]n" beyond (as in
// the listing, e.g. "2.5E20"), with a point as the decimal separator. The
// millimetres are those digits times 0.0254, multiplied out digit by digit,
// so never rounded.
std::string FieldReadingTip(TFieldKind Kind, std::string_view Text);

// The same reading in its parts: the tooltip's first line, and the lines
// after it, without the angle's directions. A text with notes reads as
// something other than it looks, or stops Create with an error.
struct TFieldReading {
    std::string Value;
    std::vector<std::string> Notes;
};
TFieldReading ReadFieldText(TFieldKind Kind, std::string_view Text);
