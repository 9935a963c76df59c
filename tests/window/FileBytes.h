#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The bytes of the file at Path, or "" when there is none.
inline std::string FileBytes(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}
