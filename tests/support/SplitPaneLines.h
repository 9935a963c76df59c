#pragma once

// The pane's text cut into its lines by the pane's line rule (LastLineOpen),
// as the reference that the pane's own reading is compared with.

#include "PaneLines.h"
#include "TextLines.h"

#include <cstdint>
#include <cstring>
#include <string_view>

// The lines of the pane's text ('\n' between lines, 8-bit form).
inline TTextLines SplitPaneLines(std::string_view Text)
{
    TTextLines Lines;
    // (No text is as long as the address space: the room below cannot wrap.)
    if (Text.empty() || Text.size() >= PTRDIFF_MAX) return Lines;
    TTextLines::TWriter Writer(Lines);
    char* const Begin = Writer.Room(Text.size() + 1);
    std::memcpy(Begin, Text.data(), Text.size());
    char* End = Begin + Text.size();
    // The lines keep a '\n' after each: the text itself, and the one break
    // that it may lack at the end.
    if (LastLineOpen(false, End[-1] == '\n')) *End++ = '\n';
    for (char* Pos = Begin; Pos < End;) {
        char* const Break = static_cast<char*>(std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos)));
        Pos = Writer.EndLine(Break);
    }
    return Lines;
}
