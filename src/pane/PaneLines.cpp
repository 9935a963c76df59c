#include "PaneLines.h"

#include <cstdint>
#include <cstring>

namespace {

// Ends the lines of the text that the writer holds in its room from Begin to
// End; the room has a byte beyond End for the last line's '\n'.
void EndLines(TTextLines::TWriter& Lines, char* Begin, char* End)
{
    // The lines keep a '\n' after each: the text itself, and the one
    // break that it may lack at the end.
    if (LastLineOpen(Begin == End, Begin != End && End[-1] == '\n')) *End++ = '\n';
    for (char* Pos = Begin; Pos < End;) {
        char* const Break = static_cast<char*>(std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos)));
        Pos = Lines.EndLine(Break);
    }
}

} // namespace

TTextLines SplitPaneLines(std::string_view Text)
{
    TTextLines Lines;
    // (No text is as long as the address space: the room below cannot wrap.)
    if (Text.empty() || Text.size() >= PTRDIFF_MAX) return Lines;
    TTextLines::TWriter Writer(Lines);
    char* const Begin = Writer.Room(Text.size() + 1);
    std::memcpy(Begin, Text.data(), Text.size());
    EndLines(Writer, Begin, Begin + Text.size());
    return Lines;
}
