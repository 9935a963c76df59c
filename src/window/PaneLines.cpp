#include "PaneLines.h"

#include <cstring>

TPadListing SplitPaneLines(std::string_view Text)
{
    TPadListing Lines;
    if (Text.empty()) return Lines;
    TPadListing::TWriter Writer(Lines);
    char* const Begin = Writer.Room(Text.size() + 1);
    std::memcpy(Begin, Text.data(), Text.size());
    // The listing keeps a '\n' after every line: the text itself, and the one
    // break that it may lack at the end.
    char* End = Begin + Text.size();
    if (LastLineOpen(false, Text.back() == '\n')) *End++ = '\n';
    for (char* Pos = Begin; Pos < End;) {
        char* const Break = static_cast<char*>(std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos)));
        Pos = Writer.EndLine(Break);
    }
    return Lines;
}
