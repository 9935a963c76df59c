#pragma once

// A text cut into lines as a file's reader cuts it: at each '\n', so that a
// text ending in a line break ends in an empty line.

#include <string_view>
#include <vector>

inline std::vector<std::string_view> LinesOf(std::string_view Text)
{
    std::vector<std::string_view> Lines;
    for (;;) {
        const std::size_t Break = Text.find('\n');
        Lines.push_back(Text.substr(0, Break));
        if (Break == std::string_view::npos) return Lines;
        Text.remove_prefix(Break + 1);
    }
}
