#include "ParameterFields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

struct TFieldRow {
    std::string TArrayParameterTexts::*Text;
    const char* OptionName;
    const char* DefaultText;
    TFieldKind Kind;
};

// Each field holds its own text of the array under its own option, in the
// window's order, and starts with the text of the array made when nothing
// is changed: one pad of 62 with a hole of 42 at the origin.
TEST(ParameterFieldsTest, EachFieldsTextOptionDefaultAndKind)
{
    const TFieldRow Expected[] = {
        {&TArrayParameterTexts::XOffset, "x-offset", "0", TFieldKind::Thousandths},
        {&TArrayParameterTexts::YOffset, "y-offset", "0", TFieldKind::Thousandths},
        {&TArrayParameterTexts::Angle, "angle", "0", TFieldKind::Degrees},
        {&TArrayParameterTexts::Columns, "columns", "1", TFieldKind::Count},
        {&TArrayParameterTexts::Rows, "rows", "1", TFieldKind::Count},
        {&TArrayParameterTexts::PinSpacing, "pin-spacing", "100", TFieldKind::Thousandths},
        {&TArrayParameterTexts::RowSpacing, "row-spacing", "100", TFieldKind::Thousandths},
        {&TArrayParameterTexts::PadSize, "pad-size", "62", TFieldKind::WholeThousandths},
        {&TArrayParameterTexts::HoleSize, "hole-size", "42", TFieldKind::WholeThousandths},
    };
    ASSERT_EQ(std::size(ParameterFields), std::size(Expected));
    for (std::size_t Index = 0; Index < std::size(Expected); ++Index) {
        SCOPED_TRACE(Expected[Index].OptionName);
        const TParameterField& Field = ParameterFields[Index];
        EXPECT_TRUE(Field.Text == Expected[Index].Text);
        EXPECT_STREQ(Field.OptionName, Expected[Index].OptionName);
        EXPECT_STREQ(Field.DefaultText, Expected[Index].DefaultText);
        EXPECT_EQ(Field.Kind, Expected[Index].Kind);
    }
}

TEST(ParameterFieldsTest, DefaultTextsFillEveryText)
{
    const TArrayParameterTexts Texts = DefaultParameterTexts();
    EXPECT_EQ(Texts.XOffset, "0");
    EXPECT_EQ(Texts.YOffset, "0");
    EXPECT_EQ(Texts.Angle, "0");
    EXPECT_EQ(Texts.Columns, "1");
    EXPECT_EQ(Texts.Rows, "1");
    EXPECT_EQ(Texts.PinSpacing, "100");
    EXPECT_EQ(Texts.RowSpacing, "100");
    EXPECT_EQ(Texts.PadSize, "62");
    EXPECT_EQ(Texts.HoleSize, "42");
}

} // namespace
