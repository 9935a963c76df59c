#include "PaneLines.h"

#include <cstring>

namespace {

// The number of '\n' in Text.
std::size_t CountLineBreaks(std::string_view Text)
{
    std::size_t Count = 0;
    const char* Pos = Text.data();
    const char* const End = Pos + Text.size();
    while (Pos < End) {
        const void* Found = std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos));
        if (Found == nullptr) break;
        ++Count;
        Pos = static_cast<const char*>(Found) + 1;
    }
    return Count;
}

} // namespace

TPadListing SplitPaneLines(std::string_view Text)
{
    TPadListing Lines;
    if (Text.empty()) return Lines;

    const bool EndsInBreak = Text.back() == '\n';
    const std::size_t Count = CountLineBreaks(Text) + (EndsInBreak ? 0 : 1);
    // The listing keeps a '\n' after every line: the text itself, plus the
    // one break it lacks at the end.
    Lines.Reserve(Count, Text.size() + (EndsInBreak ? 0 : 1));

    const char* Pos = Text.data();
    const char* const End = Pos + Text.size();
    while (Pos < End) {
        const void* Found = std::memchr(Pos, '\n', static_cast<std::size_t>(End - Pos));
        if (Found == nullptr) {
            Lines.Add(std::string_view(Pos, static_cast<std::size_t>(End - Pos)));
            break;
        }
        const char* const LineEnd = static_cast<const char*>(Found);
        Lines.Add(std::string_view(Pos, static_cast<std::size_t>(LineEnd - Pos)));
        Pos = LineEnd + 1;
    }
    return Lines;
}
