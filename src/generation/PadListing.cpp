/*
 * Keeps all lines in one buffer, each closed by a newline, and finds them by index. Line ends are
 * stored in 32 bits relative to the start of their group, and only the group starts take full-size
 * offsets.
 */
#include "PadListing.h"

#include <limits>
#include <stdexcept>

void TPadListing::Add(std::string_view Line)
{
    const bool NewGroup = (Ends_.size() & GroupMask) == 0;
    if (NewGroup) GroupStarts_.push_back(Buffer_.size());
    Buffer_.append(Line);
    Buffer_.push_back('\n');
    const std::size_t Relative = Buffer_.size() - GroupStarts_.back();
    if (Relative > std::numeric_limits<std::uint32_t>::max()) {
        // Undo, so the listing stays as it was before the call.
        Buffer_.resize(Buffer_.size() - Line.size() - 1);
        if (NewGroup) GroupStarts_.pop_back();
        throw std::length_error("TPadListing: lines too long");
    }
    // Counted last, so a line that was refused never shows in Ends_.
    Ends_.push_back(static_cast<std::uint32_t>(Relative));
}

std::size_t TPadListing::Start(std::size_t Index) const
{
    const std::size_t Group = Index >> GroupShift;
    // A group's first line has no earlier end within the group to start from.
    if ((Index & GroupMask) == 0) return GroupStarts_[Group];
    return GroupStarts_[Group] + Ends_[Index - 1];
}

std::string_view TPadListing::operator[](std::size_t Index) const
{
    const std::size_t Begin = Start(Index);
    const std::size_t End = GroupStarts_[Index >> GroupShift] + Ends_[Index];
    // Drops the newline. The view points into Buffer_, so a later Add may invalidate it.
    return std::string_view(Buffer_).substr(Begin, End - 1 - Begin);
}

void TPadListing::Clear()
{
    Buffer_.clear();
    Ends_.clear();
    GroupStarts_.clear();
}

void TPadListing::Reserve(std::size_t Lines, std::size_t Bytes)
{
    Buffer_.reserve(Bytes);
    Ends_.reserve(Lines);
    GroupStarts_.reserve((Lines >> GroupShift) + 1);
}
