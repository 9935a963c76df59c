#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// An ordered sequence of 8-bit text lines without terminators: a pad
// listing, the pane's lines, a picture's lines.
//
// All lines live in one buffer, each followed by '\n', so that Text() is the
// whole text ready to be shown or written; the line index holds one 32-bit
// end offset per line, relative to the start of its group of 65536 lines.
class TTextLines {
public:
    TTextLines() = default;
    TTextLines(const TTextLines& Other);
    TTextLines(TTextLines&& Other) noexcept;
    TTextLines& operator=(const TTextLines& Other);
    TTextLines& operator=(TTextLines&& Other) noexcept;
    ~TTextLines() = default;

    void Add(std::string_view Line);
    std::size_t Count() const { return Ends_.size(); }
    std::string_view operator[](std::size_t Index) const;
    void Clear();

    // Every line followed by '\n'.
    std::string_view Text() const { return std::string_view(Buffer_.get(), Size_); }

    // Reserves room for about this many lines of this total size.
    void Reserve(std::size_t Lines, std::size_t Bytes);

    // Writes lines in place, straight into the buffer (below).
    class TWriter;

private:
    static constexpr unsigned GroupShift = 16;
    static constexpr std::size_t GroupMask = (std::size_t{1} << GroupShift) - 1;

    struct TFree {
        void operator()(char* Block) const { std::free(Block); }
    };

    // Counts the text up to NewSize as the next line; its '\n' is in place.
    void AddLineEnd(std::size_t NewSize)
    {
        if ((Ends_.size() & GroupMask) == 0) GroupStarts_.push_back(Size_);
        const std::size_t Relative = NewSize - GroupStarts_.back();
        if (Relative > UINT32_MAX) LineTooLong();
        Ends_.push_back(static_cast<std::uint32_t>(Relative));
        Size_ = NewSize;
    }

    std::size_t Start(std::size_t Index) const;
    // Makes room for at least Bytes more characters after the lines.
    void Grow(std::size_t Bytes);
    void Reallocate(std::size_t Capacity);
    // Undoes a group start of a line that was not added and throws.
    [[noreturn]] void LineTooLong();
    [[noreturn]] static void BadLineEnd();

    // The text lives in a malloc'd block, so that a large text that
    // outgrows its reservation grows in place (realloc) rather than by
    // copying into a second block as large.
    std::unique_ptr<char, TFree> Buffer_;
    std::size_t Size_ = 0;
    std::size_t Capacity_ = 0;
    std::vector<std::uint32_t> Ends_;
    std::vector<std::size_t> GroupStarts_;
};

// Writes lines straight into the buffer, for a writer that formats in place.
// Room() hands out room after the lines and returns where writing goes;
// EndLine() ends the next line at a place in the room, where it puts the
// line's '\n'. The lines count only whole lines: text written into the room
// but not ended as a line is not kept. While a writer is open, lines are
// added, and they are emptied, only through it.
class TTextLines::TWriter {
public:
    explicit TWriter(TTextLines& Lines) : Lines_(Lines) {}
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    // Room for Bytes more characters after the lines.
    char* Room(std::size_t Bytes)
    {
        if (Lines_.Capacity_ - Lines_.Size_ < Bytes) Lines_.Grow(Bytes);
        Limit_ = Lines_.Size_ + Bytes;
        return Lines_.Buffer_.get() + Lines_.Size_;
    }

    // The next line ends at Break, inside the room: puts its '\n' there and
    // returns the place after it.
    char* EndLine(char* Break)
    {
        const std::size_t Line = Offset(Break);
        // One comparison for both bounds, Size_ <= Line < Limit_.
        if (Line - Lines_.Size_ >= Limit_ - Lines_.Size_) [[unlikely]]
            BadLineEnd();
        *Break = '\n';
        Lines_.AddLineEnd(Line + 1);
        return Break + 1;
    }

    // Empties the lines as TTextLines::Clear() does, keeping their buffer
    // and the room of their line index for the lines that follow. The room
    // handed out before is gone; ask for room again.
    void Clear() noexcept;

private:
    // Where End lies in the buffer (a huge value when before it).
    std::size_t Offset(const char* End) const { return static_cast<std::size_t>(End - Lines_.Buffer_.get()); }

    TTextLines& Lines_;
    // The end of the room handed out, as an offset in the buffer.
    std::size_t Limit_ = 0;
};
