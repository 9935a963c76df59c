#pragma once

#include <cstdint>

// The encoding of one value of the x87 80-bit extended format, the format in
// which every intermediate result of the coordinates is defined: a sign bit
// and a 15-bit biased exponent (bias 16383), and a 64-bit significand with an
// explicit integer bit.
//
//   exponent 1 ... 32766: (Significand / 2^63) x 2^(exponent - 16383), the
//                         integer bit (bit 63) set;
//   exponent 0:           Significand x 2^-16445 (zero and the denormals, the
//                         integer bit clear);
//   exponent 32767:       infinity (Significand 2^63) or NaN (any other
//                         significand with the integer bit set; quiet when
//                         bit 62 is set).
//
// Only these canonical encodings occur; the format's other encodings
// (unnormals, pseudo-denormals and the like) are never produced.
struct TExtendedBits {
    constexpr TExtendedBits() = default;
    constexpr TExtendedBits(std::uint16_t SignAndExponent, std::uint64_t SignificandBits)
        : Significand(SignificandBits), SignExponent(SignAndExponent)
    {}

    // In the order of the x87 format in memory: the significand, then the
    // sign and the exponent.
    std::uint64_t Significand = 0;
    std::uint16_t SignExponent = 0;

    friend constexpr bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

namespace ExtendedFormat {

inline constexpr int ExponentBias = 16383;
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

} // namespace ExtendedFormat
