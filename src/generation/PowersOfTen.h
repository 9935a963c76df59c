#pragma once

#include "ExtendedBits.h"

// The powers of ten used to scale a decimal mantissa, each the extended value
// nearest to the exact power, as its bits: the same on every platform.
namespace PowersOfTen {

// 10^0 ... 10^31
extern const TExtendedBits Small[32];
// 10^(32*n) for n = 0 ... 15
extern const TExtendedBits Medium[16];
// 10^(512*n) for n = 0 ... 9
extern const TExtendedBits Large[10];

} // namespace PowersOfTen
