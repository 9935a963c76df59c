#pragma once

#include "ExtendedBits.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>

// An extended value as text, "SEEE:SSSSSSSSSSSSSSSS" (sign and exponent, then
// the significand, in hexadecimal), for test messages.
inline std::string Hex(TExtendedBits Value)
{
    char Text[24];
    std::snprintf(Text, sizeof Text, "%04X:%016" PRIX64, Value.SignExponent, Value.Significand);
    return Text;
}

inline void PrintTo(const TExtendedBits& Value, std::ostream* Out)
{
    *Out << Hex(Value);
}
