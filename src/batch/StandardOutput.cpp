#include "StandardOutput.h"

#include "ClosedPipe.h"
#include "InOutError.h"
#include "ListingStream.h"

#include <unistd.h>

namespace {

template <typename TWrite>
void WriteToStandardOutput(TWrite&& Write)
{
    try {
        Write();
    } catch (const EInOutError& Error) {
        if (ReaderHasGone(Error.ErrorCode)) EndAsAClosedPipeEndsATool();
        throw;
    }
}

} // namespace

void WriteListingToStandardOutput(const TPadListing& Listing)
{
    WriteToStandardOutput([&Listing] { WriteListingStream(STDOUT_FILENO, Listing); });
}

void WriteTextToStandardOutput(std::string_view Text)
{
    WriteToStandardOutput([Text] { WriteStreamText(STDOUT_FILENO, Text); });
}
