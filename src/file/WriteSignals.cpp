#include "WriteSignals.h"

#include <cerrno>

#include <ctime>
#include <pthread.h>

namespace {

constexpr int WriteSignals[] = {SIGXFSZ, SIGPIPE};

} // namespace

TWriteSignalBlock::TWriteSignalBlock()
{
    sigset_t Block;
    sigemptyset(&Block);
    for (const int Signal : WriteSignals) sigaddset(&Block, Signal);
    ::pthread_sigmask(SIG_BLOCK, &Block, &Previous_);
}

TWriteSignalBlock::~TWriteSignalBlock()
{
    const int Saved = errno;
    // A signal that the caller had blocked already stays pending for the
    // caller, as it would have without this block.
    for (const int Signal : WriteSignals) {
        if (sigismember(&Previous_, Signal)) continue;
        sigset_t One;
        sigemptyset(&One);
        sigaddset(&One, Signal);
        const timespec NoWait{0, 0};
        sigset_t Pending;
        while (::sigpending(&Pending) == 0 && sigismember(&Pending, Signal) == 1) {
            if (::sigtimedwait(&One, nullptr, &NoWait) < 0 && errno != EINTR) break;
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &Previous_, nullptr);
    errno = Saved;
}
