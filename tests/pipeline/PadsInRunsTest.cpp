#include "PadsInRuns.h"

#include "FootprintPadReading.h"

#include "GenerationTestHelpers.h"
#include "ListingTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A listing of 120,000 pads (enough to be read on several threads), as text
// to be changed.
std::string LargeListing()
{
    return Whole(Array({.Angle = 30,
                        .XOffset = 0.5,
                        .Columns = 400,
                        .Rows = 300,
                        .PinSpacing = 50,
                        .RowSpacing = 50,
                        .PadSize = 30,
                        .HoleSize = 15}))
        .Text;
}

// What reading the pads one after another gives: the pads, or the error.
struct TRead {
    std::vector<TNanometrePad> Pads;
    std::string Error;
    bool operator==(const TRead&) const = default;
};

TRead InOrder(std::span<const std::string_view> Lines)
{
    try {
        return {ReadFootprintPads(Lines.size(), [Lines](std::size_t Index) { return Lines[Index]; }), ""};
    } catch (const EListingReadError& Error) {
        return {{}, Error.what()};
    }
}

TRead Read(std::span<const std::string_view> Lines)
{
    try {
        return {ReadFootprintPadsInRuns(Lines.size(), [Lines](std::size_t Index) { return Lines[Index]; }),
                ""};
    } catch (const EListingReadError& Error) {
        return {{}, Error.what()};
    }
}

// The text with the line of this number (from 1) replaced.
std::string WithLine(const std::string& Text, std::size_t Number, std::string_view Line)
{
    std::size_t Start = 0;
    for (std::size_t Skipped = 1; Skipped < Number; ++Skipped) Start = Text.find('\n', Start) + 1;
    return Text.substr(0, Start) + std::string(Line) + Text.substr(Text.find('\n', Start));
}

TEST(PadsInRunsTest, ReadsALargeListingAsOneReadingInOrder)
{
    const std::string Text = LargeListing();
    struct TCase {
        const char* Name;
        std::string Text;
        bool Fails;
    };
    const TCase Cases[] = {
        {"as written", Text, false},
        {"blank lines after the trailer", Text + "\n  \n", false},
        {"a fault near the end", WithLine(Text, 3 * 119000 + 3, "1 2 30 30 1 31 1 13"), true},
        {"a fault in the first run", WithLine(Text, 6, "1 2 30 30 2 15 1 13"), true},
        {"faults in two runs",
         WithLine(WithLine(Text, 3 * 100000 + 3, "x"), 3 * 20000 + 3, "1 2 30 30 1 15 1"), true},
        {"a record cut short", WithLine(Text, 3 * 60000 + 2, "0"), true},
        {"a trailer too early", WithLine(Text, 3 * 60000 + 2, "ENDPCB"), true},
        {"a line more", WithLine(Text, 3 * 60000 + 4, "0\nFP"), true},
        {"something after the trailer", Text + "FP\n", true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::vector<std::string_view> Lines = ListingTextLines(Case.Text);
        const TRead Expected = InOrder(Lines);
        EXPECT_EQ(Read(Lines), Expected);
        EXPECT_EQ(Expected.Error != "", Case.Fails) << Expected.Error;
    }
    EXPECT_EQ(InOrder(ListingTextLines(Text)).Pads.size(), 120000U);
}

} // namespace
