// Starts the built tool as a user would, in a given environment, and looks
// at what it says and how it ends.

#include "ChildProcess.h"
#include "GraphicalDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the tool with exactly Environment and Arguments. A run that has not
// ended after Wait is ended with SIGTERM.
TChildRun RunTool(const std::vector<std::string>& Environment, const std::vector<std::string>& Arguments,
                  std::chrono::milliseconds Wait)
{
    return RunChild({PADARRAY_EXECUTABLE, Arguments, Environment, -1, Wait, std::nullopt});
}

struct TStartCase {
    const char* Name;
    std::vector<std::string> Environment;
    std::vector<std::string> Arguments;
};

void PrintTo(const TStartCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TStartWithoutDisplay : public testing::TestWithParam<TStartCase> {};

TEST_P(TStartWithoutDisplay, SaysSoOnOneLineAndEndsWithStatusOne)
{
    const TChildRun Run = RunTool(GetParam().Environment, GetParam().Arguments, std::chrono::seconds(30));
    EXPECT_TRUE(Run.Exited);
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Errors, std::string(NoDisplayMessage) + "\n");
    EXPECT_EQ(Run.Output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Startup, TStartWithoutDisplay,
    testing::Values(TStartCase{"NoVariables", {}, {}},
                    TStartCase{"OtherVariables", {"HOME=/tmp", "PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, {}},
                    TStartCase{"EmptyVariables", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, {}},
                    TStartCase{"PlatformOptionWithoutName", {}, {"-platform"}},
                    TStartCase{"OtherArguments", {}, {"offscreen", "-style", "fusion"}}),
    [](const testing::TestParamInfo<TStartCase>& Info) { return std::string(Info.param.Name); });

class TStartWithPlatform : public testing::TestWithParam<TStartCase> {};

// A run that is given a platform starts its window and keeps running until
// it is ended; one that refused to start would have ended at once.
TEST_P(TStartWithPlatform, KeepsRunningUntilEnded)
{
    const TChildRun Run = RunTool(GetParam().Environment, GetParam().Arguments, std::chrono::seconds(1));
    EXPECT_TRUE(Run.Killed) << "ended by itself with status " << Run.Status << ": " << Run.Errors;
    EXPECT_EQ(Run.Errors.find(NoDisplayMessage), std::string::npos) << Run.Errors;
}

INSTANTIATE_TEST_SUITE_P(
    Startup, TStartWithPlatform,
    testing::Values(TStartCase{"PlatformVariable", {"QT_QPA_PLATFORM=offscreen"}, {}},
                    TStartCase{"PlatformOption", {}, {"-platform", "offscreen"}},
                    TStartCase{"PlatformOptionTwoDashes", {}, {"--platform", "offscreen"}}),
    [](const testing::TestParamInfo<TStartCase>& Info) { return std::string(Info.param.Name); });

} // namespace
