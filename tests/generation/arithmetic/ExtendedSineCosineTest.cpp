#include "ExtendedSineCosine.h"
#include "ExtendedBitsText.h"
#include "ExtendedOperands.h"
#include "MpfrExtended.h"
#include "ReferenceCaseCount.h"
#include "SoftExtended.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace ExtendedFormat;

constexpr TExtendedBits Zero{0, 0};
constexpr TExtendedBits One{0x3FFF, IntegerBit};

TEST(ExtendedSineCosineTest, ZerosKeepTheirSign)
{
    EXPECT_EQ(ExtendedSineCosine(0.0).Sine, Zero);
    EXPECT_EQ(ExtendedSineCosine(0.0).Cosine, One);
    EXPECT_EQ(ExtendedSineCosine(-0.0).Sine, (TExtendedBits{SignBit, 0}));
    EXPECT_EQ(ExtendedSineCosine(-0.0).Cosine, One);
}

TEST(ExtendedSineCosineTest, KnownValues)
{
    // The double nearest to pi/2 lies 6.1E-17 below it: its sine rounds to
    // 1 and its cosine is that distance, 0x1.1A62633145C06E0E68948127p-54.
    const TExtendedSineCosine HalfPi = ExtendedSineCosine(1.5707963267948966);
    EXPECT_EQ(HalfPi.Sine, One);
    EXPECT_EQ(HalfPi.Cosine, (TExtendedBits{0x3FC9, 0x8D313198A2E03707u}));
    // The double nearest to pi/6 lies 5.7E-17 below it: its sine is 1/2 less
    // 4.97E-17, 1835 units of 2^-65.
    const TExtendedSineCosine Sixth = ExtendedSineCosine(0.52359877559829882);
    EXPECT_EQ(Sixth.Sine, (TExtendedBits{0x3FFD, 0xFFFFFFFFFFFFF8D5u}));
    // Tiny arguments: the sine is the argument, the cosine 1.
    const double Smallest = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(ExtendedSineCosine(Smallest).Sine, TSoftExtended(Smallest).Bits());
    EXPECT_EQ(ExtendedSineCosine(-Smallest).Cosine, One);
}

TEST(ExtendedSineCosineTest, ArgumentsOf2To63AndBeyondGiveZero)
{
    for (const double Radians :
         {0x1p63, -0x1p63, 0x1p64, 1e300, -std::numeric_limits<double>::max(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(Radians);
        EXPECT_EQ(ExtendedSineCosine(Radians).Sine, Zero);
        EXPECT_EQ(ExtendedSineCosine(Radians).Cosine, Zero);
    }
    // The largest double below 2^63 still has its sine and cosine.
    const double Below = std::nextafter(0x1p63, 0.0);
    EXPECT_EQ(ExtendedSineCosine(Below).Sine, MpfrExtended::Sine(Below));
    EXPECT_EQ(ExtendedSineCosine(-Below).Cosine, MpfrExtended::Cosine(-Below));
    EXPECT_NE(ExtendedSineCosine(Below).Sine, Zero);
}

TEST(ExtendedSineCosineTest, NotANumberGivesNotANumber)
{
    const TExtendedSineCosine Result = ExtendedSineCosine(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(TSoftExtended::FromBits(Result.Sine).IsNan());
    EXPECT_TRUE(TSoftExtended::FromBits(Result.Cosine).IsNan());
}

TEST(ExtendedSineCosineTest, CorrectlyRoundedAtEveryMagnitude)
{
    // Against the sine and cosine computed at 256 bits and rounded once;
    // angles of whole and decimal degrees (as typed), and doubles of every
    // magnitude below 2^63.
    TExtendedOperands Random(21);
    std::size_t Differences = 0, Cases = 0;
    for (std::size_t I = 0; I < ReferenceCaseCount(200000); ++I) {
        double Radians;
        if (I % 2 == 0) {
            const double Degrees =
                static_cast<double>(static_cast<std::int64_t>(Random.Next() % 1440001) - 720000) /
                (I % 4 == 0 ? 1.0 : 1000.0);
            Radians = (TSoftExtended(Degrees) * TSoftExtended::FromBits({0x3FF9, 0x8EFA351294E9C8AEu}))
                          .ToDouble(); // pi/180
        } else {
            Radians =
                std::ldexp(static_cast<double>(Random.Next() >> 11) * 0x1p-53, Random.Between(-1074, 63));
            if (Random.Next() % 2 != 0) Radians = -Radians;
        }
        const TExtendedSineCosine Result = ExtendedSineCosine(Radians);
        const TExtendedBits Sine = MpfrExtended::Sine(Radians), Cosine = MpfrExtended::Cosine(Radians);
        ++Cases;
        if (Result.Sine == Sine && Result.Cosine == Cosine) continue;
        if (++Differences <= 10)
            ADD_FAILURE() << "radians " << std::hexfloat << Radians << ": sine " << Hex(Result.Sine)
                          << " cosine " << Hex(Result.Cosine) << ", not " << Hex(Sine) << " and "
                          << Hex(Cosine);
    }
    EXPECT_EQ(Differences, 0u) << "of " << Cases;
}

} // namespace
