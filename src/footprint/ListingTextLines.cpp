#include "ListingTextLines.h"

#include <cstddef>

std::vector<std::string_view> ListingTextLines(std::string_view Text)
{
    std::vector<std::string_view> Lines;
    while (!Text.empty()) {
        const std::size_t Break = Text.find('\n');
        std::string_view Line = Text.substr(0, Break);
        if (Break != std::string_view::npos && Line.ends_with('\r')) Line.remove_suffix(1);
        Lines.push_back(Line);
        if (Break == std::string_view::npos) break;
        Text.remove_prefix(Break + 1);
    }
    return Lines;
}
