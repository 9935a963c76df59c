#pragma once

#include "SafeReplace.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// How long a write waits for a reader that takes nothing more (a FIFO, a
// terminal, a device opened without blocking) before the save ends with
// ETIMEDOUT. Each piece taken starts the wait anew.
constexpr std::chrono::seconds StallLimit{5};

// Writes all of Data to Fd. Throws EInOutError.
void WriteAll(int Fd, const char* Data, std::size_t Size);

// A sink that writes to a descriptor, gathering small pieces first. It may
// be written from any thread; a failing write reports its error number where
// the program ignores the signals that it raises (IgnoreWriteSignals). Into a
// regular file, the system is asked to start writing each piece out to the
// disk as soon as it is written, so that the disk works while the next piece
// is made and the final fsync() waits only for the last ones.
class TFileSink final : public TByteSink {
public:
    explicit TFileSink(int Fd);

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
    bool RegularFile_ = false;
    std::unique_ptr<char[]> Buffer_;
    std::size_t Used_ = 0;
    std::uint64_t Size_ = 0;
};
