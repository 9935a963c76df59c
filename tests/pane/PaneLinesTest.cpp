#include "ListingText.h"
#include "SplitPaneLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TSplitCase {
    std::string Text;
    std::vector<std::string> Expected;
};

TEST(PaneLinesTest, SplitsAtLineBreaks)
{
    const std::vector<TSplitCase> Cases = {
        {"", {}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\nb\n\n", {"a", "b", ""}},
        {"a\r\nb", {"a\r", "b"}},
        {"Memo1", {"Memo1"}},
        {std::string("nul\0byte\n\xff", 10), {std::string("nul\0byte", 8), "\xff"}},
    };
    for (const TSplitCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(Case.Text));
        EXPECT_EQ(Lines(SplitPaneLines(Case.Text)), Case.Expected);
    }
}

TEST(PaneLinesTest, LargeTextRoundTrips)
{
    // Lines of many lengths, empty ones among them, in groups of 65536 and more.
    std::string Text;
    std::vector<std::string> Expected;
    for (int I = 0; I < 300000; ++I) {
        Expected.push_back(
            I % 7 == 0 ? std::string()
                       : std::string(static_cast<std::size_t>(I % 97), static_cast<char>('a' + I % 26)));
        Text += Expected.back();
        Text += '\n';
    }
    const TTextLines Split = SplitPaneLines(Text);
    EXPECT_EQ(Split.Text(), Text);
    EXPECT_EQ(Lines(Split), Expected);
}

} // namespace
