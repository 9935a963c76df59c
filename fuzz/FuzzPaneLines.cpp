// Splitting arbitrary pane text into the lines that Save writes: the lines
// joined with '\n' give the text back, no line holds a '\n', and the count
// follows the rule (a final line break adds no empty line, an empty text has
// no lines).

#include "SplitPaneLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TTextLines Lines = SplitPaneLines(Text);

    const std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
    const bool EndsInBreak = !Text.empty() && Text.back() == '\n';
    const std::size_t Expected = Text.empty() ? 0 : Breaks + (EndsInBreak ? 0 : 1);
    if (Lines.Count() != Expected) std::abort();

    std::string Joined;
    Joined.reserve(Size + 1);
    for (std::size_t Index = 0; Index < Lines.Count(); ++Index) {
        const std::string_view Line = Lines[Index];
        if (Line.find('\n') != std::string_view::npos) std::abort();
        if (Index > 0) Joined += '\n';
        Joined += Line;
    }
    if (EndsInBreak) Joined += '\n';
    if (Joined != Text) std::abort();
    return 0;
}
