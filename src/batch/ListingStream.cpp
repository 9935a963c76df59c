#include "ListingStream.h"

#include "ListingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

#include <poll.h>
#include <unistd.h>

namespace {

// Large enough that the system calls cost nothing beside the copying, small
// enough to stay in the processor's cache.
constexpr std::size_t ChunkSize = std::size_t{1} << 20;

void WriteAll(int Fd, const char* Data, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, Size);
        if (Written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd Ready{Fd, POLLOUT, 0};
                if (::poll(&Ready, 1, -1) < 0 && errno != EINTR) throw EInOutError(errno);
                continue;
            }
            throw EInOutError(errno);
        }
        if (Written == 0) throw EInOutError(EIO);
        Data += Written;
        Size -= static_cast<std::size_t>(Written);
    }
}

} // namespace

void WriteListingStream(int Fd, const TPadListing& Listing)
{
    // The listing's text ends every line in '\n'; each becomes CR LF.
    const std::string_view Text = Listing.Text();
    if (Text.empty()) return;
    const std::size_t Capacity = std::min(Text.size() + Listing.Count(), ChunkSize);
    const std::unique_ptr<char[]> Chunk = std::make_unique_for_overwrite<char[]>(Capacity);
    std::size_t Used = 0;
    const char* Line = Text.data();
    const char* const End = Line + Text.size();
    while (Line < End) {
        const char* const Break =
            static_cast<const char*>(std::memchr(Line, '\n', static_cast<std::size_t>(End - Line)));
        const std::size_t Length = static_cast<std::size_t>(Break - Line);
        if (Length + 2 > Capacity - Used) {
            WriteAll(Fd, Chunk.get(), Used);
            Used = 0;
            if (Length + 2 > Capacity) {
                // A line longer than a chunk goes out on its own.
                WriteAll(Fd, Line, Length);
                WriteAll(Fd, "\r\n", 2);
                Line = Break + 1;
                continue;
            }
        }
        std::memcpy(Chunk.get() + Used, Line, Length);
        Used += Length;
        Chunk[Used++] = '\r';
        Chunk[Used++] = '\n';
        Line = Break + 1;
    }
    WriteAll(Fd, Chunk.get(), Used);
}

void WriteStreamText(int Fd, std::string_view Text)
{
    WriteAll(Fd, Text.data(), Text.size());
}
