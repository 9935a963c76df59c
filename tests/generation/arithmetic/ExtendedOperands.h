#pragma once

#include "ExtendedBits.h"

#include <cstdint>
#include <random>
#include <utility>

// Operands for comparing implementations of the extended format: random
// values of every magnitude and the boundary cases where rounding is hard or
// the format ends. Every value is a canonical encoding.
class TExtendedOperands {
public:
    explicit TExtendedOperands(std::uint64_t Seed) : Random_(Seed) {}

    // Any value: the whole exponent range, values near 1, the edges of the
    // range, infinities and NaNs, and significands with long runs of equal bits.
    TExtendedBits Any();
    // A finite, non-zero value with its exponent field in [Lowest, Highest].
    TExtendedBits Finite(int Lowest, int Highest);

    // Pairs for the four operations, each mostly built to put the result near
    // a rounding boundary, the end of the range or the denormals.
    std::pair<TExtendedBits, TExtendedBits> Sum();
    std::pair<TExtendedBits, TExtendedBits> Product();
    std::pair<TExtendedBits, TExtendedBits> Quotient();
    std::pair<TExtendedBits, TExtendedBits> Comparison();

    // Values for the conversion to double: near the ends of the double range,
    // its denormals, and ties at 53 bits.
    TExtendedBits NearDoubles();
    // Values for rounding to a whole number: near whole numbers and halves,
    // up to and beyond 2^63.
    TExtendedBits NearWholeNumbers();

    double AnyDouble();
    std::int64_t AnyInt64();

    std::uint64_t Next() { return Random_(); }
    int Between(int Lowest, int Highest)
    {
        return Lowest + static_cast<int>(Random_() % static_cast<std::uint64_t>(Highest - Lowest + 1));
    }

private:
    std::uint64_t Significand();
    bool Coin() { return (Random_() & 1) != 0; }
    TExtendedBits Make(bool Negative, int Field, std::uint64_t Significand) const;

    std::mt19937_64 Random_;
};
