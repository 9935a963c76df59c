/*
 * Checks the record writer that puts a pad's three lines into a listing through a TWriter. The
 * sizes are fixed when the record is built and only the coordinates change from one Add to the
 * next. The tests also hold the record's two length figures, MaxLength and Length, against the
 * text really written.
 */
#include "PadRecord.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

TEST(PadRecordTest, AddsThreeLinesPerPadAfterTheListingsLines)
{
    TPadListing Listing;
    Listing.Add("PCB FILE 4");
    TPadListing::TWriter Writer(Listing);
    const TPadRecord Record(62, 42);
    Record.Add(Writer, 100, -71.5);
    Record.Add(Writer, 0.1, -0.0);
    // The writer is still open here: each Add leaves the listing's text and line index complete.
    EXPECT_EQ(Listing.Text(), "PCB FILE 4\nFP\n100 -71.5 62 62 1 42 1 13\n0\nFP\n0.1 0 62 62 1 42 1 13\n0\n");
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"PCB FILE 4", "FP", "100 -71.5 62 62 1 42 1 13", "0",
                                                        "FP", "0.1 0 62 62 1 42 1 13", "0"}));
}

TEST(PadRecordTest, TheLongestRecordFitsItsRoom)
{
    TPadListing Listing;
    TPadListing::TWriter Writer(Listing);
    const TPadRecord Record(Int32Min, Int32Min);
    // These two values print as 21 and 22 characters, and each size as 11, which makes a record of
    // 93 bytes.
    Record.Add(Writer, -std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min());
    const std::string Expected =
        "FP\n-1.79769313486232E308 -4.94065645841247E-324 -2147483648 -2147483648 1 -2147483648 1 13\n0\n";
    EXPECT_EQ(Listing.Text(), Expected);
    EXPECT_LE(Expected.size(), TPadRecord::MaxLength);
}

TEST(PadRecordTest, LengthCountsEveryCharacterOfTheRecord)
{
    struct TCase {
        double X, Y;
        std::int32_t PadSize, HoleSize;
        std::size_t XLength, YLength;
    };
    // XLength and YLength are the printed lengths: -12.5 takes 5 characters and 1e-5, printed as
    // 1E-5, takes 4. The second case gives 30 bytes in all: 3 for "FP\n", 25 for the pad line and
    // its newline, 2 for "0\n".
    const TCase Cases[] = {
        {0, 0, 62, 42, 1, 1},
        {-12.5, 300, -5, 0, 5, 3},
        {-std::numeric_limits<double>::max(), 1e-5, Int32Min, 2147483647, 21, 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.X);
        TPadListing Listing;
        TPadListing::TWriter Writer(Listing);
        const TPadRecord Record(Case.PadSize, Case.HoleSize);
        Record.Add(Writer, Case.X, Case.Y);
        EXPECT_EQ(Record.Length(Case.XLength, Case.YLength), Listing.Text().size());
    }
}

} // namespace
