#pragma once

#include "SafeReplace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// A sink that gathers small pieces into chunks of a mebibyte before it puts
// them out, so that a file gets few large writes; each system's file sink
// says how a chunk is written.
class TGatheringSink : public TByteSink {
public:
    void Write(std::string_view Bytes) final;
    // Writes what has been gathered.
    void Flush();
    // The bytes taken so far.
    std::uint64_t Size() const { return Size_; }

protected:
    TGatheringSink() = default;
    ~TGatheringSink() = default;

    // Writes Size bytes of Data, or throws EInOutError.
    virtual void Put(const char* Data, std::size_t Size) = 0;

private:
    static constexpr std::size_t Capacity = std::size_t{1} << 20;

    std::unique_ptr<char[]> Buffer_;
    std::size_t Used_ = 0;
    std::uint64_t Size_ = 0;
};
