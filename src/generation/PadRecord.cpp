#include "PadRecord.h"

#include <cstring>
#include <string_view>

namespace {

char* WriteText(char* Out, std::string_view Text)
{
    std::memcpy(Out, Text.data(), Text.size());
    return Out + Text.size();
}

} // namespace

TPadRecord::TPadRecord(std::int32_t PadSize, std::int32_t HoleSize)
{
    char* Out = WriteSizes(Tail_, PadSize, HoleSize);
    *Out++ = '\n';
    Out = WriteText(Out, PadRecordClosing);
    *Out++ = '\n';
    TailLength_ = static_cast<std::size_t>(Out - Tail_);
}

char* TPadRecord::WriteSizes(char* Out, std::int32_t PadSize, std::int32_t HoleSize)
{
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    Out = WriteText(Out, " 1 ");
    Out = WriteInteger(Out, HoleSize);
    return WriteText(Out, " 1 13");
}
