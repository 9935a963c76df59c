#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An arbitrary-size unsigned integer, only as much of one as the exact
// reference computations of the number reader and formatter need. Written
// for obviousness, not speed.
class TBigUnsigned {
public:
    TBigUnsigned() = default;
    explicit TBigUnsigned(std::uint64_t Value);

    // 10^Exponent and 5^Exponent.
    static TBigUnsigned PowerOfTen(unsigned Exponent);
    static TBigUnsigned PowerOfFive(unsigned Exponent);

    bool IsZero() const { return Limbs_.empty(); }
    // Number of significant bits; 0 for zero.
    std::size_t BitLength() const;
    bool Bit(std::size_t Index) const;
    // True when any bit below Index is set.
    bool AnyBitBelow(std::size_t Index) const;
    // The value, which must fit 64 bits.
    std::uint64_t ToUint64() const;
    // Plain decimal digits without leading zeros ("0" for zero).
    std::string ToDecimal() const;

    TBigUnsigned& operator+=(std::uint32_t Value);
    TBigUnsigned& operator*=(std::uint32_t Value);
    TBigUnsigned& operator<<=(std::size_t Bits);
    TBigUnsigned& operator>>=(std::size_t Bits);
    friend TBigUnsigned operator*(const TBigUnsigned& A, const TBigUnsigned& B);
    // Divides in place and returns the remainder; Divisor must not be 0.
    std::uint64_t DivideWithRemainder(std::uint64_t Divisor);

private:
    void Trim();

    std::vector<std::uint32_t> Limbs_; // least significant first, no leading zero limbs
};
