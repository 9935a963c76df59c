#include "ArrayParameters.h"

TArrayParameters ReadArrayParameters(const TArrayParameterTexts& Texts)
{
    // Designated initialisers run in declaration order, which is the order
    // in which the fields are read (and the first overflow stops the reading).
    return TArrayParameters{
        .Angle = ReadDecimal(Texts.Angle),
        .XOffset = ReadDecimal(Texts.XOffset),
        .YOffset = ReadDecimal(Texts.YOffset),
        .Columns = ReadInteger(Texts.Columns),
        .Rows = ReadInteger(Texts.Rows),
        .PinSpacing = ReadDecimal(Texts.PinSpacing),
        .RowSpacing = ReadDecimal(Texts.RowSpacing),
        .PadSize = ReadInteger(Texts.PadSize),
        .HoleSize = ReadInteger(Texts.HoleSize),
    };
}
