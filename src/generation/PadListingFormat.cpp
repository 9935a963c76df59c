#include "PadListingFormat.h"

#include <cstring>

namespace {

char* WriteText(char* Out, std::string_view Text)
{
    std::memcpy(Out, Text.data(), Text.size());
    return Out + Text.size();
}

} // namespace

char* WritePadLine(char* Out, double X, double Y, std::int32_t PadSize, std::int32_t HoleSize)
{
    Out = WriteDecimal(Out, X);
    *Out++ = ' ';
    Out = WriteDecimal(Out, Y);
    return WritePadSizes(Out, PadSize, HoleSize);
}

char* WritePadSizes(char* Out, std::int32_t PadSize, std::int32_t HoleSize)
{
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    Out = WriteText(Out, " 1 ");
    Out = WriteInteger(Out, HoleSize);
    return WriteText(Out, " 1 13");
}

std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize,
                                           std::int32_t HoleSize)
{
    char Line[MaxPadLineLength];
    return {std::string(PadRecordOpening), std::string(Line, WritePadLine(Line, X, Y, PadSize, HoleSize)),
            std::string(PadRecordClosing)};
}
