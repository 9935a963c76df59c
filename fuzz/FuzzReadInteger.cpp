// ReadInteger on arbitrary bytes. It never throws and gives what the reading
// rules give, computed here from the digit text with the C library's own
// conversion: the value of the digits read (negated only for valid text with
// a "-"), saturated to the 32-bit range.
#include "ArrayParameters.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsHexDigit(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}

std::int32_t Expected(std::string_view Text)
{
    std::size_t I = Text.find_first_not_of(' ');
    if (I == std::string_view::npos) return 0;
    bool Hexadecimal = Text[I] == '$' || Text[I] == 'x' || Text[I] == 'X';
    if (Text[I] == '0' && I + 1 < Text.size() && (Text[I + 1] == 'x' || Text[I + 1] == 'X')) {
        Hexadecimal = true;
        ++I;
    }
    bool Negative = false;
    std::string Digits;
    if (Hexadecimal) {
        for (++I; I < Text.size() && IsHexDigit(Text[I]); ++I) Digits += Text[I];
    } else {
        if (Text[I] == '+' || Text[I] == '-') Negative = Text[I++] == '-';
        for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I) Digits += Text[I];
    }
    if (I != Text.size()) Negative = false; // invalid text: the digits alone
    Digits.erase(0, Digits.find_first_not_of('0'));
    // Any magnitude of 12 or more digits lies beyond the 32-bit range.
    const long long Magnitude = Digits.empty() ? 0
                                : Digits.size() > 11
                                    ? 1LL << 40
                                    : std::strtoll(Digits.c_str(), nullptr, Hexadecimal ? 16 : 10);
    const long long Value = Negative ? -Magnitude : Magnitude;
    if (Value > 2147483647) return 2147483647;
    if (Value < -2147483648LL) return -2147483647 - 1;
    return static_cast<std::int32_t>(Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    std::int32_t Value = 0;
    try {
        Value = ReadInteger(Text);
    } catch (...) {
        Require(false, "ReadInteger never throws");
    }
    const std::int32_t Want = Expected(Text);
    Require(Value == Want, "ReadInteger follows the reading rules",
            "got " + std::to_string(Value) + ", expected " + std::to_string(Want));
    return 0;
}
