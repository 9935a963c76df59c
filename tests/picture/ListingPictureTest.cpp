#include "ListingPicture.h"

#include "GenerationTestHelpers.h"
#include "PadsInRuns.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using TState = TListingPicture::TState;

// The listing's text as the pane gives it: '\n' after every line.
std::string ListingOf(const TTestArray& Values)
{
    return Whole(Array(Values)).Text;
}

// A listing typed by hand: each pad line in a record of its own.
std::string HandListing(const std::vector<std::string>& PadLines)
{
    std::string Text = "PCB FILE 4\n";
    for (const std::string& Line : PadLines) Text += "FP\n" + Line + "\n0\n";
    return Text + "ENDPCB\n";
}

TListingPicture Read(const std::string& Text, TNumberingOrder Order = TNumberingOrder::Rows,
                     std::int64_t FirstNumber = 1)
{
    return ReadListingPicture(Text, Order, FirstNumber);
}

struct TNoticeCase {
    const char* Name;
    std::string Text;
    TState State;
    const char* Message;
};

TEST(ListingPicture, ATextWithoutPadsShowsNoPadsAndAListingThatDoesNotReadShowsWhereAndWhy)
{
    const TNoticeCase Cases[] = {
        {"empty", "", TState::NoPads, ""},
        {"the start-up text", "Memo1\n", TState::NoPads, ""},
        {"a note", "pads to come\nlater\n", TState::NoPads, ""},
        {"a listing of no pads", "PCB FILE 4\nENDPCB\n", TState::NoPads, ""},
        {"the header alone", "PCB FILE 4\n", TState::Unreadable,
         "Line 2: the listing ends without \"ENDPCB\""},
        {"a record begun", "PCB FILE 4\nFP\n", TState::Unreadable,
         "Line 3: the listing ends inside a record, expected its pad line"},
        // A record without the header is a listing begun all the same.
        {"no header", "FP\n0 0 62 62 1 42 1 13\n0\n", TState::Unreadable, "Line 1: expected \"PCB FILE 4\""},
        {"a letter typed into a pad line", HandListing({"0 0 62 62 1 42 1 13", "10x0 0 62 62 1 42 1 13"}),
         TState::Unreadable, "Line 6: field 1 (X) is not a decimal number such as -71.5 or 1.5E-5"},
        {"text after the trailer", HandListing({"0 0 62 62 1 42 1 13"}) + "more\n", TState::Unreadable,
         "Line 6: nothing may follow \"ENDPCB\""},
    };
    for (const TNoticeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TListingPicture Picture = Read(Case.Text);
        EXPECT_EQ(Picture.State, Case.State);
        EXPECT_EQ(Picture.Message, Case.Message);
        EXPECT_TRUE(Picture.Pads.empty());
    }
}

TEST(ListingPicture, ReadsEveryPadAtItsPlaceWithItsSizesAsTheListingHoldsThem)
{
    // Typed by hand: a decimal comma, an exponent, leading zeros, one pad
    // larger than the others,
    // and a pad far beyond any board.
    const TListingPicture Picture =
        Read(HandListing({"0 0 62 62 1 42 1 13", "100,5 -0025 62 62 1 42 1 13", "1.5E3 2E-1 80 70 1 30 1 13",
                          "1E300 -2E300 62 62 1 42 1 13"}));
    ASSERT_EQ(Picture.State, TState::Pads);
    ASSERT_EQ(Picture.Pads.size(), 4u);
    EXPECT_EQ(Picture.Pads[3].X, 1e300);
    EXPECT_EQ(Picture.Pads[3].Y, -2e300);
    // That pad is drawn, and none is numbered: the steps to it are beyond
    // counting.
    EXPECT_FALSE(Picture.Numbering.has_value());
    EXPECT_FALSE(Picture.Rows.has_value());
    EXPECT_EQ(Picture.NumberingMessage, "the pads lie too far apart to be numbered");
    // Pads beyond what a footprint holds, but not that far, are numbered.
    EXPECT_TRUE(Read(HandListing({"0 0 62 62 1 42 1 13", "1E9 0 62 62 1 42 1 13"})).Numbering.has_value());
    EXPECT_EQ(Picture.Pads[1].X, 100.5);
    EXPECT_EQ(Picture.Pads[1].Y, -25);
    EXPECT_EQ(Picture.Pads[2].X, 1500);
    EXPECT_EQ(Picture.Pads[2].Y, 0.2);
    EXPECT_EQ(Picture.Pads[2].Sizes, (TPadSizes{80, 70, 30}));
    EXPECT_FALSE(Picture.Sizes.has_value());

    const TListingPicture Alike = Read(ListingOf({.Columns = 3, .PadSize = 70, .HoleSize = 28}));
    ASSERT_TRUE(Alike.Sizes.has_value());
    EXPECT_EQ(*Alike.Sizes, (TPadSizes{70, 70, 28}));
}

struct TRowsCase {
    const char* Name;
    std::string Text;
    std::optional<std::pair<std::int64_t, std::int64_t>> ColumnsAndRows;
    std::optional<double> RowAngle;
};

TEST(ListingPicture, FindsTheRowsFromThePadsAndTheFirstRowsDirection)
{
    const TRowsCase Cases[] = {
        {"2 rows of 8 at 45 degrees", ListingOf({.Angle = 45, .Columns = 8, .Rows = 2, .RowSpacing = 300}),
         std::pair{8, 2}, 45},
        // The whole-thousandth rounding of the pads along the row leaves
        // the direction within a tenth of a degree.
        {"3 rows of 10 at 30 degrees", ListingOf({.Angle = 30, .Columns = 10, .Rows = 3}), std::pair{10, 3},
         60},
        {"one row at 0 degrees", ListingOf({.Columns = 5}), std::pair{5, 1}, 90},
        // A single line of pads is one row, whichever way it was made.
        {"one column", ListingOf({.Rows = 4}), std::pair{4, 1}, 0},
        {"pads that make no whole rows",
         HandListing({"0 0 62 62 1 42 1 13", "0 100 62 62 1 42 1 13", "300 0 62 62 1 42 1 13"}), std::nullopt,
         std::nullopt},
    };
    for (const TRowsCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TListingPicture Picture = Read(Case.Text);
        ASSERT_EQ(Picture.State, TState::Pads);
        ASSERT_EQ(Picture.Rows.has_value(), Case.ColumnsAndRows.has_value());
        if (Picture.Rows) {
            EXPECT_EQ(Picture.Rows->Columns, Case.ColumnsAndRows->first);
            EXPECT_EQ(Picture.Rows->Rows, Case.ColumnsAndRows->second);
        }
        EXPECT_EQ(Picture.RowAngleFromX, Case.RowAngle);
    }
}

struct TWordsCase {
    const char* Name;
    std::string Text;
    TNumberingOrder Order;
    std::int64_t FirstNumber;
    std::size_t PinOne;
    const char* Description;
};

TEST(ListingPicture, NumbersThePadsAsTheFootprintDoesAndSaysTheArrayInWords)
{
    const std::string Dip = ListingOf({.Angle = 45, .Columns = 8, .Rows = 2, .RowSpacing = 300});
    const TWordsCase Cases[] = {
        {"by rows", Dip, TNumberingOrder::Rows, 1, 0,
         "16 pads in 2 rows of 8; pad 1 at 0, 0; numbered row by row"},
        // Run from the first pad, the first row would go clockwise round
        // the part: pin 1 begins the other row.
        {"around", Dip, TNumberingOrder::Around, 1, 8,
         "16 pads in 2 rows of 8; pad 1 at 212, -212; numbered around, counter-clockwise"},
        {"by columns from 5", Dip, TNumberingOrder::Columns, 5, 0,
         "16 pads in 2 rows of 8; pad 5 at 0, 0; numbered column by column"},
        {"rows snaking", Dip, TNumberingOrder::RowsSnake, 1, 0,
         "16 pads in 2 rows of 8; pad 1 at 0, 0; numbered row by row, every second row backwards"},
        {"columns snaking", Dip, TNumberingOrder::ColumnsSnake, 1, 0,
         "16 pads in 2 rows of 8; pad 1 at 0, 0; numbered column by column, every second column backwards"},
        {"as a grid", Dip, TNumberingOrder::Grid, 1, 0,
         "16 pads in 2 rows of 8; pad A1 at 0, 0; numbered as a grid, a letter for the row and a number for "
         "the "
         "column"},
        {"one pad", ListingOf({.XOffset = 0.5, .YOffset = -7}), TNumberingOrder::Rows, 1, 0,
         "1 pad in 1 row of 1; pad 1 at 0.5, -7; numbered row by row"},
        {"around more than two lines", ListingOf({.Columns = 4, .Rows = 3}), TNumberingOrder::Around, 1, 0,
         "12 pads in 3 rows of 4; pad 1 at 0, 0; not numbered around: the numbering \"around\" takes two "
         "lines "
         "of pads or one, these are 3 rows of 4"},
    };
    for (const TWordsCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TListingPicture Picture = Read(Case.Text, Case.Order, Case.FirstNumber);
        ASSERT_EQ(Picture.State, TState::Pads);
        EXPECT_EQ(Picture.Description, Case.Description);
        const TPictureSubject Subject = Picture.Subject();
        EXPECT_EQ(Subject.Marked, Case.PinOne);
        EXPECT_EQ(Picture.Numbering.has_value(), Picture.NumberingMessage.empty());
        EXPECT_EQ(static_cast<bool>(Subject.Number), Picture.Numbering.has_value());
    }

    // The numbers of the pads of each row, around the part.
    const TListingPicture Around = Read(Dip, TNumberingOrder::Around);
    const TPictureSubject Subject = Around.Subject();
    std::vector<std::string> Numbers;
    for (std::size_t Pad = 0; Pad < Subject.Pads; ++Pad) Numbers.push_back(Subject.Number(Pad));
    EXPECT_EQ(Numbers, (std::vector<std::string>{"16", "15", "14", "13", "12", "11", "10", "9", "1", "2", "3",
                                                 "4", "5", "6", "7", "8"}));
}

// A generated listing with the line of this number (from 1) changed.
std::string WithLine(std::string Text, std::size_t Line, const std::string& Changed)
{
    std::size_t Start = 0;
    for (std::size_t Index = 1; Index < Line; ++Index) Start = Text.find('\n', Start) + 1;
    return Text.replace(Start, Text.find('\n', Start) - Start, Changed);
}

TEST(ListingPicture, ALargeListingReadInRunsOnSeveralThreadsIsWhatItIsReadInOrder)
{
    // 120,000 pads: enough to be read in runs.
    const std::string Large = ListingOf({.Angle = 30, .Columns = 400, .Rows = 300, .PinSpacing = 50});
    struct TCase {
        const char* Name;
        std::string Text;
        bool Reads; // as a listing
    };
    const TCase Cases[] = {
        {"as made", Large, true},
        {"a letter in a pad line", WithLine(Large, 210'003, "1x 0 62 62 1 42 1 13"), false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::mutex Mutex;
        std::set<std::thread::id> Threads;
        const TListingPadsReader InRuns = [&](std::size_t LineCount, const TListingLineAt& LineAt,
                                              const TIndexedPadTaker& Take) {
            return ReadListingPadsInRuns(LineCount, LineAt, [&](std::size_t Index, TListingPad&& Pad) {
                {
                    const std::lock_guard Lock(Mutex);
                    Threads.insert(std::this_thread::get_id());
                }
                Take(Index, std::move(Pad));
            });
        };
        const TListingPicture InOrder = Read(Case.Text);
        const TListingPicture Picture = ReadListingPicture(Case.Text, TNumberingOrder::Rows, 1, InRuns);
        // Read in runs where it reads (after a fault, again in order).
        if (Case.Reads) {
            EXPECT_GT(Threads.size(), 1u);
        }
        EXPECT_EQ(Picture.State, InOrder.State);
        EXPECT_EQ(Picture.Message, InOrder.Message);
        EXPECT_EQ(Picture.Description, InOrder.Description);
        EXPECT_EQ(Picture.Sizes, InOrder.Sizes);
        ASSERT_EQ(Picture.Pads.size(), InOrder.Pads.size());
        for (std::size_t Pad = 0; Pad < InOrder.Pads.size(); ++Pad) {
            ASSERT_EQ(Picture.Pads[Pad].X, InOrder.Pads[Pad].X) << Pad;
            ASSERT_EQ(Picture.Pads[Pad].Y, InOrder.Pads[Pad].Y) << Pad;
            ASSERT_EQ(Picture.Pads[Pad].Sizes, InOrder.Pads[Pad].Sizes) << Pad;
        }
    }
    EXPECT_EQ(Read(WithLine(Large, 210'003, "1x 0 62 62 1 42 1 13")).Message,
              "Line 210003: field 1 (X) is not a decimal number such as -71.5 or 1.5E-5");
}

} // namespace
