#include "WriteBehind.h"

#include "CaseName.h"
#include "CollectingSink.h"
#include "InOutError.h"
#include "ListingText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Numbered lines, each with '\n', Count of them.
std::string NumberedLines(int Count)
{
    std::string Text;
    for (int Line = 0; Line < Count; ++Line) Text += "FP " + std::to_string(Line) + " 62 62\n";
    return Text;
}

// A reader that gives Text in pieces of the given sizes, then the rest.
TLineReader InPieces(const std::string& Text, std::vector<std::size_t> Sizes)
{
    return [Text, Sizes](const std::function<void(std::string_view)>& Take) {
        std::size_t At = 0;
        for (const std::size_t Size : Sizes) {
            Take(std::string_view(Text).substr(At, Size));
            At += std::min(Size, Text.size() - At);
        }
        Take(std::string_view(Text).substr(At));
    };
}

struct TPiecesCase {
    const char* Name;
    std::string Text;
    std::vector<std::size_t> Sizes;
};

void PrintTo(const TPiecesCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WriteBehindTest : public testing::TestWithParam<TPiecesCase> {};

TEST_P(WriteBehindTest, PutsEveryLineWithCarriageReturnInOrder)
{
    const TPiecesCase& Case = GetParam();
    TCollectingSink Sink;
    WriteLinesBehind(Sink, InPieces(Case.Text, Case.Sizes));
    EXPECT_TRUE(Sink.Text == WithCrLf(Case.Text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteBehindTest,
    testing::Values(TPiecesCase{"nothing", "", {}}, TPiecesCase{"one line", "PCB FILE 4\n", {}},
                    TPiecesCase{"empty lines", "\n\n\n", {1, 0, 1}},
                    TPiecesCase{"pieces cut inside lines", "PCB FILE 4\nFP\n0\nENDPCB\n", {3, 9, 1, 0, 4}},
                    TPiecesCase{
                        "text beyond many handovers", NumberedLines(300'000), {7, 1 << 20, 13, 3 << 20}},
                    TPiecesCase{"one piece of several mebibytes", NumberedLines(400'000), {}}),
    TCaseName());

TEST(WriteBehindErrorTest, AFailedWriteStopsTheReadingAndIsThrownHere)
{
    // Room for one mebibyte of a text of about twenty, read in small pieces.
    const std::string Text = NumberedLines(1'200'000);
    TCollectingSink Sink(std::size_t{1} << 20);
    std::size_t Given = 0;
    const TLineReader Read = [&](const std::function<void(std::string_view)>& Take) {
        for (std::size_t At = 0; At < Text.size(); At += 4096) {
            Take(std::string_view(Text).substr(At, 4096));
            Given += 4096;
        }
    };
    try {
        WriteLinesBehind(Sink, Read);
        FAIL() << "no error";
    } catch (const EInOutError& Error) {
        EXPECT_EQ(Error.ErrorCode, ENOSPC);
    }
    // The reading stopped within a few pieces of the failure, far from the end.
    EXPECT_LT(Given, Text.size() / 2);
}

TEST(WriteBehindErrorTest, AFailedReadingGoesOnAndNothingFollowsIt)
{
    TCollectingSink Sink;
    const TLineReader Read = [](const std::function<void(std::string_view)>& Take) {
        Take("PCB FILE 4\n");
        throw std::runtime_error("the pane went away");
    };
    try {
        WriteLinesBehind(Sink, Read);
        FAIL() << "no error";
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "the pane went away");
    }
    // The gathered line never reached the writing, which was stopped.
    EXPECT_EQ(Sink.Text, "");
}

} // namespace
