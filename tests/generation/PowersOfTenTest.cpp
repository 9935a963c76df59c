/*
 * Verifies the three tables of powers of ten in the 80-bit extended format, bit for bit. One test
 * compares them with MPFR results; where the hardware has the format, a second compares them with
 * the compiler's own long double literals, as an independent witness.
 */
#include "PowersOfTen.h"
#include "ExtendedBitsText.h"
#include "MpfrExtended.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>

namespace {

// Each table entry against 10^n rounded once to the extended format.
void ExpectNearestPowers(std::span<const TExtendedBits> Table, unsigned Step)
{
    for (unsigned I = 0; I < Table.size(); ++I) {
        SCOPED_TRACE(I * Step);
        EXPECT_EQ(Table[I], MpfrExtended::PowerOfTen(I * Step));
    }
}

TEST(PowersOfTenTest, EachIsTheNearestExtendedValue)
{
    // One entry from each table can make up any exponent from 0 to 5119, for example 1000 = 1 *
    // 512 + 15 * 32 + 8.
    ExpectNearestPowers(PowersOfTen::Small, 1);
    ExpectNearestPowers(PowersOfTen::Medium, 32);
    ExpectNearestPowers(PowersOfTen::Large, 512);
}

#ifdef PADARRAY_HARDWARE_EXTENDED

TExtendedBits BitsOf(long double Value)
{
    // An x87 long double keeps its significand in the first eight bytes, sign and exponent in the
    // next two. The remaining bytes are padding and are left out.
    TExtendedBits Bits;
    std::memcpy(&Bits.Significand, &Value, sizeof Bits.Significand);
    std::memcpy(&Bits.SignExponent, reinterpret_cast<const char*>(&Value) + sizeof Bits.Significand,
                sizeof Bits.SignExponent);
    return Bits;
}

TEST(PowersOfTenTest, TheSameAsTheCompilersDecimalLiterals)
{
    // The compiler rounds a long double literal to the nearest x87 value.
    const long double Small[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                   1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                   1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                   1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
    // The L suffix matters: as a double, 1e320 would be out of range.
    const long double Medium[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
                                    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
    const long double Large[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                   1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
    for (unsigned I = 0; I < 32; ++I) EXPECT_EQ(PowersOfTen::Small[I], BitsOf(Small[I])) << "1e" << I;
    for (unsigned I = 0; I < 16; ++I) EXPECT_EQ(PowersOfTen::Medium[I], BitsOf(Medium[I])) << "1e" << 32 * I;
    for (unsigned I = 0; I < 10; ++I) EXPECT_EQ(PowersOfTen::Large[I], BitsOf(Large[I])) << "1e" << 512 * I;
}

#endif

} // namespace
