#pragma once

#include "GatheringSink.h"

#include <chrono>
#include <cstddef>

// A sink that writes to a descriptor, in gathered chunks. It may be written
// from any thread; a failing write reports its error number where the
// program ignores the signals that it raises (IgnoreWriteSignals). Into a
// regular file, the system is asked to start writing each chunk out to the
// disk as soon as it is written, so that the disk works while the next chunk
// is made and the final fsync() waits only for the last ones.
class TFileSink final : public TGatheringSink {
public:
    // StallLimit: how long a write waits for a reader that takes nothing more.
    TFileSink(int Fd, std::chrono::milliseconds StallLimit);

private:
    // Writes Size bytes of Data, then starts their way to the disk.
    void Put(const char* Data, std::size_t Size) override;

    int Fd_;
    std::chrono::milliseconds StallLimit_;
    bool RegularFile_ = false;
};
