#include "ListingStream.h"

#include "ListingFile.h"
#include "WriteAll.h"

namespace {

// The stream as the sink of a listing's bytes: each piece written at once.
class TStreamSink final : public TByteSink {
public:
    explicit TStreamSink(int Fd) : Fd_(Fd) {}
    void Write(std::string_view Bytes) override
    {
        WriteAll(Fd_, Bytes.data(), Bytes.size(), WaitAsLongAsItTakes);
    }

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
    WriteAll(Fd, Text.data(), Text.size(), WaitAsLongAsItTakes);
}
