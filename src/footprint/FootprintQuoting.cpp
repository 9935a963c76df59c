#include "FootprintQuoting.h"

std::string QuotedFootprintString(std::string_view Text)
{
    std::string Quoted;
    Quoted.reserve(Text.size() + 2);
    Quoted += '"';
    for (const char C : Text) {
        if (C == '"' || C == '\\') Quoted += '\\';
        Quoted += C;
    }
    Quoted += '"';
    return Quoted;
}
