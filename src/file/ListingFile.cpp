#include "ListingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

void WriteListingLines(TByteSink& Sink, const TPadListing& Listing)
{
    constexpr std::size_t ChunkSize = std::size_t{8} << 20;
    // Each line with its '\n' in Text() becomes the line with CR LF.
    const std::size_t Total = Listing.Text().size() + Listing.Count();
    if (Total == 0) return;
    const std::size_t Capacity = std::min(Total, ChunkSize);
    const std::unique_ptr<char[]> Chunk = std::make_unique_for_overwrite<char[]>(Capacity);
    std::size_t Used = 0;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) {
        const std::string_view Line = Listing[Index];
        const std::size_t Needed = Line.size() + 2;
        if (Needed > Capacity - Used) {
            Sink.Write({Chunk.get(), Used});
            Used = 0;
            if (Needed > Capacity) {
                Sink.Write(Line);
                Sink.Write("\r\n");
                continue;
            }
        }
        std::memcpy(Chunk.get() + Used, Line.data(), Line.size());
        Used += Line.size();
        Chunk[Used++] = '\r';
        Chunk[Used++] = '\n';
    }
    Sink.Write({Chunk.get(), Used});
}

bool ListingFileExists(const std::string& Path)
{
    struct stat Status;
    if (::stat(Path.c_str(), &Status) == 0) return true;
    // A dangling link has nothing behind it that a save could destroy (the save
    // creates its target), so there is nothing to confirm.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    // Something may be there that cannot be examined (a link loop): ask.
    return ::lstat(Path.c_str(), &Status) == 0;
}

void WriteListingFile(const std::string& Path, const TPadListing& Listing)
{
    SafeReplace(Path, [&Listing](TByteSink& Sink) { WriteListingLines(Sink, Listing); });
}
