#include "PadPlacement.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The first field of the last pad line.
std::string LastX(const TPadListing& Listing)
{
    const std::string_view Line = Listing[Listing.Count() - 3];
    return std::string(Line.substr(0, Line.find(' ')));
}

TEST(PadPlacementLargeArrayTest, HugeRowTermsRoundTiesToEven)
{
    // At Angle 0 the row term is exactly round(i x RowSpacing). The last row
    // index times the spacing is a tie N + 1/2 near 2^61 or 2^62, and the X
    // offset takes away the power of two, so that the rounded term shows.
    struct TCase {
        const char* Name;
        double XOffset;
        std::int32_t Rows;
        double RowSpacing;
        const char* X;
    };
    const TCase Cases[] = {
        // 4095 x 563087425937409.5 = 2^61 - 2049.5: N = 2^61 - 2050 is even.
        {"tie below 2^61", -0x1p61, 4096, 563087425937409.5, "-2050"},
        {"negative tie below 2^61", 0x1p61, 4096, -563087425937409.5, "2050"},
        // 2359 x 1954932606370236.5 = 2^62 - 1/2, which goes to 2^62.
        {"tie at 2^62", -0x1p62, 2360, 1954932606370236.5, "0"},
        {"negative tie at 2^62", 0x1p62, 2360, -1954932606370236.5, "0"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPadListing Listing;
        GeneratePadListing(Array({.XOffset = Case.XOffset, .Rows = Case.Rows, .RowSpacing = Case.RowSpacing}),
                           Listing);
        ASSERT_EQ(Listing.Count(), 3u * static_cast<std::size_t>(Case.Rows) + 2);
        EXPECT_EQ(LastX(Listing), Case.X);
    }
}

TEST(PadPlacementLargeArrayTest, LinesAcrossManyGroupsMatchTheText)
{
    // 300 x 300 pads: 270,002 lines, five groups of 65536.
    TPadListing Listing;
    GeneratePadListing(Array({.Angle = 30, .XOffset = 0.5, .YOffset = -0.25, .Columns = 300, .Rows = 300}),
                       Listing);
    ASSERT_EQ(Listing.Count(), 270002u);
    std::string Joined;
    for (std::size_t I = 0; I < Listing.Count(); ++I) {
        Joined += Listing[I];
        Joined += '\n';
    }
    EXPECT_EQ(Joined, Listing.Text());
    EXPECT_EQ(Listing[1], "FP");
    EXPECT_EQ(Listing[2], "0.5 -0.25 62 62 1 42 1 13");
    EXPECT_EQ(Listing[3], "0");
    // Row 299, column 299: (14950 + 0.5) + 25894 and (25894 - 0.25) - 14950.
    EXPECT_EQ(Listing[269999], "40844.5 10943.75 62 62 1 42 1 13");
    EXPECT_EQ(Listing[270001], "ENDPCB");
}

} // namespace
