#include "PadListingFormat.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cstddef>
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

// Create writes each record straight into the listing's buffer; the records
// are those that FormatPadRecord gives for the pads' centres.
TEST(FormatPadRecordTest, IsTheRecordThatTheGeneratorWrites)
{
    const TArrayParameters Parameters{.Angle = 33.3,
                                      .XOffset = -12.3456,
                                      .YOffset = 7.0025,
                                      .Columns = 4,
                                      .Rows = 3,
                                      .PinSpacing = 100.5,
                                      .RowSpacing = 150.25,
                                      .PadSize = 70,
                                      .HoleSize = 35};
    const TOutcome Listing = Whole(Parameters);
    ASSERT_EQ(Listing.Lines.size(), 2 + 3 * 12U);
    for (std::size_t Pad = 0; Pad < 12; ++Pad) {
        const std::string& PadLine = Listing.Lines[2 + 3 * Pad];
        const std::size_t Space = PadLine.find(' ');
        const double X = std::stod(PadLine.substr(0, Space));
        const double Y = std::stod(PadLine.substr(Space + 1, PadLine.find(' ', Space + 1) - Space - 1));
        const auto Record = FormatPadRecord(X, Y, 70, 35);
        EXPECT_EQ(Listing.Lines[1 + 3 * Pad], Record[0]);
        EXPECT_EQ(PadLine, Record[1]);
        EXPECT_EQ(Listing.Lines[3 + 3 * Pad], Record[2]);
    }
}

} // namespace
