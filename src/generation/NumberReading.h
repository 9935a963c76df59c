#pragma once

// How the fields' texts are read as numbers: the decimal reader and the
// whole-number reader.

#include <cstddef>
#include <cstdint>
#include <string_view>

// How far a reader takes a text, and the parts it reads: the one grammar of
// both readers, which the readers compute from and which a description of
// the reading (the fields' tooltips) shows.
struct TNumberScan {
    std::size_t Start = 0; // after the leading blanks
    std::size_t Stop = 0;  // where the reading stopped, or the text's end
    bool Whole = false;    // the whole text was read as a number
    char Sign = 0;         // '+', '-' or none
};

struct TDecimalScan : TNumberScan {
    std::string_view Digits;   // before the point
    std::string_view Decimals; // after it
    bool Exponent = false;     // an exponent with its digits was read
    bool NegativeExponent = false;
    std::string_view ExponentDigits;
};

struct TIntegerScan : TNumberScan {
    std::string_view Prefix; // "$", "x" or "0x" of a hexadecimal number
    std::string_view Digits;
};

// The decimal reader's steps over Text: blanks, a sign, digits, a point and
// digits, "E" with an optional sign and digits. An "E" without digits stops
// the reading at the "E".
TDecimalScan ScanDecimal(std::string_view Text);

// The exponent of a scanned decimal number as the decimal reader takes it:
// its digits' value with its sign, held within the 32-bit range (far beyond
// any power of ten that a double reaches); 0 where there is none.
std::int32_t ExponentOf(const TDecimalScan& Scan);

// The whole-number reader's steps over Text: blanks, then a hexadecimal
// prefix and hexadecimal digits, or a sign and decimal digits.
TIntegerScan ScanInteger(std::string_view Text);

// Reads a decimal number. Never rejects text: invalid text (one that the
// scan does not read as a whole) yields the digits read before the stop, as
// a whole number. Throws EOverflow when the value is
// beyond the range of a double.
double ReadDecimal(std::string_view Text);

// Reads a whole number, decimal or hexadecimal ("$1F", "x1F", "0x1F").
// Never rejects text and never throws; out-of-range values saturate. A
// hexadecimal number is its digits whatever follows them; a decimal one that
// the scan does not read as a whole yields its digits without the sign.
std::int32_t ReadInteger(std::string_view Text);
