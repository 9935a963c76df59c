#pragma once

#include <cfloat>

// The numerics of this tool are defined in the x87 80-bit extended format:
// every intermediate result has a 64-bit mantissa. A platform whose long double
// is plain double (or 128-bit quad) would give different coordinates.
static_assert(LDBL_MANT_DIG == 64,
              "padarray needs long double to be the 80-bit extended format "
              "with a 64-bit mantissa (x86 / x86-64 with the x87 unit)");
