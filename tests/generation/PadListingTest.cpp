/*
 * Covers the basic promises of a listing: lines come back by index in the order they were added,
 * and Text joins them with a newline after each, the last included.
 */
#include "PadListing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PadListingTest, KeepsLinesInOrder)
{
    TPadListing Listing;
    EXPECT_EQ(Listing.Count(), 0u);
    EXPECT_EQ(Listing.Text(), "");
    Listing.Add("PCB FILE 4");
    Listing.Add("");
    Listing.Add("x y");
    ASSERT_EQ(Listing.Count(), 3u);
    EXPECT_EQ(Listing[0], "PCB FILE 4");
    EXPECT_EQ(Listing[1], "");
    EXPECT_EQ(Listing[2], "x y");
    EXPECT_EQ(Listing.Text(), "PCB FILE 4\n\nx y\n");
    Listing.Clear();
    EXPECT_EQ(Listing.Count(), 0u);
    EXPECT_EQ(Listing.Text(), "");
    Listing.Add("again");
    EXPECT_EQ(Listing[0], "again");
}

TEST(PadListingTest, IndexesAcrossLineGroups)
{
    TPadListing Listing;
    // Fills three groups of 65536 lines and puts 7 in a fourth; the indexes below sit on both
    // sides of the group boundaries.
    constexpr std::size_t Lines = 3 * 65536 + 7;
    for (std::size_t I = 0; I < Lines; ++I) Listing.Add(std::to_string(I));
    ASSERT_EQ(Listing.Count(), Lines);
    for (std::size_t I : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                          std::size_t{131071}, std::size_t{131072}, Lines - 1}) {
        EXPECT_EQ(Listing[I], std::to_string(I));
    }
}

TEST(PadListingTest, KeepsBytesAsTheyAre)
{
    TPadListing Listing;
    // The explicit length 4 keeps the bytes after the embedded zero.
    const std::string Bytes("a\0\xff\r", 4);
    Listing.Add(Bytes);
    EXPECT_EQ(Listing[0], Bytes);
}

} // namespace
