/*
 * Walks a small table of signals and sets each to be ignored, discarding the previous handlers.
 */
#include "WriteSignals.h"

#include <csignal>

namespace {

constexpr int WriteSignals[] = {SIGXFSZ, SIGPIPE};

} // namespace

void IgnoreWriteSignals()
{
    struct sigaction Ignore {};
    Ignore.sa_handler = SIG_IGN;
    sigemptyset(&Ignore.sa_mask);
    for (const int Signal : WriteSignals) ::sigaction(Signal, &Ignore, nullptr);
}
