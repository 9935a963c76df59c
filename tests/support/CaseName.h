#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a parameterised test after its case's Name, in the letters and
// digits that GoogleTest allows: "a created listing, all of it" becomes
// "acreatedlistingallofit".
struct TCaseName {
    template <class TCase>
    std::string operator()(const testing::TestParamInfo<TCase>& Info) const
    {
        std::string Name;
        for (const char* Char = Info.param.Name; *Char != '\0'; ++Char)
            if (std::isalnum(static_cast<unsigned char>(*Char))) Name += *Char;
        return Name;
    }
};
