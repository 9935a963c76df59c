#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered sequence of 8-bit text lines without terminators.
//
// All lines live in one buffer, each followed by '\n', so that Text() is the
// whole listing ready to be shown or written; the line index holds one 32-bit
// end offset per line, relative to the start of its group of 65536 lines.
class TPadListing {
public:
    void Add(std::string_view Line);
    std::size_t Count() const { return Ends_.size(); }
    std::string_view operator[](std::size_t Index) const;
    void Clear();

    // Every line followed by '\n'.
    std::string_view Text() const { return Buffer_; }

    // Reserves room for about this many lines of this total size.
    void Reserve(std::size_t Lines, std::size_t Bytes);

private:
    static constexpr unsigned GroupShift = 16;
    static constexpr std::size_t GroupMask = (std::size_t{1} << GroupShift) - 1;

    std::size_t Start(std::size_t Index) const;

    std::string Buffer_;
    std::vector<std::uint32_t> Ends_;
    std::vector<std::size_t> GroupStarts_;
};
