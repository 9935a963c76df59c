// ReadDecimal on arbitrary bytes. It may fail only with the overflow error,
// never gives infinity or NaN, and gives bit for bit what the exact model of
// the reading rules gives: for valid text the scaled mantissa, for invalid
// text the digits read before the stop as a whole number.
#include "ArithmeticErrors.h"
#include "ArrayParameters.h"
#include "FuzzCheck.h"
#include "ReferenceDecimal.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// The reading rules' view of a text: the mantissa digits read, and for
// valid text its sign and power of ten X - P (saturated far beyond any
// power that still gives a finite, non-zero value).
struct TDecimalParts {
    bool Valid = false;
    bool Negative = false;
    std::string Digits;
    std::int64_t Power = 0;
};

TDecimalParts Scan(std::string_view Text)
{
    TDecimalParts Parts;
    std::size_t I = Text.find_first_not_of(' ');
    if (I == std::string_view::npos) return Parts;
    if (Text[I] == '+' || Text[I] == '-') Parts.Negative = Text[I++] == '-';
    if (I == Text.size()) return Parts;
    for (; I < Text.size() && IsDigit(Text[I]); ++I) Parts.Digits += Text[I];
    std::int64_t Places = 0;
    if (I < Text.size() && Text[I] == '.')
        for (++I; I < Text.size() && IsDigit(Text[I]); ++I, ++Places) Parts.Digits += Text[I];
    std::int64_t Exponent = 0;
    if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        bool NegativeExponent = false;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) NegativeExponent = Text[I++] == '-';
        if (I == Text.size() || !IsDigit(Text[I])) return Parts;
        for (; I < Text.size() && IsDigit(Text[I]); ++I)
            if (Exponent < 1000000000000) Exponent = Exponent * 10 + (Text[I] - '0');
        if (NegativeExponent) Exponent = -Exponent;
    }
    if (I != Text.size()) return Parts;
    Parts.Valid = true;
    Parts.Power = Exponent - Places;
    return Parts;
}

// The outcome as text: the value's bits, or "overflow".
template <class TRead>
std::string Outcome(TRead Read)
{
    try {
        char Bits[32];
        std::snprintf(Bits, sizeof Bits, "%a", Read());
        return Bits;
    } catch (const EOverflow&) {
        return "overflow";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);

    std::string Actual;
    try {
        Actual = Outcome([&] {
            const double Value = ReadDecimal(Text);
            Require(std::isfinite(Value), "ReadDecimal gives a finite value");
            return Value;
        });
    } catch (...) {
        Require(false, "ReadDecimal throws nothing but EOverflow");
    }

    const TDecimalParts Parts = Scan(Text);
    const bool AllZero = Parts.Digits.find_first_not_of('0') == std::string::npos;
    std::string Expected;
    if (!Parts.Valid) {
        Expected = Outcome([&] { return ReferenceReadDecimal(false, Parts.Digits, 0); });
    } else if (Parts.Power > -5120 && Parts.Power < 5120) {
        Expected = Outcome([&] { return ReferenceReadDecimal(Parts.Negative, Parts.Digits, Parts.Power); });
    } else if (AllZero) {
        Expected = Outcome([&] { return Parts.Negative ? -0.0 : 0.0; });
    } else if (Parts.Power > 0) {
        Expected = "overflow"; // at least 1 * 10^5120
    } else if (Parts.Digits.size() < 4790) {
        Expected = Outcome([&] {
            return Parts.Negative ? -0.0 : 0.0;
        }); // below 10^4790 / 10^5120, under half the least double
    } else {
        return 0;
    }
    Require(Actual == Expected, "ReadDecimal agrees with the exact model of the reading rules",
            "got " + Actual + ", expected " + Expected);
    return 0;
}
