#include "FileSink.h"

#include "WriteAll.h"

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
