#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
    if (::pipe2(Ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    return {Ends[0], Ends[1]};
}

using TClock = std::chrono::steady_clock;

// A pipe from the child and the text collected from it.
struct TSource {
    int Fd;
    std::string* Text;
};

// Reads what Source holds now: the bytes read, 0 at its end, -1 when it has
// nothing at the moment.
ssize_t ReadSome(const TSource& Source)
{
    char Buffer[65536];
    for (;;) {
        const ssize_t Count = ::read(Source.Fd, Buffer, sizeof Buffer);
        if (Count > 0) Source.Text->append(Buffer, static_cast<std::size_t>(Count));
        if (Count >= 0) return Count;
        if (errno != EINTR) return errno == EAGAIN ? -1 : 0;
    }
}

// Reads the pipes while the child runs, all of them as they fill, so that
// the child never waits for a full one, until the child ends or the time
// limit passes; then takes what the child left in them, and closes them.
// The pipes are read without blocking, since a child of the child may keep
// them open after the child's end. Returns the wait status.
int ReadWhileRunning(pid_t Child, std::vector<TSource> Sources, std::optional<TClock::time_point> Deadline,
                     bool& Killed)
{
    for (const TSource& Source : Sources) ::fcntl(Source.Fd, F_SETFL, O_NONBLOCK);
    int Status = 0;
    while (::waitpid(Child, &Status, WNOHANG) != Child) {
        if (Deadline && TClock::now() >= *Deadline) {
            ::kill(Child, SIGTERM);
            while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
            }
            Killed = WIFSIGNALED(Status) && WTERMSIG(Status) == SIGTERM;
            break;
        }
        // Woken by output, or after a moment to look at the child again.
        std::vector<pollfd> Waiting;
        for (const TSource& Source : Sources) Waiting.push_back({Source.Fd, POLLIN, 0});
        ::poll(Waiting.data(), Waiting.size(), 10);
        for (std::size_t Index = Waiting.size(); Index-- > 0;) {
            if (Waiting[Index].revents != 0 && ReadSome(Sources[Index]) == 0) {
                ::close(Sources[Index].Fd);
                Sources.erase(Sources.begin() + static_cast<std::ptrdiff_t>(Index));
            }
        }
    }
    for (const TSource& Source : Sources) {
        while (ReadSome(Source) > 0) {
        }
        ::close(Source.Fd);
    }
    return Status;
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

} // namespace

TChildRun RunChild(const TChildProgram& Program)
{
    TChildRun Run;
    const TPipe Output = Program.OutputFd < 0 ? MakePipe() : TPipe{};
    const TPipe Errors = MakePipe();
    const TPipe Input = Program.Input ? MakePipe() : TPipe{};

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    if (Program.Input)
        posix_spawn_file_actions_adddup2(&Actions, Input.Read, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Program.OutputFd < 0 ? Output.Write : Program.OutputFd,
                                     STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Errors.Write, STDERR_FILENO);

    std::vector<std::string> Words{Program.Path};
    Words.insert(Words.end(), Program.Arguments.begin(), Program.Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Word : Words) Argv.push_back(Word.data());
    Argv.push_back(nullptr);
    std::vector<std::string> Variables = Program.Environment.value_or(std::vector<std::string>{});
    std::vector<char*> Envp;
    for (std::string& Variable : Variables) Envp.push_back(Variable.data());
    Envp.push_back(nullptr);

    // A child that stops reading its input must not end the test with
    // SIGPIPE; the child itself starts with the signal's default action.
    static const bool PipeSignalIgnored = ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    EXPECT_TRUE(PipeSignalIgnored);
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    sigset_t Default;
    sigemptyset(&Default);
    sigaddset(&Default, SIGPIPE);
    posix_spawnattr_setsigdefault(&Attributes, &Default);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t Child = -1;
    const int Spawned = ::posix_spawn(&Child, Program.Path.c_str(), &Actions, &Attributes, Argv.data(),
                                      Program.Environment ? Envp.data() : environ);
    posix_spawn_file_actions_destroy(&Actions);
    posix_spawnattr_destroy(&Attributes);
    if (Output.Write >= 0) ::close(Output.Write);
    ::close(Errors.Write);
    if (Input.Read >= 0) ::close(Input.Read);
    if (Spawned != 0) {
        ADD_FAILURE() << "cannot start " << Program.Path << ": " << std::strerror(Spawned);
        if (Output.Read >= 0) ::close(Output.Read);
        ::close(Errors.Read);
        if (Input.Write >= 0) ::close(Input.Write);
        return Run;
    }

    std::thread Writer;
    if (Program.Input) Writer = std::thread([&] { WriteAllAndClose(Input.Write, *Program.Input); });

    std::vector<TSource> Sources{{Errors.Read, &Run.Errors}};
    if (Output.Read >= 0) Sources.push_back({Output.Read, &Run.Output});
    std::optional<TClock::time_point> Deadline;
    if (Program.TimeLimit) Deadline = TClock::now() + *Program.TimeLimit;
    const int Status = ReadWhileRunning(Child, Sources, Deadline, Run.Killed);
    if (Writer.joinable()) Writer.join();
    Run.Exited = WIFEXITED(Status);
    Run.Status = Run.Exited ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
    return Run;
}
