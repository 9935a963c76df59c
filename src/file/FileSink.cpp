/*
 * Gathers small writes in a buffer and sends pieces larger than the buffer straight to the
 * descriptor. The destructor writes nothing, so Flush must follow the last Write.
 */
#include "FileSink.h"

#include "WriteAll.h"

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileSink::TFileSink(int Fd, std::chrono::milliseconds StallLimit) : Fd_(Fd), StallLimit_(StallLimit)
{
    struct stat Status;
    RegularFile_ = ::fstat(Fd, &Status) == 0 && S_ISREG(Status.st_mode);
}

void TFileSink::Put(const char* Data, std::size_t Size)
{
    WriteAll(Fd_, Data, Size, StallLimit_);
    // Only a request to start: it waits for nothing, and what it would
    // report, the fsync() that ends every save reports.
    if (RegularFile_) ::sync_file_range(Fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void TFileSink::Write(std::string_view Bytes)
{
    Size_ += Bytes.size();
    // Earlier bytes go out first, keeping the order: with 1,000,000 gathered, 48,576 more fit,
    // 48,577 flush.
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
    // Zeroed before Put, so that bytes of a write that threw are not sent again.
    const std::size_t Gathered = std::exchange(Used_, 0);
    Put(Buffer_.get(), Gathered);
}
