#pragma once

// How the fields' texts are read as numbers: the decimal reader and the
// whole-number reader.

#include <cstdint>
#include <string_view>

// Reads a decimal number. Never rejects text: invalid text yields the digits
// read before the stop, as a whole number. Throws EOverflow when the value is
// beyond the range of a double.
double ReadDecimal(std::string_view Text);

// Reads a whole number, decimal or hexadecimal ("$1F", "x1F", "0x1F").
// Never rejects text and never throws; out-of-range values saturate.
std::int32_t ReadInteger(std::string_view Text);
