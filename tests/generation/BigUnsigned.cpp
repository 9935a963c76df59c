/*
 * Implements unsigned integers of any size as a vector of 32-bit limbs, least significant first.
 * Zero is the empty vector, and the arithmetic leaves no zero limb at the top, which BitLength and
 * ToUint64 rely on. Carries and remainders pass from limb to limb through 64-bit intermediates, or
 * 128-bit ones for wide divisors.
 */
#include "BigUnsigned.h"

#include <algorithm>
#include <stdexcept>

namespace {

__extension__ typedef unsigned __int128 TUint128;

} // namespace

TBigUnsigned::TBigUnsigned(std::uint64_t Value)
{
    // Zero adds no limb, and 2^32 becomes the limbs 0, 1.
    while (Value != 0) {
        Limbs_.push_back(static_cast<std::uint32_t>(Value));
        Value >>= 32;
    }
}

TBigUnsigned TBigUnsigned::PowerOfTen(unsigned Exponent)
{
    TBigUnsigned Result(1);
    for (unsigned I = 0; I < Exponent; ++I) Result *= 10;
    return Result;
}

TBigUnsigned TBigUnsigned::PowerOfFive(unsigned Exponent)
{
    TBigUnsigned Result(1);
    for (unsigned I = 0; I < Exponent; ++I) Result *= 5;
    return Result;
}

void TBigUnsigned::Trim()
{
    while (!Limbs_.empty() && Limbs_.back() == 0) Limbs_.pop_back();
}

std::size_t TBigUnsigned::BitLength() const
{
    if (Limbs_.empty()) return 0;
    // Limbs below the top count in full: 2^32 has limbs 0, 1 and so 32 + 1 = 33 bits.
    std::size_t Bits = 32 * (Limbs_.size() - 1);
    for (std::uint32_t Top = Limbs_.back(); Top != 0; Top >>= 1) ++Bits;
    return Bits;
}

bool TBigUnsigned::Bit(std::size_t Index) const
{
    const std::size_t Limb = Index / 32;
    return Limb < Limbs_.size() && ((Limbs_[Limb] >> (Index % 32)) & 1) != 0;
}

bool TBigUnsigned::AnyBitBelow(std::size_t Index) const
{
    // Index itself is excluded: for 40, limb 0 is tested whole and then the low 8 bits of limb 1.
    const std::size_t Whole = std::min(Index / 32, Limbs_.size());
    for (std::size_t I = 0; I < Whole; ++I)
        if (Limbs_[I] != 0) return true;
    // Also keeps the next line from reading past the last limb.
    if (Whole == Limbs_.size() || Index % 32 == 0) return false;
    return (Limbs_[Whole] & ((std::uint32_t{1} << (Index % 32)) - 1)) != 0;
}

std::uint64_t TBigUnsigned::ToUint64() const
{
    if (Limbs_.size() > 2) throw std::logic_error("TBigUnsigned: value beyond 64 bits");
    std::uint64_t Value = 0;
    for (std::size_t I = Limbs_.size(); I-- > 0;) Value = (Value << 32) | Limbs_[I];
    return Value;
}

std::string TBigUnsigned::ToDecimal() const
{
    if (IsZero()) return "0";
    // Nine digits at a time, dividing by the constant 10^9.
    constexpr std::uint64_t Billion = 1000000000;
    // The division below consumes its operand, so it works on a copy.
    std::vector<std::uint32_t> Rest = Limbs_;
    std::string Reversed;
    while (!Rest.empty()) {
        std::uint64_t Chunk = 0;
        for (std::size_t I = Rest.size(); I-- > 0;) {
            // Chunk is below 10^9, so the quotient fits one limb.
            const std::uint64_t Current = (Chunk << 32) | Rest[I];
            Rest[I] = static_cast<std::uint32_t>(Current / Billion);
            Chunk = Current % Billion;
        }
        while (!Rest.empty() && Rest.back() == 0) Rest.pop_back();
        // Inner zeros must be kept: 1000000005 gives the chunks 5 and 1, each written as nine
        // digits in reverse. The surplus zeros of the last chunk are stripped afterwards.
        for (int I = 0; I < 9; ++I) {
            Reversed.push_back(static_cast<char>('0' + Chunk % 10));
            Chunk /= 10;
        }
    }
    while (Reversed.size() > 1 && Reversed.back() == '0') Reversed.pop_back();
    return std::string(Reversed.rbegin(), Reversed.rend());
}

TBigUnsigned& TBigUnsigned::operator+=(std::uint32_t Value)
{
    std::uint64_t Carry = Value;
    // Stops as soon as the carry is used up; 0xFFFFFFFF + 1 grows to the limbs 0, 1.
    for (std::size_t I = 0; Carry != 0; ++I) {
        if (I == Limbs_.size()) Limbs_.push_back(0);
        const std::uint64_t Sum = std::uint64_t{Limbs_[I]} + Carry;
        Limbs_[I] = static_cast<std::uint32_t>(Sum);
        Carry = Sum >> 32;
    }
    return *this;
}

TBigUnsigned& TBigUnsigned::operator*=(std::uint32_t Value)
{
    std::uint64_t Carry = 0;
    for (std::uint32_t& Limb : Limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
        const std::uint64_t Product = std::uint64_t{Limb} * Value + Carry;
        Limb = static_cast<std::uint32_t>(Product);
        Carry = Product >> 32;
    }
    if (Carry != 0) Limbs_.push_back(static_cast<std::uint32_t>(Carry));
    // Multiplying by 0 leaves only zero limbs, which must go.
    Trim();
    return *this;
}

TBigUnsigned& TBigUnsigned::operator<<=(std::size_t Bits)
{
    if (IsZero()) return *this;
    const std::size_t Whole = Bits / 32;
    const unsigned Part = Bits % 32;
    // Without this test, a Part of 0 would shift a 32-bit limb by 32, which is undefined.
    if (Part != 0) {
        std::uint32_t Carry = 0;
        for (std::uint32_t& Limb : Limbs_) {
            const std::uint32_t Next = Limb >> (32 - Part);
            Limb = (Limb << Part) | Carry;
            Carry = Next;
        }
        if (Carry != 0) Limbs_.push_back(Carry);
    }
    // Whole limbs go in as low zeros: 1 << 33 first becomes 2, then the limbs 0, 2.
    Limbs_.insert(Limbs_.begin(), Whole, 0);
    return *this;
}

TBigUnsigned& TBigUnsigned::operator>>=(std::size_t Bits)
{
    const std::size_t Whole = Bits / 32;
    const unsigned Part = Bits % 32;
    if (Whole >= Limbs_.size()) {
        Limbs_.clear();
        return *this;
    }
    Limbs_.erase(Limbs_.begin(), Limbs_.begin() + static_cast<std::ptrdiff_t>(Whole));
    if (Part != 0) {
        for (std::size_t I = 0; I < Limbs_.size(); ++I) {
            // Going upwards, the next limb is still unshifted when its low bits are taken.
            const std::uint32_t High = I + 1 < Limbs_.size() ? Limbs_[I + 1] << (32 - Part) : 0;
            Limbs_[I] = (Limbs_[I] >> Part) | High;
        }
    }
    Trim();
    return *this;
}

TBigUnsigned operator*(const TBigUnsigned& A, const TBigUnsigned& B)
{
    TBigUnsigned Result;
    if (A.IsZero() || B.IsZero()) return Result;
    Result.Limbs_.assign(A.Limbs_.size() + B.Limbs_.size(), 0);
    for (std::size_t I = 0; I < A.Limbs_.size(); ++I) {
        std::uint64_t Carry = 0;
        for (std::size_t J = 0; J < B.Limbs_.size(); ++J) {
            // The largest sum, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 - 1 and just fits.
            const std::uint64_t Sum = std::uint64_t{A.Limbs_[I]} * B.Limbs_[J] + Result.Limbs_[I + J] + Carry;
            Result.Limbs_[I + J] = static_cast<std::uint32_t>(Sum);
            Carry = Sum >> 32;
        }
        // No earlier row has reached this limb, so the carry is stored, not added.
        Result.Limbs_[I + B.Limbs_.size()] = static_cast<std::uint32_t>(Carry);
    }
    Result.Trim();
    return Result;
}

// Long division from the top limb down: the quotient replaces the value and the remainder is
// returned.
std::uint64_t TBigUnsigned::DivideWithRemainder(std::uint64_t Divisor)
{
    if (Divisor == 0) throw std::logic_error("TBigUnsigned: division by zero");
    if (Divisor <= 0xFFFFFFFF) { // the common case, in 64-bit arithmetic
        std::uint64_t Remainder = 0;
        for (std::size_t I = Limbs_.size(); I-- > 0;) {
            const std::uint64_t Current = (Remainder << 32) | Limbs_[I];
            Limbs_[I] = static_cast<std::uint32_t>(Current / Divisor);
            Remainder = Current % Divisor;
        }
        Trim();
        return Remainder;
    }
    // The remainder may now need 64 bits, and 96 once shifted by a limb.
    TUint128 Remainder = 0;
    for (std::size_t I = Limbs_.size(); I-- > 0;) {
        const TUint128 Current = (Remainder << 32) | Limbs_[I];
        Limbs_[I] = static_cast<std::uint32_t>(Current / Divisor);
        Remainder = Current % Divisor;
    }
    Trim();
    return static_cast<std::uint64_t>(Remainder);
}
