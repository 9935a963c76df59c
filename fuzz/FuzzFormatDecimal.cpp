// FormatDecimal on arbitrary doubles. An input of exactly 8 bytes is the
// double with those bits (any NaN, infinity or subnormal); any other input is
// read with strtod, which reaches the doubles nearest to decimals, where the
// rounding ties lie. Checks the text's grammar and notation, that it reads
// back to the value, and that it equals the big-integer reference; and that
// the integer digit generator takes exactly the magnitudes of its range and
// gives for them the 18 digits that std::to_chars gives.
#include "DecimalFormat.h"
#include "FuzzCheck.h"
#include "NearestEighteenDigits.h"
#include "PadListingFormat.h"
#include "ReferenceDecimal.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

double InputValue(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 8) {
        double Value;
        std::memcpy(&Value, Data, 8);
        return Value;
    }
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    return std::strtod(Text.c_str(), nullptr);
}

// "[-]digits[.digits][E[-]digits]": at most 15 significant digits, no
// trailing zero after a point, no leading zeros, and in scientific notation
// a single non-zero digit before the point. Returns whether it is scientific.
bool CheckGrammar(const std::string& Text)
{
    std::size_t I = Text[0] == '-' ? 1 : 0;
    const std::size_t MantissaStart = I;
    while (I < Text.size() && IsDigit(Text[I])) ++I;
    const std::size_t Whole = I - MantissaStart;
    Require(Whole >= 1, "a digit begins the number", Text);
    Require(Whole == 1 || Text[MantissaStart] != '0', "no leading zeros", Text);
    if (I < Text.size() && Text[I] == '.') {
        const std::size_t Point = I++;
        while (I < Text.size() && IsDigit(Text[I])) ++I;
        Require(I > Point + 1, "digits follow the point", Text);
        Require(Text[I - 1] != '0', "no trailing zeros after the point", Text);
    }
    std::string Mantissa = Text.substr(MantissaStart, I - MantissaStart);
    std::erase(Mantissa, '.');
    Mantissa.erase(0, Mantissa.find_first_not_of('0'));
    Require(Mantissa.size() <= 15, "at most 15 significant digits", Text);
    const bool Scientific = I < Text.size();
    if (Scientific) {
        Require(Text[I] == 'E', "an exponent begins with E", Text);
        Require(Whole == 1 && Text[MantissaStart] != '0', "one non-zero digit before the point", Text);
        I += 1 + (I + 1 < Text.size() && Text[I + 1] == '-');
        Require(I < Text.size() && Text[I] != '0', "an exponent without leading zeros", Text);
        while (I < Text.size() && IsDigit(Text[I])) ++I;
        Require(I == Text.size(), "nothing after the exponent", Text);
    }
    return Scientific;
}

// TryNearestEighteenDigits against std::to_chars in scientific notation with
// 17 digits after the point.
void CheckEighteenDigits(double Magnitude)
{
    TEighteenDigits Digits{0, 0};
    const bool Accepted = TryNearestEighteenDigits(Magnitude, Digits);
    const bool InRange = Magnitude >= std::ldexp(1.0, NearestEighteenDigitsMinBinaryExponent) &&
                         Magnitude < std::ldexp(1.0, NearestEighteenDigitsMaxBinaryExponent + 1);
    Require(Accepted == InRange, "the 18-digit generator takes exactly its range");
    if (!Accepted) return;
    char Text[32];
    const auto Result = std::to_chars(Text, Text + sizeof Text, Magnitude, std::chars_format::scientific, 17);
    const std::string Expected(Text, Result.ptr);
    std::string Got = std::to_string(Digits.Significand);
    Got = Got.substr(0, 1) + "." + Got.substr(1) + "e" + (Digits.Exponent - 1 < 0 ? "-" : "+") +
          (std::abs(Digits.Exponent - 1) < 10 ? "0" : "") + std::to_string(std::abs(Digits.Exponent - 1));
    Require(Got == Expected, "18 digits as std::to_chars gives them", Got + ", expected " + Expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const double Value = InputValue(Data, Size);
    const std::string Text = FormatDecimal(Value);

    if (std::isnan(Value)) {
        Require(Text == "NAN", "NaN is written NAN", Text);
        return 0;
    }
    if (std::isinf(Value)) {
        Require(Text == (Value < 0 ? "-INF" : "INF"), "infinity is written INF", Text);
        return 0;
    }
    if (Value == 0) {
        Require(Text == "0", "zero is written 0", Text);
        return 0;
    }

    CheckEighteenDigits(std::fabs(Value));
    Require(!Text.empty() && (Text[0] == '-') == (Value < 0), "a minus sign exactly for negative values",
            Text);
    const bool Scientific = CheckGrammar(Text);

    // The text is the value rounded to 15 digits; fixed notation exactly for
    // 1E-4 <= |rounded value| < 1E15. Read back in extended precision, where
    // the largest doubles' 15-digit texts (above the double range) still fit.
    const long double ReadBack = std::strtold(Text.c_str(), nullptr);
    const long double Magnitude = std::fabs(ReadBack);
    Require(Scientific == !(Magnitude >= 1e-4L && Magnitude < 1e15L),
            "fixed notation exactly from 1E-4 to below 1E15", Text);
    if (std::fabs(Value) >= DBL_MIN)
        Require(std::fabs(ReadBack - Value) <= 1e-14L * std::fabs(Value), "reads back within 1E-14", Text);

    Require(FormatDecimal(-Value) == (Value < 0 ? Text.substr(1) : "-" + Text),
            "negation only changes the sign", Text);
    const std::string Expected = ReferenceFormatDecimal(Value);
    Require(Text == Expected, "equals the big-integer reference", Text + ", expected " + Expected);
    return 0;
}
