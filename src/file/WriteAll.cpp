#include "WriteAll.h"

#include "InOutError.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Waits until Fd takes more, or reports the error that it has; fails with
// ETIMEDOUT at Deadline, where there is one.
void WaitUntilWritable(int Fd, std::optional<TClock::time_point> Deadline)
{
    for (;;) {
        int Timeout = -1;
        if (Deadline) {
            const auto Left = std::chrono::ceil<std::chrono::milliseconds>(*Deadline - TClock::now());
            if (Left.count() <= 0) throw EInOutError(ETIMEDOUT);
            Timeout = static_cast<int>(Left.count());
        }
        pollfd Wait{Fd, POLLOUT, 0};
        const int Ready = ::poll(&Wait, 1, Timeout);
        // Writable, or an error (a reader gone) that the next write reports.
        if (Ready > 0) return;
        if (Ready < 0 && errno != EINTR) throw EInOutError(errno);
    }
}

std::optional<TClock::time_point> DeadlineAfter(TStallLimit StallLimit)
{
    if (!StallLimit) return std::nullopt;
    return TClock::now() + *StallLimit;
}

} // namespace

void WriteAll(int Fd, const char* Data, std::size_t Size, TStallLimit StallLimit)
{
    // One write() moves at most about 2 GiB.
    constexpr std::size_t MaxWrite = std::size_t{1} << 30;
    auto Deadline = DeadlineAfter(StallLimit);
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, std::min(Size, MaxWrite));
        if (Written > 0) {
            Data += Written;
            Size -= static_cast<std::size_t>(Written);
            Deadline = DeadlineAfter(StallLimit);
        } else if (Written == 0) {
            throw EInOutError(EIO);
        } else if (errno == EAGAIN) {
            WaitUntilWritable(Fd, Deadline);
        } else if (errno != EINTR) {
            throw EInOutError(errno);
        }
    }
}
