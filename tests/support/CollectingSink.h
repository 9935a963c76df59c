#pragma once

#include "InOutError.h"
#include "SafeReplace.h"

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Keeps what it is given, and the size of each chunk; with a Room, fails
// with ENOSPC, as a full disk does, when a chunk would go beyond it.
class TCollectingSink final : public TByteSink {
public:
    TCollectingSink() = default;
    explicit TCollectingSink(std::size_t Room) : Room_(Room) {}

    void Write(std::string_view Bytes) override
    {
        if (Bytes.size() > Room_ - Text.size()) throw EInOutError(ENOSPC);
        Chunks.push_back(Bytes.size());
        Text.append(Bytes);
    }

    std::string Text;
    std::vector<std::size_t> Chunks;

private:
    std::size_t Room_ = std::string::npos;
};
