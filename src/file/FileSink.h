#pragma once

#include "SafeReplace.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// A sink that writes to a descriptor, gathering small pieces first. It may
// be written from any thread; a failing write reports its error number where
// the program ignores the signals that it raises (IgnoreWriteSignals). Into a
// regular file, the system is asked to start writing each piece out to the
// disk as soon as it is written, so that the disk works while the next piece
// is made and the final fsync() waits only for the last ones.
class TFileSink final : public TByteSink {
public:
    // StallLimit: how long a write waits for a reader that takes nothing more.
    TFileSink(int Fd, std::chrono::milliseconds StallLimit);

    void Write(std::string_view Bytes) override;
    // Writes what has been gathered.
    void Flush();
    // The bytes taken so far.
    std::uint64_t Size() const { return Size_; }

private:
    // Writes Size bytes of Data, then starts their way to the disk.
    void Put(const char* Data, std::size_t Size);

    static constexpr std::size_t Capacity = std::size_t{1} << 20;

    int Fd_;
    std::chrono::milliseconds StallLimit_;
    bool RegularFile_ = false;
    std::unique_ptr<char[]> Buffer_;
    std::size_t Used_ = 0;
    std::uint64_t Size_ = 0;
};
