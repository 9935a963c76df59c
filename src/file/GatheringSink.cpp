#include "GatheringSink.h"

#include <cstring>
#include <utility>

void TGatheringSink::Write(std::string_view Bytes)
{
    Size_ += Bytes.size();
    if (Bytes.size() > Capacity - Used_) {
        Flush();
        if (Bytes.size() >= Capacity) {
            Put(Bytes.data(), Bytes.size());
            return;
        }
    }
    if (Bytes.empty()) return;
    if (!Buffer_) Buffer_ = std::make_unique_for_overwrite<char[]>(Capacity);
    std::memcpy(Buffer_.get() + Used_, Bytes.data(), Bytes.size());
    Used_ += Bytes.size();
}

void TGatheringSink::Flush()
{
    if (Used_ == 0) return;
    const std::size_t Gathered = std::exchange(Used_, 0);
    Put(Buffer_.get(), Gathered);
}
