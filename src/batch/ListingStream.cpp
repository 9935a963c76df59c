#include "ListingStream.h"

#include "ListingFile.h"

#include <cerrno>
#include <cstddef>

#include <poll.h>
#include <unistd.h>

namespace {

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

// The stream as the sink of a listing's bytes: each piece written at once.
class TStreamSink final : public TByteSink {
public:
    explicit TStreamSink(int Fd) : Fd_(Fd) {}
    void Write(std::string_view Bytes) override { WriteAll(Fd_, Bytes.data(), Bytes.size()); }

private:
    int Fd_;
};

} // namespace

void WriteListingStream(int Fd, const TPadListing& Listing)
{
    TStreamSink Sink(Fd);
    WriteListingLines(Sink, Listing);
}

void WriteStreamText(int Fd, std::string_view Text)
{
    WriteAll(Fd, Text.data(), Text.size());
}
