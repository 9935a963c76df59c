#pragma once

#include "ExtendedBits.h"

// The sine and the cosine of a double radian value, each correctly rounded to
// the extended format (to nearest, ties to even), the same bits on every
// platform. An argument of magnitude 2^63 or more, beyond the x87 unit's
// exact argument reduction, has sine 0 and cosine 0. A NaN gives itself,
// quiet, for both.
struct TExtendedSineCosine {
    TExtendedBits Sine;
    TExtendedBits Cosine;
};

TExtendedSineCosine ExtendedSineCosine(double Radians);
