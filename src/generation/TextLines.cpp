#include "TextLines.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

TTextLines::TTextLines(const TTextLines& Other) : Ends_(Other.Ends_), GroupStarts_(Other.GroupStarts_)
{
    if (Other.Size_ == 0) return;
    Reallocate(Other.Size_);
    std::memcpy(Buffer_.get(), Other.Buffer_.get(), Other.Size_);
    Size_ = Other.Size_;
}

TTextLines::TTextLines(TTextLines&& Other) noexcept
    : Buffer_(std::move(Other.Buffer_)), Size_(std::exchange(Other.Size_, 0)),
      Capacity_(std::exchange(Other.Capacity_, 0)), Ends_(std::move(Other.Ends_)),
      GroupStarts_(std::move(Other.GroupStarts_))
{
    Other.Ends_.clear();
    Other.GroupStarts_.clear();
}

TTextLines& TTextLines::operator=(const TTextLines& Other)
{
    if (this != &Other) *this = TTextLines(Other);
    return *this;
}

TTextLines& TTextLines::operator=(TTextLines&& Other) noexcept
{
    if (this == &Other) return *this;
    Buffer_ = std::move(Other.Buffer_);
    Size_ = std::exchange(Other.Size_, 0);
    Capacity_ = std::exchange(Other.Capacity_, 0);
    Ends_ = std::move(Other.Ends_);
    GroupStarts_ = std::move(Other.GroupStarts_);
    Other.Ends_.clear();
    Other.GroupStarts_.clear();
    return *this;
}

void TTextLines::Add(std::string_view Line)
{
    TWriter Writer(*this);
    char* const Begin = Writer.Room(Line.size() + 1);
    if (!Line.empty()) std::memcpy(Begin, Line.data(), Line.size());
    Writer.EndLine(Begin + Line.size());
}

void TTextLines::LineTooLong()
{
    // The end was not pushed yet, so this test matches the one in AddLineEnd that pushed the group
    // start.
    if ((Ends_.size() & GroupMask) == 0) GroupStarts_.pop_back();
    throw std::length_error("TTextLines: lines too long");
}

void TTextLines::BadLineEnd()
{
    throw std::logic_error("TTextLines: a line must end inside the room handed out, after the lines");
}

std::size_t TTextLines::Start(std::size_t Index) const
{
    const std::size_t Group = Index >> GroupShift;
    if ((Index & GroupMask) == 0) return GroupStarts_[Group];
    return GroupStarts_[Group] + Ends_[Index - 1];
}

std::string_view TTextLines::operator[](std::size_t Index) const
{
    const std::size_t Begin = Start(Index);
    const std::size_t End = GroupStarts_[Index >> GroupShift] + Ends_[Index];
    return Text().substr(Begin, End - 1 - Begin);
}

void TTextLines::Clear()
{
    Size_ = 0;
    Ends_.clear();
    GroupStarts_.clear();
}

void TTextLines::TWriter::Clear() noexcept
{
    Lines_.Clear();
    Limit_ = 0;
}

void TTextLines::Reserve(std::size_t Lines, std::size_t Bytes)
{
    if (Bytes > Capacity_) Reallocate(Bytes);
    Ends_.reserve(Lines);
    GroupStarts_.reserve((Lines >> GroupShift) + 1);
}

void TTextLines::Grow(std::size_t Bytes)
{
    if (Bytes > SIZE_MAX - Size_) throw std::length_error("TTextLines: too large");
    // By half again, so that lines added one by one cost amortised constant
    // time.
    const std::size_t Needed = Size_ + Bytes;
    const std::size_t Larger = Capacity_ + Capacity_ / 2;
    Reallocate(Needed > Larger ? (Needed > 256 ? Needed : 256) : Larger);
}

void TTextLines::Reallocate(std::size_t Capacity)
{
    void* const Block = std::realloc(Buffer_.get(), Capacity);
    // A failed realloc leaves the old block valid and still owned by Buffer_. After success the
    // old pointer must be released, not freed again.
    if (Block == nullptr) throw std::bad_alloc();
    (void)Buffer_.release();
    Buffer_.reset(static_cast<char*>(Block));
    Capacity_ = Capacity;
}
