#include "ListingFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include <emmintrin.h>
#include <sys/stat.h>

void WriteListingLines(TByteSink& Sink, const TTextLines& Lines)
{
    TListingLineWriter Writer(Sink);
    Writer.Append(Lines.Text());
    Writer.Finish();
}

namespace {

// Copies [Text, End) to Out with every '\n' made CR LF, sixteen bytes at a
// time, and returns the end. Out has room for twice the text and sixteen
// bytes more.
char* WithCarriageReturns(const char* Text, const char* End, char* Out)
{
    const __m128i NewLine = _mm_set1_epi8('\n');
    for (; End - Text >= 16; Text += 16) {
        const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text));
        int Breaks = _mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, NewLine));
        if (Breaks == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Bytes);
            Out += 16;
            continue;
        }
        // The bytes between the breaks: every copy takes sixteen bytes and
        // keeps what belongs before the next break.
        alignas(16) char Block[32];
        _mm_store_si128(reinterpret_cast<__m128i*>(Block), Bytes);
        int Start = 0;
        while (Breaks != 0) {
            const int Break = std::countr_zero(static_cast<unsigned>(Breaks));
            Breaks &= Breaks - 1;
            std::memcpy(Out, Block + Start, 16);
            Out += Break - Start;
            *Out++ = '\r';
            *Out++ = '\n';
            Start = Break + 1;
        }
        std::memcpy(Out, Block + Start, static_cast<std::size_t>(16 - Start));
        Out += 16 - Start;
    }
    for (; Text < End; ++Text) {
        if (*Text == '\n') *Out++ = '\r';
        *Out++ = *Text;
    }
    return Out;
}

} // namespace

TListingLineWriter::TListingLineWriter(TByteSink& Sink) : Sink_(Sink) {}

void TListingLineWriter::Append(std::string_view Text)
{
    while (!Text.empty()) {
        if (!Chunk_) Chunk_ = std::make_unique_for_overwrite<char[]>(Capacity);
        // As much as the chunk takes if every byte were a line break.
        const std::size_t Taken = std::min(Text.size(), (Capacity - 16 - Used_) / 2);
        Used_ = static_cast<std::size_t>(
            WithCarriageReturns(Text.data(), Text.data() + Taken, Chunk_.get() + Used_) - Chunk_.get());
        Text.remove_prefix(Taken);
        if (Used_ > FlushAbove) {
            Sink_.Write({Chunk_.get(), Used_});
            Used_ = 0;
        }
    }
}

void TListingLineWriter::Finish()
{
    if (Used_ > 0) Sink_.Write({Chunk_.get(), Used_});
    Used_ = 0;
}

bool FileExists(const std::string& Path)
{
    struct stat Status;
    if (::stat(Path.c_str(), &Status) == 0) return true;
    // A dangling link has nothing behind it that a save could destroy (the save
    // creates its target), so there is nothing to confirm.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    // Something may be there that cannot be examined (a link loop): ask.
    return ::lstat(Path.c_str(), &Status) == 0;
}

void WriteLinesFile(const std::string& Path, const TTextLines& Lines)
{
    SafeReplace(Path, [&Lines](TByteSink& Sink) { WriteListingLines(Sink, Lines); });
}
