#pragma once

// The texts that the tests expect of a listing.

#include "PadListing.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a listing, in order.
inline std::vector<std::string> Lines(const TPadListing& Listing)
{
    std::vector<std::string> Result;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Result.emplace_back(Listing[Index]);
    return Result;
}

// Text with every '\n' made CR LF: the bytes that saving it writes.
inline std::string WithCrLf(std::string_view Text)
{
    std::string Result;
    Result.reserve(Text.size() + Text.size() / 8);
    for (const char Char : Text) {
        if (Char == '\n') Result += '\r';
        Result += Char;
    }
    return Result;
}
