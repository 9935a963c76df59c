#include "RowDirection.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

namespace {

struct TDirectionCase {
    double Angle;
    std::optional<double> FromX;
};

// From +Y towards +X for the angle, from +X towards +Y for the direction:
// the two turn opposite ways, a quarter turn apart.
TEST(RowAngleFromX, IsNinetyLessTheAngleWithinHalfATurnEitherWay)
{
    const TDirectionCase Cases[] = {
        {0, 90},
        {30, 60},
        {45, 45},
        {90, 0},
        {120, -30},
        {180, -90},
        {269, -179},
        {270, 180},
        {-90, 180},
        {-91, -179},
        {-270, 0},
        {360, 90},
        {-360, 90},
        {720.5, 89.5},
        // To a millionth of a degree.
        {0.1, 89.9},
        {33.3333333, 56.666667},
        {-0.0000005, 90.000000},
        {0.0000015, 89.999998},
        {1e-7, 90},
        {999999999, 171},
        {1e9, std::nullopt},
        {-1e9, std::nullopt},
        {1e21, std::nullopt},
    };
    for (const TDirectionCase& Case : Cases) {
        SCOPED_TRACE(Case.Angle);
        EXPECT_EQ(RowAngleFromX(Case.Angle), Case.FromX);
    }
}

// A direction that rounds to zero is +0, so that it is written "0".
TEST(RowAngleFromX, RoundsToPositiveZero)
{
    for (const double Angle : {90.0000004, 89.9999996, 90.0, -270.0}) {
        SCOPED_TRACE(Angle);
        const std::optional<double> FromX = RowAngleFromX(Angle);
        ASSERT_TRUE(FromX.has_value());
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*FromX), 0u);
    }
}

} // namespace
