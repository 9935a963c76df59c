#include "RowDirection.h"

#include <cmath>

std::optional<double> RowAngleFromX(double Angle)
{
    if (!(std::fabs(Angle) < MostDirectedAngle)) return std::nullopt;
    // The remainder is exact; 90 less it lies in (-270, 450), and one turn
    // more or less brings it into (-180, 180] exactly.
    double FromX = 90 - std::fmod(Angle, 360.0);
    if (FromX > 180)
        FromX -= 360;
    else if (FromX <= -180)
        FromX += 360;
    constexpr double Steps = 1e6;
    FromX = std::nearbyint(FromX * Steps) / Steps;
    if (FromX == 0) FromX = 0; // no "-0"
    return FromX;
}
