#include "FileSink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// Waits until Fd takes more, or reports the error that it has; fails with
// ETIMEDOUT at Deadline.
void WaitUntilWritable(int Fd, TClock::time_point Deadline)
{
    for (;;) {
        const auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - TClock::now());
        if (Left.count() <= 0) throw EInOutError(ETIMEDOUT);
        pollfd Wait{Fd, POLLOUT, 0};
        const int Ready = ::poll(&Wait, 1, static_cast<int>(Left.count()));
        // Writable, or an error (a reader gone) that the next write reports.
        if (Ready > 0) return;
        if (Ready < 0 && errno != EINTR) throw EInOutError(errno);
    }
}

} // namespace

void WriteAll(int Fd, const char* Data, std::size_t Size)
{
    // One write() moves at most about 2 GiB.
    constexpr std::size_t MaxWrite = std::size_t{1} << 30;
    auto Deadline = TClock::now() + StallLimit;
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, std::min(Size, MaxWrite));
        if (Written > 0) {
            Data += Written;
            Size -= static_cast<std::size_t>(Written);
            Deadline = TClock::now() + StallLimit;
        } else if (Written == 0) {
            throw EInOutError(EIO);
        } else if (errno == EAGAIN) {
            // A descriptor opened without blocking that takes nothing now.
            WaitUntilWritable(Fd, Deadline);
        } else if (errno != EINTR) {
            throw EInOutError(errno);
        }
    }
}

TFileSink::TFileSink(int Fd) : Fd_(Fd)
{
    struct stat Status;
    RegularFile_ = ::fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode);
}

void TFileSink::Put(const char* Data, std::size_t Size)
{
    WriteAll(Fd_, Data, Size);
    // Only a request to start: it waits for nothing, and what it would
    // report, the fsync() that ends every save reports.
    if (RegularFile_) ::sync_file_range(Fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void TFileSink::Write(std::string_view Bytes)
{
    Size_ += Bytes.size();
    if (Bytes.size() > Capacity - Used_) {
        Flush();
        if (Bytes.size() >= Capacity) {
            Put(Bytes.data(), Bytes.size());
            return;
        }
    }
    if (Bytes.empty()) return;
    if (!Buffer_) Buffer_ = std::make_unique_for_overwrite<char[]>(Capacity);
    std::memcpy(Buffer_.get() + Used_, Bytes.data(), Bytes.size());
    Used_ += Bytes.size();
}

void TFileSink::Flush()
{
    if (Used_ == 0) return;
    const std::size_t Gathered = std::exchange(Used_, 0);
    Put(Buffer_.get(), Gathered);
}
