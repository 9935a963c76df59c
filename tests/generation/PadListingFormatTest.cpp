/*
 * Fixes the exact text of a pad record, both as three separate strings and as characters written
 * into a caller's buffer, where the returned length alone marks the end.
 */
#include "PadListingFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(FormatPadRecordTest, ThreeLines)
{
    const auto Record = FormatPadRecord(100, -71.5, 62, 42);
    EXPECT_EQ(Record[0], "FP");
    EXPECT_EQ(Record[1], "100 -71.5 62 62 1 42 1 13");
    EXPECT_EQ(Record[2], "0");
    EXPECT_EQ(FormatPadRecord(0, 0, -5, 42)[1], "0 0 -5 -5 1 42 1 13");
    // Negative zero loses its sign, and -2147483647 - 1 spells the smallest 32-bit integer.
    EXPECT_EQ(FormatPadRecord(0.1, -0.0, 0, -2147483647 - 1)[1], "0.1 0 0 0 1 -2147483648 1 13");
    EXPECT_EQ(FormatPadRecord(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min(),
                              -2147483647 - 1, -2147483647 - 1)[1],
              "-1.79769313486232E308 -4.94065645841247E-324 -2147483648 -2147483648 1 -2147483648 1 13");
}

TEST(PadListingFormatTest, PadLineAndSizesInPlace)
{
    char Text[MaxPadLineLength];
    EXPECT_EQ(std::string(Text, WritePadLine(Text, 100.5, -0.25, 62, 42)), "100.5 -0.25 62 62 1 42 1 13");
    // The sizes bring their own leading space, so they can directly follow a coordinate.
    EXPECT_EQ(std::string(Text, WritePadSizes(Text, -7, 0)), " -7 -7 1 0 1 13");
}

} // namespace
