#include "TextLines.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

TEST(TextLinesTest, KeepsLinesInOrder)
{
    TTextLines Listing;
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

TEST(TextLinesTest, IndexesAcrossLineGroups)
{
    TTextLines Listing;
    constexpr std::size_t Lines = 3 * 65536 + 7;
    for (std::size_t I = 0; I < Lines; ++I) Listing.Add(std::to_string(I));
    ASSERT_EQ(Listing.Count(), Lines);
    for (std::size_t I : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
                          std::size_t{131071}, std::size_t{131072}, Lines - 1}) {
        EXPECT_EQ(Listing[I], std::to_string(I));
    }
}

TEST(TextLinesTest, KeepsBytesAsTheyAre)
{
    TTextLines Listing;
    const std::string Bytes("a\0\xff\r", 4);
    Listing.Add(Bytes);
    EXPECT_EQ(Listing[0], Bytes);
}

// A listing of Lines numbered lines, "line 0", "line 1", ...
TTextLines Numbered(std::size_t Lines)
{
    TTextLines Listing;
    for (std::size_t I = 0; I < Lines; ++I) Listing.Add("line " + std::to_string(I));
    return Listing;
}

void ExpectNumbered(const TTextLines& Listing, std::size_t Lines)
{
    ASSERT_EQ(Listing.Count(), Lines);
    for (std::size_t I = 0; I < Lines; I += 997) EXPECT_EQ(Listing[I], "line " + std::to_string(I));
    if (Lines > 0) {
        EXPECT_EQ(Listing[Lines - 1], "line " + std::to_string(Lines - 1));
    }
}

TEST(TextLinesTest, CopiesAndMovesKeepTheLines)
{
    constexpr std::size_t Lines = 70000; // two groups
    TTextLines Original = Numbered(Lines);

    TTextLines Copy(Original);
    Original.Add("only in the original");
    ExpectNumbered(Copy, Lines);
    Copy.Add("only in the copy");
    EXPECT_EQ(Original[Lines], "only in the original");
    EXPECT_EQ(Copy[Lines], "only in the copy");

    TTextLines Assigned;
    Assigned.Add("replaced");
    Assigned = Copy;
    EXPECT_EQ(Assigned.Text(), Copy.Text());

    TTextLines Moved(std::move(Copy));
    EXPECT_EQ(Moved[Lines], "only in the copy");
    EXPECT_EQ(Copy.Count(), 0u);
    EXPECT_EQ(Copy.Text(), "");
    Copy.Add("reused");
    EXPECT_EQ(Copy[0], "reused");
    EXPECT_EQ(Copy.Text(), "reused\n");

    Assigned = std::move(Moved);
    EXPECT_EQ(Assigned[Lines], "only in the copy");
    EXPECT_EQ(Moved.Count(), 0u);

    TTextLines Empty;
    TTextLines EmptyCopy(Empty);
    EXPECT_EQ(EmptyCopy.Count(), 0u);
    EXPECT_EQ(EmptyCopy.Text(), "");
}

TEST(TextLinesTest, LinesWrittenInPlace)
{
    TTextLines Listing;
    Listing.Add("first");
    {
        // Three lines written at once, then counted one by one.
        TTextLines::TWriter Writer(Listing);
        char* const Begin = Writer.Room(64);
        std::memcpy(Begin, "FP\n1 2\n0\n", 9);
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

TEST(TextLinesTest, GrowsPastItsReservationAndAfterClear)
{
    TTextLines Listing;
    Listing.Reserve(10, 40);
    for (std::size_t I = 0; I < 100000; ++I) Listing.Add("line " + std::to_string(I));
    ExpectNumbered(Listing, 100000);
    Listing.Clear();
    EXPECT_EQ(Listing.Text(), "");
    Listing.Add("line 0");
    ExpectNumbered(Listing, 1);
}

TEST(TextLinesTest, WriterCountsOnlyWholeLines)
{
    TTextLines Listing;
    Listing.Add("kept");
    {
        TTextLines::TWriter Writer(Listing);
        char* const Out = Writer.Room(16);
        std::memcpy(Out, "ab?cd", 5);
        // The writer puts the line's '\n' in place.
        EXPECT_EQ(Writer.EndLine(Out + 2), Out + 3);
        // "cd" is not ended as a line: it is not counted, and it goes with the writer.
        EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"kept", "ab"}));
        EXPECT_EQ(Listing.Text(), "kept\nab\n");
    }
    Listing.Add("next");
    EXPECT_EQ(Listing.Text(), "kept\nab\nnext\n");
}

TEST(TextLinesTest, WriterEmptiesTheListingAndWritesOnFromTheStart)
{
    // Past a group of lines, so that the line index starts over too.
    TTextLines Listing;
    TTextLines::TWriter Writer(Listing);
    for (int Line = 0; Line < 70000; ++Line) {
        char* const Out = Writer.Room(2);
        *Out = 'a';
        Writer.EndLine(Out + 1);
    }
    char* const Old = Writer.Room(16);
    std::memcpy(Old, "not ended", 9);

    Writer.Clear();
    EXPECT_EQ(Listing.Count(), 0u);
    EXPECT_EQ(Listing.Text(), "");
    // The room handed out before the listing was emptied is gone.
    EXPECT_THROW(Writer.EndLine(Old + 7), std::logic_error);

    // The lines start over at the start of the buffer; the text that was not
    // ended as a line is not kept.
    char* const Out = Writer.Room(4);
    EXPECT_EQ(Out, Listing.Text().data());
    std::memcpy(Out, "++", 2);
    Writer.EndLine(Out + 2);
    Writer.EndLine(Writer.Room(1));
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"++", ""}));
    EXPECT_EQ(Listing.Text(), "++\n\n");

    // Emptied again with nothing pending: the next line is the first.
    Writer.Clear();
    char* const Next = Writer.Room(2);
    *Next = 'z';
    Writer.EndLine(Next + 1);
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"z"}));
    EXPECT_EQ(Listing.Text(), "z\n");
}

TEST(TextLinesTest, WriterRefusesALineEndOutsideItsRoom)
{
    TTextLines Listing;
    Listing.Add("kept");
    TTextLines::TWriter Writer(Listing);
    char* const Out = Writer.Room(8);
    std::memcpy(Out, "abcdefgh", 8);
    // Back in the listing's lines, and at the end of the room (no room for the '\n').
    EXPECT_THROW(Writer.EndLine(Out - 1), std::logic_error);
    EXPECT_THROW(Writer.EndLine(Out + 8), std::logic_error);
    // Past the room handed out last.
    EXPECT_EQ(Writer.Room(3), Out);
    EXPECT_THROW(Writer.EndLine(Out + 3), std::logic_error);
    // None of them changed the listing.
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Listing.Text(), "kept\n");
    // An empty line at the start of the room, then one at its end.
    Writer.EndLine(Out);
    Writer.EndLine(Out + 2);
    EXPECT_EQ(Lines(Listing), (std::vector<std::string>{"kept", "", "b"}));
    EXPECT_EQ(Listing.Text(), "kept\n\nb\n");
}

} // namespace
