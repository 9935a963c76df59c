#include "ParameterFields.h"

#include <gtest/gtest.h>

namespace {

// Unchanged, the fields make one pad of 62 with a hole of 42 at the origin.
TEST(ParameterFieldsTest, DefaultTextsReadAsOnePadAtTheOrigin)
{
    const TArrayParameters Array = ReadArrayParameters(DefaultParameterTexts());
    EXPECT_EQ(Array.Angle, 0.0);
    EXPECT_EQ(Array.XOffset, 0.0);
    EXPECT_EQ(Array.YOffset, 0.0);
    EXPECT_EQ(Array.Columns, 1);
    EXPECT_EQ(Array.Rows, 1);
    EXPECT_EQ(Array.PinSpacing, 100.0);
    EXPECT_EQ(Array.RowSpacing, 100.0);
    EXPECT_EQ(Array.PadSize, 62);
    EXPECT_EQ(Array.HoleSize, 42);
}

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
