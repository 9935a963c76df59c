#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// An ordered sequence of 8-bit text lines without terminators.
//
// All lines live in one buffer, each followed by '\n', so that Text() is the
// whole listing ready to be shown or written; the line index holds one 32-bit
// end offset per line, relative to the start of its group of 65536 lines.
class TPadListing {
public:
    TPadListing() = default;
    TPadListing(const TPadListing& Other);
    TPadListing(TPadListing&& Other) noexcept;
    TPadListing& operator=(const TPadListing& Other);
    TPadListing& operator=(TPadListing&& Other) noexcept;
    ~TPadListing() = default;

    void Add(std::string_view Line);
    std::size_t Count() const { return Ends_.size(); }
    std::string_view operator[](std::size_t Index) const;
    void Clear();

    // Every line followed by '\n'.
    std::string_view Text() const { return std::string_view(Buffer_.get(), Size_); }

    // Reserves room for about this many lines of this total size.
    void Reserve(std::size_t Lines, std::size_t Bytes);

    // Writing lines in place, for a writer that formats straight into the
    // buffer: AppendRoom makes room for Bytes more characters and returns
    // where the next line begins; the writer puts whole lines there, each
    // followed by '\n', and then calls AddWrittenLine once per line, in order,
    // with the end of that line's '\n'. Nothing written counts before that;
    // what was written but not yet added stays in place when a later
    // AppendRoom makes more room.
    char* AppendRoom(std::size_t Bytes)
    {
        if (Capacity_ - Size_ < Bytes) Grow(Bytes);
        return Buffer_.get() + Size_;
    }
    void AddWrittenLine(const char* End)
    {
        const std::size_t NewSize = static_cast<std::size_t>(End - Buffer_.get());
        if ((Ends_.size() & GroupMask) == 0) GroupStarts_.push_back(Size_);
        const std::size_t Relative = NewSize - GroupStarts_.back();
        if (Relative > UINT32_MAX) LineTooLong();
        Ends_.push_back(static_cast<std::uint32_t>(Relative));
        Size_ = NewSize;
    }

private:
    static constexpr unsigned GroupShift = 16;
    static constexpr std::size_t GroupMask = (std::size_t{1} << GroupShift) - 1;

    struct TFree {
        void operator()(char* Block) const { std::free(Block); }
    };

    std::size_t Start(std::size_t Index) const;
    // Makes room for at least Bytes more characters.
    void Grow(std::size_t Bytes);
    void Reallocate(std::size_t Capacity);
    // Undoes a group start of a line that was not added and throws.
    [[noreturn]] void LineTooLong();

    // The text lives in a malloc'd block, so that a large listing that
    // outgrows its reservation grows in place (realloc) rather than by
    // copying into a second block as large.
    std::unique_ptr<char, TFree> Buffer_;
    std::size_t Size_ = 0;
    std::size_t Capacity_ = 0;
    std::vector<std::uint32_t> Ends_;
    std::vector<std::size_t> GroupStarts_;
};
