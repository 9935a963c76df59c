#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An exact decimal value: (Negative ? -1 : 1) * Digits * 10^Exponent; Digits
// has no leading zeros, "" (or "0") is zero. Made by MakeExactDecimal, Digits
// has no trailing zeros either and zero is {false, "", 0}, so that equal
// values compare equal.
struct TExactDecimal {
    bool Negative = false;
    std::string Digits;
    std::int64_t Exponent = 0;

    bool IsZero() const { return Digits.find_first_not_of('0') == std::string::npos; }
    bool operator==(const TExactDecimal&) const = default;
};

// (Negative ? -1 : 1) * Digits * 10^Exponent in that normal form: the zeros
// before and after the significant digits dropped (the ones after counted
// into the exponent), zero without sign.
inline TExactDecimal MakeExactDecimal(bool Negative, std::string_view Digits, std::int64_t Exponent)
{
    const std::size_t First = Digits.find_first_not_of('0');
    if (First == std::string_view::npos) return {};
    const std::size_t Last = Digits.find_last_not_of('0');
    return {Negative, std::string(Digits.substr(First, Last - First + 1)),
            Exponent + static_cast<std::int64_t>(Digits.size() - 1 - Last)};
}

// Value times Factor, exactly, digit by digit, in the normal form.
inline TExactDecimal MultipliedBy(const TExactDecimal& Value, unsigned Factor)
{
    std::string Product(Value.Digits.size() + 10, '0');
    unsigned long long Carry = 0;
    std::size_t Out = Product.size();
    for (std::size_t Index = Value.Digits.size(); Index-- > 0;) {
        const unsigned long long Step =
            static_cast<unsigned long long>(Value.Digits[Index] - '0') * Factor + Carry;
        Product[--Out] = static_cast<char>('0' + Step % 10);
        Carry = Step / 10;
    }
    while (Carry > 0) {
        Product[--Out] = static_cast<char>('0' + Carry % 10);
        Carry /= 10;
    }
    return MakeExactDecimal(Value.Negative, Product, Value.Exponent);
}
