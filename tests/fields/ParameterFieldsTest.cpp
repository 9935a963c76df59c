#include "ParameterFields.h"

#include <gtest/gtest.h>

namespace {

// A value given under an option reaches the parameter of the same name, and
// only it: a text for --pin-spacing filling the row spacing would make
// another array without any error.
TEST(ParameterFieldsTest, EachOptionFillsTheParameterOfItsName)
{
    TArrayParameterTexts Texts;
    for (const TParameterField& Field : ParameterFields) Texts.*Field.Text = Field.OptionName;
    EXPECT_EQ(Texts.Angle, "angle");
    EXPECT_EQ(Texts.XOffset, "x-offset");
    EXPECT_EQ(Texts.YOffset, "y-offset");
    EXPECT_EQ(Texts.Columns, "columns");
    EXPECT_EQ(Texts.Rows, "rows");
    EXPECT_EQ(Texts.PinSpacing, "pin-spacing");
    EXPECT_EQ(Texts.RowSpacing, "row-spacing");
    EXPECT_EQ(Texts.PadSize, "pad-size");
    EXPECT_EQ(Texts.HoleSize, "hole-size");
}

} // namespace
