#pragma once

#include <optional>

// Which way the pads of a row run. The angle turns a row from +Y towards +X:
// at 0 degrees a row runs along +Y and the rows stack along +X, at 90 a row
// runs along +X and the rows go towards -Y.

// Angles of this size or more give no direction: their turn in radians is
// rounded by more than a millionth of a degree, and from about 5E20 degrees
// on every pad lies on the first.
inline constexpr double MostDirectedAngle = 1e9;

// The direction of a row at Angle degrees, as an angle from +X counted
// towards +Y, in (-180, 180] and rounded to a millionth of a degree (so 90
// less 0.1 is 89.9, not the double's 89.89999999999999...). None for an angle
// of MostDirectedAngle or more, or one that is not finite.
std::optional<double> RowAngleFromX(double Angle);
