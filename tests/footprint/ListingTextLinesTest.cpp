#include "ListingTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct TLinesCase {
    std::string Text;
    std::vector<std::string_view> Lines;
};

TEST(ListingTextLines, EndAtLineFeedOrCarriageReturnAndLineFeedAndTheLastMayLackItsBreak)
{
    const TLinesCase Cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"PCB FILE 4\r\nFP\r\n", {"PCB FILE 4", "FP"}},
        {"PCB FILE 4\nFP\n", {"PCB FILE 4", "FP"}},
        {"PCB FILE 4\r\nFP\nENDPCB", {"PCB FILE 4", "FP", "ENDPCB"}},
        {"a\n\nb\n", {"a", "", "b"}},
        // Only the carriage return before a line feed is part of the break.
        {"a\r\r\nb\r", {"a\r", "b\r"}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const TLinesCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(Case.Text));
        EXPECT_EQ(ListingTextLines(Case.Text), Case.Lines);
    }
}

} // namespace
