#pragma once

#include "InOutError.h"
#include "SafeReplace.h"
#include "TextLines.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// True when something exists under Path: the question before replacing it,
// for a listing, a footprint or a picture alike.
bool FileExists(const std::string& Path);

// Writes every line of Lines (a listing, or a picture's lines), each followed
// by CR LF, to Path. The old file stays intact when the write fails. Throws
// EInOutError.
void WriteLinesFile(const std::string& Path, const TTextLines& Lines);

// Puts every line of Lines, each followed by CR LF, into Sink, gathered into
// large chunks: the bytes of a saved listing, for a file or a stream.
void WriteListingLines(TByteSink& Sink, const TTextLines& Lines);

// The same for lines that come in pieces of text, in the system's 8-bit form
// with '\n' after every line as TTextLines::Text() holds them; a piece may
// end anywhere. The chunks that reach Sink hold more than a mebibyte each
// (but the last), so that a gathering sink passes them on as they are.
class TListingLineWriter {
public:
    explicit TListingLineWriter(TByteSink& Sink);
    TListingLineWriter(const TListingLineWriter&) = delete;
    TListingLineWriter& operator=(const TListingLineWriter&) = delete;

    void Append(std::string_view Text);
    // Puts what is gathered into Sink.
    void Finish();

private:
    static constexpr std::size_t FlushAbove = std::size_t{1} << 20;
    static constexpr std::size_t Capacity = 2 * FlushAbove + 16;

    TByteSink& Sink_;
    std::unique_ptr<char[]> Chunk_;
    std::size_t Used_ = 0;
};
