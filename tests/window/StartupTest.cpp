// Starts the built tool as a user would, in a given environment, and looks
// at what it says and how it ends.

#include "GraphicalDisplay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TRun {
    bool Exited = false; // ended by itself, with Status
    int Status = -1;
    bool Killed = false; // still running after the wait, then ended by SIGTERM
    std::string Output;  // standard output
    std::string Errors;  // standard error
};

// Reads everything from Descriptor until its end.
std::string ReadAll(int Descriptor)
{
    std::string Text;
    char Buffer[4096];
    for (;;) {
        const ssize_t Count = read(Descriptor, Buffer, sizeof Buffer);
        if (Count <= 0) break;
        Text.append(Buffer, static_cast<std::size_t>(Count));
    }
    close(Descriptor);
    return Text;
}

// Runs the tool with exactly Environment and Arguments. A run that has not
// ended after Wait is ended with SIGTERM.
TRun RunTool(const std::vector<std::string>& Environment, const std::vector<std::string>& Arguments,
             std::chrono::milliseconds Wait)
{
    int OutPipe[2];
    int ErrPipe[2];
    if (pipe(OutPipe) != 0 || pipe(ErrPipe) != 0) {
        ADD_FAILURE() << "pipe failed";
        return {};
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, OutPipe[1], 1);
    posix_spawn_file_actions_adddup2(&Actions, ErrPipe[1], 2);
    for (int Descriptor : {OutPipe[0], OutPipe[1], ErrPipe[0], ErrPipe[1]})
        posix_spawn_file_actions_addclose(&Actions, Descriptor);

    std::vector<std::string> Words{PADARRAY_EXECUTABLE};
    Words.insert(Words.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);
    std::vector<std::string> Variables = Environment;
    std::vector<char*> Envp;
    for (std::string& Variable : Variables) Envp.push_back(Variable.data());
    Envp.push_back(nullptr);

    pid_t Child = -1;
    const int Spawned = posix_spawn(&Child, PADARRAY_EXECUTABLE, &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    close(OutPipe[1]);
    close(ErrPipe[1]);
    TRun Run;
    if (Spawned != 0) {
        ADD_FAILURE() << "cannot start " << PADARRAY_EXECUTABLE;
        close(OutPipe[0]);
        close(ErrPipe[0]);
        return Run;
    }

    int Status = 0;
    pid_t Ended = 0;
    const auto Deadline = std::chrono::steady_clock::now() + Wait;
    while ((Ended = waitpid(Child, &Status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Ended == 0) {
        kill(Child, SIGTERM);
        waitpid(Child, &Status, 0);
        Run.Killed = WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM;
    } else {
        Run.Exited = WIFEXITED(Status);
        Run.Status = Run.Exited ? WEXITSTATUS(Status) : -1;
    }
    Run.Output = ReadAll(OutPipe[0]);
    Run.Errors = ReadAll(ErrPipe[0]);
    return Run;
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
    const TRun Run = RunTool(GetParam().Environment, GetParam().Arguments, std::chrono::seconds(30));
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
    const TRun Run = RunTool(GetParam().Environment, GetParam().Arguments, std::chrono::seconds(1));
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
