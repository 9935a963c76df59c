/*
 * Checks how a listing owns and grows its text. Lines go in either through Add or through a
 * writer, which hands out raw room at the end of the text and is told afterwards where each line
 * ends. The tests compare Count, indexing and Text after copies, moves, clearing and growth, so
 * that the line index and the text are seen to agree.
 */
#include "PadListing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// A listing of Lines numbered lines, "line 0", "line 1", ...
TPadListing Numbered(std::size_t Lines)
{
    TPadListing Listing;
    for (std::size_t I = 0; I < Lines; ++I) Listing.Add("line " + std::to_string(I));
    return Listing;
}

void ExpectNumbered(const TPadListing& Listing, std::size_t Lines)
{
    ASSERT_EQ(Listing.Count(), Lines);
    // Looks at a sample only, as large listings come through here; a stride of 997 rarely meets
    // the last line, which is checked on its own below.
    for (std::size_t I = 0; I < Lines; I += 997) EXPECT_EQ(Listing[I], "line " + std::to_string(I));
    if (Lines > 0) {
        EXPECT_EQ(Listing[Lines - 1], "line " + std::to_string(Lines - 1));
    }
}

TEST(PadListingStorageTest, CopiesAndMovesKeepTheLines)
{
    constexpr std::size_t Lines = 70000; // two groups
    TPadListing Original = Numbered(Lines);

    TPadListing Copy(Original);
    // Both listings now get a different line at index 70000, which would show if they shared
    // storage.
    Original.Add("only in the original");
    ExpectNumbered(Copy, Lines);
    Copy.Add("only in the copy");
    EXPECT_EQ(Original[Lines], "only in the original");
    EXPECT_EQ(Copy[Lines], "only in the copy");

    TPadListing Assigned;
    Assigned.Add("replaced");
    Assigned = Copy;
    EXPECT_EQ(Assigned.Text(), Copy.Text());

    TPadListing Moved(std::move(Copy));
    EXPECT_EQ(Moved[Lines], "only in the copy");
    // A listing that was moved from is empty and can be filled again.
    EXPECT_EQ(Copy.Count(), 0u);
    EXPECT_EQ(Copy.Text(), "");
    Copy.Add("reused");
    EXPECT_EQ(Copy[0], "reused");
    EXPECT_EQ(Copy.Text(), "reused\n");

    Assigned = std::move(Moved);
    EXPECT_EQ(Assigned[Lines], "only in the copy");
    EXPECT_EQ(Moved.Count(), 0u);

    TPadListing Empty;
    TPadListing EmptyCopy(Empty);
    EXPECT_EQ(EmptyCopy.Count(), 0u);
    EXPECT_EQ(EmptyCopy.Text(), "");
}

TEST(PadListingStorageTest, LinesWrittenInPlace)
{
    TPadListing Listing;
    Listing.Add("first");
    {
        // Three lines written at once, then counted one by one.
        TPadListing::TWriter Writer(Listing);
        char* const Begin = Writer.Room(64);
        std::memcpy(Begin, "FP\n1 2\n0\n", 9);
        // EndLine takes the position of the line's newline: offsets 2, 6 and 8 in "FP\n1 2\n0\n".
        Writer.EndLine(Begin + 2);
        Writer.EndLine(Begin + 6);
        Writer.EndLine(Begin + 8);
        // Room asked for but not used adds nothing.
        Writer.Room(1000);
    }
    Listing.Add("last");
    ASSERT_EQ(Listing.Count(), 5u);
    EXPECT_EQ(Listing[1], "FP");
    EXPECT_EQ(Listing[2], "1 2");
    EXPECT_EQ(Listing[3], "0");
    EXPECT_EQ(Listing.Text(), "first\nFP\n1 2\n0\nlast\n");
}

TEST(PadListingStorageTest, WrittenTextSurvivesMoreRoom)
{
    // A writer that does not know its lines yet writes on, asking for more
    // room as it goes, and ends the lines at the end.
    TPadListing Listing;
    TPadListing::TWriter Writer(Listing);
    for (int Piece = 0; Piece < 2000; ++Piece) {
        char* const Out = Writer.Room(8);
        std::memcpy(Out, "abcdefg\n", 8);
        Writer.Wrote(Out + 8);
    }
    // Room(0) gives the current end of the text, and the 16000 bytes before it are the pieces.
    // Taking it after the last request means no older pointer is relied on.
    char* const Begin = Writer.Room(0) - 2000 * 8;
    for (int Line = 1; Line <= 2000; ++Line) Writer.EndLine(Begin + 8 * Line - 1);
    ASSERT_EQ(Listing.Count(), 2000u);
    EXPECT_EQ(Listing[0], "abcdefg");
    EXPECT_EQ(Listing[1999], "abcdefg");
    EXPECT_EQ(Listing.Text(), [] {
        std::string Text;
        for (int I = 0; I < 2000; ++I) Text += "abcdefg\n";
        return Text;
    }());
}

TEST(PadListingStorageTest, GrowsPastItsReservationAndAfterClear)
{
    TPadListing Listing;
    // The 100,000 lines below go far beyond both figures, so a reservation is no limit.
    Listing.Reserve(10, 40);
    for (std::size_t I = 0; I < 100000; ++I) Listing.Add("line " + std::to_string(I));
    ExpectNumbered(Listing, 100000);
    Listing.Clear();
    EXPECT_EQ(Listing.Text(), "");
    Listing.Add("line 0");
    ExpectNumbered(Listing, 1);
}

} // namespace
