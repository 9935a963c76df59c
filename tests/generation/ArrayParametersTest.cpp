#include "ArrayParameters.h"
#include "ArithmeticErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadArrayParametersTest, TheDefaultTexts)
{
    const TArrayParameters P = ReadArrayParameters({"0", "0", "0", "1", "1", "100", "100", "62", "42"});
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

TEST(ReadArrayParametersTest, OverflowInAnyDecimalField)
{
    for (int Field = 0; Field < 5; ++Field) {
        TArrayParameterTexts Texts{"0", "0", "0", "1", "1", "100", "100", "62", "42"};
        std::string* const Decimals[] = {&Texts.Angle, &Texts.XOffset, &Texts.YOffset, &Texts.PinSpacing,
                                         &Texts.RowSpacing};
        *Decimals[Field] = "1e400";
        SCOPED_TRACE(Field);
        EXPECT_THROW(ReadArrayParameters(Texts), EOverflow);
    }
}

} // namespace
