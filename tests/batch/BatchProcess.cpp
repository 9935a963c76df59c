#include "BatchProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct TPipe {
    int Read = -1;
    int Write = -1;
};

TPipe MakePipe()
{
    int Ends[2];
    if (::pipe2(Ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {Ends[0], Ends[1]};
}

// Reads the given descriptors to their ends at the same time, so that a
// child filling one pipe never waits for the other to be read.
void ReadAll(std::vector<std::pair<int, std::string*>> Sources)
{
    while (!Sources.empty()) {
        std::vector<pollfd> Waiting;
        for (const auto& Source : Sources) Waiting.push_back({Source.first, POLLIN, 0});
        if (::poll(Waiting.data(), Waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            return;
        }
        for (std::size_t Index = Waiting.size(); Index-- > 0;) {
            if (Waiting[Index].revents == 0) continue;
            char Buffer[65536];
            const ssize_t Count = ::read(Waiting[Index].fd, Buffer, sizeof Buffer);
            if (Count > 0) {
                Sources[Index].second->append(Buffer, static_cast<std::size_t>(Count));
            } else if (Count == 0 || errno != EINTR) {
                ::close(Waiting[Index].fd);
                Sources.erase(Sources.begin() + static_cast<std::ptrdiff_t>(Index));
            }
        }
    }
}

// Writes Text to Fd and closes it; a child that stops reading ends the
// writing.
void WriteAllAndClose(int Fd, const std::string& Text)
{
    for (std::size_t Done = 0; Done < Text.size();) {
        const ssize_t Count = ::write(Fd, Text.data() + Done, Text.size() - Done);
        if (Count < 0 && errno == EINTR) continue;
        if (Count <= 0) break;
        Done += static_cast<std::size_t>(Count);
    }
    ::close(Fd);
}

TBatchResult Run(const std::vector<std::string>& Arguments, int OutputFd,
                 const std::optional<std::string>& Input = std::nullopt)
{
    TBatchResult Result{-1, "", ""};
    const TPipe Output = OutputFd < 0 ? MakePipe() : TPipe{};
    const TPipe Errors = MakePipe();
    const TPipe InputPipe = Input ? MakePipe() : TPipe{};

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (Input)
        posix_spawn_file_actions_adddup2(&Actions, InputPipe.Read, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, OutputFd < 0 ? Output.Write : OutputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Errors.Write, STDERR_FILENO);

    std::vector<std::string> Words{BATCH_EXECUTABLE};
    Words.insert(Words.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);

    // A command that stops reading its input must not end the test with
    // SIGPIPE; the command itself starts with the signal's default action,
    // as a shell starts it.
    static const bool PipeSignalIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    EXPECT_TRUE(PipeSignalIgnored);
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    sigset_t Default;
    sigemptyset(&Default);
    sigaddset(&Default, SIGPIPE);
    posix_spawnattr_setsigdefault(&Attributes, &Default);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t Child = -1;
    const int Spawned = ::posix_spawn(&Child, BATCH_EXECUTABLE, &Actions, &Attributes, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
    if (Output.Write >= 0) ::close(Output.Write);
    ::close(Errors.Write);
    if (InputPipe.Read >= 0) ::close(InputPipe.Read);
    if (Spawned != 0) {
        ADD_FAILURE() << "cannot start " << BATCH_EXECUTABLE << ": " << std::strerror(Spawned);
        if (Output.Read >= 0) ::close(Output.Read);
        ::close(Errors.Read);
        if (InputPipe.Write >= 0) ::close(InputPipe.Write);
        return Result;
    }

    // The input is written while the output is read, so that neither pipe
    // waits for the other.
    std::thread Writer;
    if (Input) Writer = std::thread([&] { WriteAllAndClose(InputPipe.Write, *Input); });
    std::vector<std::pair<int, std::string*>> Sources{{Errors.Read, &Result.Errors}};
    if (Output.Read >= 0) Sources.emplace_back(Output.Read, &Result.Output);
    ReadAll(Sources);
    if (Writer.joinable()) Writer.join();

    int Status = 0;
    while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
    }
    Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    return Result;
}

} // namespace

TBatchResult RunBatchCommand(const std::vector<std::string>& Arguments)
{
    return Run(Arguments, -1);
}

TBatchResult RunBatchCommandWithOutput(const std::vector<std::string>& Arguments, int OutputFd)
{
    return Run(Arguments, OutputFd);
}

TBatchResult RunBatchCommandWithInput(const std::vector<std::string>& Arguments, const std::string& Input)
{
    return Run(Arguments, -1, Input);
}
