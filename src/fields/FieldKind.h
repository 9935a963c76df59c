#pragma once

// The parameter fields by reader and unit.
enum class TFieldKind {
    Thousandths,      // ReadDecimal, thousandths of an inch: offsets and spacings
    Degrees,          // ReadDecimal, degrees: the angle
    Count,            // ReadInteger, a number of columns or rows
    WholeThousandths, // ReadInteger, thousandths of an inch: pad and hole size
};
