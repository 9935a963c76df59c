#pragma once

#include <cstdint>

// The 18-digit decimal nearest to a double: Magnitude is about
// 0.Significand x 10^Exponent, with 10^17 <= Significand < 10^18.
struct TEighteenDigits {
    std::uint64_t Significand;
    int Exponent;
};

// The binary exponents of the magnitudes that TryNearestEighteenDigits takes:
// 2^MinBinaryExponent <= Magnitude < 2^(MaxBinaryExponent + 1), about
// 1.16E-10 to 1.44E17.
inline constexpr int NearestEighteenDigitsMinBinaryExponent = -33;
inline constexpr int NearestEighteenDigitsMaxBinaryExponent = 56;

// For a positive double in the range above, the 18-digit decimal nearest to
// it, an exact tie going to the even significand: the digits and exponent
// that std::to_chars writes in scientific notation with 17 digits after the
// point. Computed exactly from one 64 x 64-bit product. Returns false, and
// leaves Digits as it is, for any other magnitude.
bool TryNearestEighteenDigits(double Magnitude, TEighteenDigits& Digits);
