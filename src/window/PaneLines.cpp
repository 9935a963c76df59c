#include "PaneLines.h"

#include <cstring>

void AddWrittenPaneLines(TPadListing& Lines, char* Begin, char* End)
{
    if (Begin == End) return;
    // The listing keeps a '\n' after every line, which is the text itself
    // plus the one break that it may lack at the end.
    if (End[-1] != '\n') *End++ = '\n';
    for (const char* Pos = Begin; Pos < End;) {
        const char* const Break =
            static_cast<const char*>(std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos)));
        Lines.AddWrittenLine(Break + 1);
        Pos = Break + 1;
    }
}

TPadListing SplitPaneLines(std::string_view Text)
{
    TPadListing Lines;
    if (Text.empty()) return Lines;
    char* const Begin = Lines.AppendRoom(Text.size() + 1);
    std::memcpy(Begin, Text.data(), Text.size());
    AddWrittenPaneLines(Lines, Begin, Begin + Text.size());
    return Lines;
}
