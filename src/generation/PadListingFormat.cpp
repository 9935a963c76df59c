#include "PadListingFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

constexpr int RoundedDigits = 18;
constexpr int SignificantDigits = 15;

char* WriteText(char* Out, std::string_view Text)
{
    std::memcpy(Out, Text.data(), Text.size());
    return Out + Text.size();
}

char* WriteInteger(char* Out, std::int64_t Value)
{
    return std::to_chars(Out, Out + 20, Value).ptr;
}

char* WriteZeros(char* Out, int Count)
{
    std::memset(Out, '0', static_cast<std::size_t>(Count));
    return Out + Count;
}

// Writes a positive, finite, non-zero magnitude.
char* WriteMagnitude(char* Out, double Magnitude)
{
    // Whole numbers below 10^15 are exact in 15 digits and always take fixed
    // notation: their decimal digits are the answer.
    if (Magnitude < 1e15) {
        const auto Whole = static_cast<std::uint64_t>(Magnitude);
        if (static_cast<double>(Whole) == Magnitude) return std::to_chars(Out, Out + 16, Whole).ptr;
    }

    // The 18-digit decimal nearest to the value (ties to even), as
    // "d.ddddddddddddddddde[+-]x".
    char Scientific[32];
    const auto Result = std::to_chars(Scientific, Scientific + sizeof Scientific, Magnitude,
                                      std::chars_format::scientific, RoundedDigits - 1);
    char Digits[RoundedDigits];
    Digits[0] = Scientific[0];
    std::memcpy(Digits + 1, Scientific + 2, RoundedDigits - 1);
    int Exponent = 0; // the value is 0.d1d2d3... x 10^Exponent
    std::from_chars(Scientific + RoundedDigits + 2 + (Scientific[RoundedDigits + 2] == '+'),
                    Result.ptr, Exponent);
    Exponent += 1;

    // Cut to 15 digits, the 16th rounding half up.
    int Count = SignificantDigits;
    if (Digits[SignificantDigits] >= '5') {
        int I = SignificantDigits - 1;
        while (I >= 0 && Digits[I] == '9') Digits[I--] = '0';
        if (I >= 0) {
            ++Digits[I];
        } else {
            Digits[0] = '1';
            Count = 1;
            Exponent += 1;
        }
    }
    while (Count > 1 && Digits[Count - 1] == '0') --Count;

    if (Exponent >= -3 && Exponent <= SignificantDigits) {
        if (Exponent <= 0) {
            Out = WriteText(Out, "0.");
            Out = WriteZeros(Out, -Exponent);
            return WriteText(Out, std::string_view(Digits, Count));
        }
        if (Count <= Exponent) {
            Out = WriteText(Out, std::string_view(Digits, Count));
            return WriteZeros(Out, Exponent - Count);
        }
        Out = WriteText(Out, std::string_view(Digits, Exponent));
        *Out++ = '.';
        return WriteText(Out, std::string_view(Digits + Exponent, Count - Exponent));
    }

    *Out++ = Digits[0];
    if (Count > 1) {
        *Out++ = '.';
        Out = WriteText(Out, std::string_view(Digits + 1, Count - 1));
    }
    *Out++ = 'E';
    return WriteInteger(Out, Exponent - 1);
}

} // namespace

char* WriteDecimal(char* Out, double Value)
{
    if (std::isnan(Value)) return WriteText(Out, "NAN");
    if (Value == 0.0) return WriteText(Out, "0");
    if (Value < 0.0) {
        *Out++ = '-';
        Value = -Value;
    }
    if (std::isinf(Value)) return WriteText(Out, "INF");
    return WriteMagnitude(Out, Value);
}

std::string FormatDecimal(double Value)
{
    char Text[MaxDecimalLength];
    return std::string(Text, WriteDecimal(Text, Value));
}

char* WritePadLine(char* Out, double X, double Y, std::int32_t PadSize, std::int32_t HoleSize)
{
    Out = WriteDecimal(Out, X);
    *Out++ = ' ';
    Out = WriteDecimal(Out, Y);
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    *Out++ = ' ';
    Out = WriteInteger(Out, PadSize);
    Out = WriteText(Out, " 1 ");
    Out = WriteInteger(Out, HoleSize);
    return WriteText(Out, " 1 13");
}

std::array<std::string, 3> FormatPadRecord(double X, double Y, std::int32_t PadSize,
                                           std::int32_t HoleSize)
{
    char Line[MaxPadLineLength];
    return {std::string(PadRecordOpening), std::string(Line, WritePadLine(Line, X, Y, PadSize, HoleSize)),
            std::string(PadRecordClosing)};
}
