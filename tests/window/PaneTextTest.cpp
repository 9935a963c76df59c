#include "PaneText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

// The reader takes the text 16384 units at a time.
constexpr qsizetype UnitsAtATime = qsizetype{1} << 14;

std::string ReadLines(const QString& Text)
{
    std::string Lines;
    TPaneLineReader Reader([&Lines](std::string_view Piece) { Lines += Piece; });
    Reader.Append(Text);
    Reader.Finish();
    return Lines;
}

struct TSurrogateCase {
    const char* Name;
    // Where the surrogates start, counted back from the end of the first step.
    qsizetype Back;
    QString Units;
};

class PaneLineReaderTest : public testing::TestWithParam<TSurrogateCase> {};

// Surrogates where one step of the reader ends read as Qt's own encoding of
// the whole text reads them: a pair whole, a lone surrogate as itself.
TEST_P(PaneLineReaderTest, ASurrogateAtTheEndOfAStepReadsAsTheWholeText)
{
    const TSurrogateCase& Case = GetParam();
    QString Text(UnitsAtATime - Case.Back, u'a');
    Text += Case.Units;
    Text += QStringLiteral("bc");
    EXPECT_EQ(ReadLines(Text), Text.toLocal8Bit().toStdString() + '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PaneLineReaderTest,
    testing::Values(TSurrogateCase{"pair across the end", 1, QString::fromUtf16(u"\U0001F600")},
                    TSurrogateCase{"pair before the end", 2, QString::fromUtf16(u"\U0001F600")},
                    TSurrogateCase{"lone high surrogate before a pair", 1,
                                   QString::fromUtf16(u"\xD83D\U0001F600")},
                    TSurrogateCase{"lone high surrogate at the end", 1, QString::fromUtf16(u"\xD83Dq")},
                    TSurrogateCase{"lone low surrogate after the end", 0, QString::fromUtf16(u"\xDE00")}),
    TCaseName());

} // namespace
