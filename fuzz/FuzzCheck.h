#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A property of the fuzzed code. When it does not hold, says which and
// aborts, so that libFuzzer reports the input as a finding and keeps it.
inline void Require(bool Holds, const char* Property, std::string_view Detail = {})
{
    if (Holds) return;
    std::fprintf(stderr, "property violated: %s\n", Property);
    if (!Detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(Detail.size()), Detail.data());
    std::abort();
}
