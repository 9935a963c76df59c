#include "StandardOutput.h"

#include "InOutError.h"
#include "ListingStream.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace {

// Ends the process by SIGPIPE itself, which the command otherwise ignores so
// that a closed pipe to a file it saves is reported.
[[noreturn]] void EndAsAClosedPipeEndsATool()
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

template <typename TWrite>
void WriteToStandardOutput(TWrite&& Write)
{
    try {
        Write();
    } catch (const EInOutError& Error) {
        if (Error.ErrorCode == EPIPE) EndAsAClosedPipeEndsATool();
        throw;
    }
}

} // namespace

void WriteListingToStandardOutput(const TPadListing& Listing)
{
    WriteToStandardOutput([&Listing] { WriteListingStream(STDOUT_FILENO, Listing); });
}

void WriteTextToStandardOutput(std::string_view Text)
{
    WriteToStandardOutput([Text] { WriteStreamText(STDOUT_FILENO, Text); });
}
