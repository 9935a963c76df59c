#include "PaneLines.h"

#include <cstring>

void AddWrittenPaneLines(TPadListing::TWriter& Lines, char* Begin, char* End)
{
    if (Begin == End) return;
    // The listing keeps a '\n' after every line, which is the text itself
    // plus the one break that it may lack at the end.
    if (End[-1] != '\n') *End++ = '\n';
    for (char* Pos = Begin; Pos < End;) {
        char* const Break = static_cast<char*>(std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos)));
        Pos = Lines.EndLine(Break);
    }
}

TPadListing SplitPaneLines(std::string_view Text)
{
    TPadListing Lines;
    if (Text.empty()) return Lines;
    TPadListing::TWriter Writer(Lines);
    char* const Begin = Writer.Room(Text.size() + 1);
    std::memcpy(Begin, Text.data(), Text.size());
    AddWrittenPaneLines(Writer, Begin, Begin + Text.size());
    return Lines;
}
