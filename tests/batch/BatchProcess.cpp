#include "BatchProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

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

TBatchResult Run(const std::vector<std::string>& Arguments, int OutputFd)
{
    TBatchResult Result{-1, "", ""};
    const TPipe Output = OutputFd < 0 ? MakePipe() : TPipe{};
    const TPipe Errors = MakePipe();

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, OutputFd < 0 ? Output.Write : OutputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Errors.Write, STDERR_FILENO);

    std::vector<std::string> Words{BATCH_EXECUTABLE};
    Words.insert(Words.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);

    pid_t Child = -1;
    const int Spawned = ::posix_spawn(&Child, BATCH_EXECUTABLE, &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Output.Write >= 0) ::close(Output.Write);
    ::close(Errors.Write);
    if (Spawned != 0) {
        ADD_FAILURE() << "cannot start " << BATCH_EXECUTABLE << ": " << std::strerror(Spawned);
        if (Output.Read >= 0) ::close(Output.Read);
        ::close(Errors.Read);
        return Result;
    }

    std::vector<std::pair<int, std::string*>> Sources{{Errors.Read, &Result.Errors}};
    if (Output.Read >= 0) Sources.emplace_back(Output.Read, &Result.Output);
    ReadAll(Sources);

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
