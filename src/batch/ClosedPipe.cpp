#include "ClosedPipe.h"

#include <csignal>
#include <cstdlib>

// By SIGPIPE itself, which the command otherwise ignores so that a closed
// pipe to a file it saves is reported.
void EndAsAClosedPipeEndsATool()
{
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t Pipe;
    sigemptyset(&Pipe);
    sigaddset(&Pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &Pipe, nullptr);
    std::raise(SIGPIPE);
    // Not reached while the signal ends the process; the status it gives.
    std::_Exit(128 + SIGPIPE);
}
