/*
 * Checks how ReadArrayParameters turns the texts of the fields into numbers: for the default
 * texts, for one distinct text per field, and for a decimal too large for a double. The last test
 * walks ParameterFields, so the kind listed there decides which outcome is expected.
 */
#include "ArrayParameters.h"
#include "ArithmeticErrors.h"
#include "ParameterFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadArrayParametersTest, TheDefaultTexts)
{
    const TArrayParameters P = ReadArrayParameters(DefaultParameterTexts());
    EXPECT_EQ(P.Angle, 0.0);
    EXPECT_EQ(P.XOffset, 0.0);
    EXPECT_EQ(P.YOffset, 0.0);
    EXPECT_EQ(P.Columns, 1);
    EXPECT_EQ(P.Rows, 1);
    EXPECT_EQ(P.PinSpacing, 100.0);
    EXPECT_EQ(P.RowSpacing, 100.0);
    EXPECT_EQ(P.PadSize, 62);
    EXPECT_EQ(P.HoleSize, 42);
}

TEST(ReadArrayParametersTest, EachFieldWithItsReader)
{
    // The texts follow the member order of TArrayParameterTexts, which starts with the angle,
    // unlike ParameterFields. Whole numbers drop their fraction ("2.9" gives 2), and "$2A" is
    // hexadecimal for 42.
    const TArrayParameters P =
        ReadArrayParameters({"45.5", "-0.25", "1e3", "2.9", "-3", "2.54", "75 ", "62.5", "$2A"});
    EXPECT_EQ(P.Angle, 45.5);
    EXPECT_EQ(P.XOffset, -0.25);
    EXPECT_EQ(P.YOffset, 1000.0);
    EXPECT_EQ(P.Columns, 2);
    EXPECT_EQ(P.Rows, -3);
    EXPECT_EQ(P.PinSpacing, 2.54);
    EXPECT_EQ(P.RowSpacing, 75.0);
    EXPECT_EQ(P.PadSize, 62);
    EXPECT_EQ(P.HoleSize, 42);
}

// Each field that its kind reads as a decimal overflows; a whole number's
// reader stops at the "e" instead.
TEST(ReadArrayParametersTest, OverflowInAnyDecimalField)
{
    int Decimals = 0;
    for (const TParameterField& Field : ParameterFields) {
        SCOPED_TRACE(Field.OptionName);
        TArrayParameterTexts Texts = DefaultParameterTexts();
        Texts.*Field.Text = "1e400";
        if (Field.Kind == TFieldKind::Thousandths || Field.Kind == TFieldKind::Degrees) {
            ++Decimals;
            EXPECT_THROW(ReadArrayParameters(Texts), EOverflow);
        } else {
            EXPECT_NO_THROW(ReadArrayParameters(Texts));
        }
    }
    // Keeps the loop from passing with too few decimal fields: two offsets, two spacings and the
    // angle.
    EXPECT_EQ(Decimals, 5);
}

} // namespace
