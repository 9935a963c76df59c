#pragma once

// The powers of ten used to scale a decimal mantissa, each the extended value
// nearest to the exact power.
namespace PowersOfTen {

// 10^0 ... 10^31
extern const long double Small[32];
// 10^(32*n) for n = 0 ... 15
extern const long double Medium[16];
// 10^(512*n) for n = 0 ... 9
extern const long double Large[10];

} // namespace PowersOfTen
