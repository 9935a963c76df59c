#pragma once

// Decimal texts for the comparisons of the number formatter with its
// references.

#include <cstddef>
#include <cstdlib>
#include <random>
#include <string>

// The double nearest to a decimal text, as the C library reads it.
inline double Decimal(const std::string& Text)
{
    return std::strtod(Text.c_str(), nullptr);
}

// Count random decimal digits, the first of them not 0.
inline std::string RandomDigits(std::mt19937_64& Random, std::size_t Count)
{
    std::string Digits(Count, '0');
    for (char& Digit : Digits) Digit = static_cast<char>('0' + Random() % 10);
    if (Digits[0] == '0') Digits[0] = '1';
    return Digits;
}
