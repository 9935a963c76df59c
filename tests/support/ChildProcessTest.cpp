#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

TChildRun RunShell(const std::string& Script)
{
    return RunChild({"/bin/sh", {"-c", Script}, std::nullopt, -1, std::chrono::seconds(20), std::nullopt});
}

TEST(ChildProcessTest, CollectsMoreThanAPipeHoldsFromBothStreams)
{
    // A megabyte to standard error and then one to standard output, far
    // more than a pipe holds: a child whose pipes are read only after its
    // end would wait for ever on the first.
    const TChildRun Run =
        RunShell("head -c 1048576 /dev/zero | tr '\\0' e >&2; head -c 1048576 /dev/zero | tr '\\0' o");
    EXPECT_TRUE(Run.Exited);
    EXPECT_FALSE(Run.Killed);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Errors, std::string(1 << 20, 'e'));
    EXPECT_EQ(Run.Output, std::string(1 << 20, 'o'));
}

TEST(ChildProcessTest, SaysHowTheChildEnded)
{
    struct TEndCase {
        const char* Script;
        bool Exited;
        int Status;
        const char* Output;
        const char* Errors;
    };
    const TEndCase Cases[] = {
        {"echo out; echo err >&2; exit 3", true, 3, "out\n", "err\n"},
        {"kill -KILL $$", false, 128 + 9, "", ""},
    };
    for (const TEndCase& Case : Cases) {
        SCOPED_TRACE(Case.Script);
        const TChildRun Run = RunShell(Case.Script);
        EXPECT_EQ(Run.Exited, Case.Exited);
        EXPECT_FALSE(Run.Killed);
        EXPECT_EQ(Run.Status, Case.Status);
        EXPECT_EQ(Run.Output, Case.Output);
        EXPECT_EQ(Run.Errors, Case.Errors);
    }
}

TEST(ChildProcessTest, EndsARunPastItsTimeLimit)
{
    const TChildRun Run = RunChild({"/bin/sh",
                                    {"-c", "echo started; exec sleep 30"},
                                    std::nullopt,
                                    -1,
                                    std::chrono::milliseconds(300),
                                    std::nullopt});
    EXPECT_FALSE(Run.Exited);
    EXPECT_TRUE(Run.Killed);
    EXPECT_EQ(Run.Status, 128 + 15);
    EXPECT_EQ(Run.Output, "started\n");
}

TEST(ChildProcessTest, ChildrenOfTheChildDoNotHoldTheRunUp)
{
    // The shell ends at once, and its own child, which keeps the pipes open,
    // writes a second later: the run is the shell's and ends with it.
    const TChildRun Run = RunShell("(sleep 1; echo late) & echo started");
    EXPECT_TRUE(Run.Exited);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Output, "started\n");
}

TEST(ChildProcessTest, GivesExactlyTheEnvironmentAsked)
{
    const TChildRun Run = RunChild(
        {"/usr/bin/env", {}, std::vector<std::string>{"ONE=1", "TWO="}, -1, std::nullopt, std::nullopt});
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Output, "ONE=1\nTWO=\n");
}

} // namespace
