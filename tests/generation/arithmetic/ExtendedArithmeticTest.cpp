// The software extended format against the x87 unit (where there is one) and
// against an MPFR model of the format, operation by operation, bit for bit.
#include "Differences.h"
#include "ExtendedBitsText.h"
#include "ExtendedOperands.h"
#include "HardwareExtended.h"
#include "MpfrExtended.h"
#include "ReferenceCaseCount.h"
#include "SoftExtended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

using namespace ExtendedFormat;

std::string Hex(double Value)
{
    char Text[40];
    std::snprintf(Text, sizeof Text, "%016" PRIX64 " (%a)", std::bit_cast<std::uint64_t>(Value), Value);
    return Text;
}

std::uint64_t DoubleBits(double Value)
{
    return std::bit_cast<std::uint64_t>(Value);
}

// Two results that should be the same; MPFR knows no NaN payloads, so a NaN
// from it matches any NaN.
bool SameAsMpfr(TExtendedBits Soft, TExtendedBits Mpfr)
{
    return MpfrExtended::IsNan(Mpfr) ? MpfrExtended::IsNan(Soft) : Soft == Mpfr;
}

bool SameDoubleAsMpfr(double Soft, double Mpfr)
{
    return Mpfr != Mpfr ? Soft != Soft : DoubleBits(Soft) == DoubleBits(Mpfr);
}

// ---- Known values ------------------------------------------------------

TSoftExtended Soft(std::uint16_t SignExponent, std::uint64_t Significand)
{
    return TSoftExtended::FromBits({SignExponent, Significand});
}

TEST(SoftExtendedTest, RoundsToNearestTiesToEven)
{
    const TSoftExtended One(1.0), Three(3.0);
    // 1/3 = 0.0101...: the 65th bit is 0 and the rest not, rounding down.
    EXPECT_EQ((One / Three).Bits(), (TExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAABu}));
    EXPECT_EQ((TSoftExtended(2.0) / Three).Bits(), (TExtendedBits{0x3FFE, 0xAAAAAAAAAAAAAAABu}));
    // 2^64 + 1 and 2^64 + 3 lie halfway between neighbours 2 apart: to even.
    const TSoftExtended TwoTo64 = Soft(0x403F, IntegerBit);
    EXPECT_EQ((TwoTo64 + One).Bits(), TwoTo64.Bits());
    EXPECT_EQ((TwoTo64 + Three).Bits(), (TExtendedBits{0x403F, IntegerBit | 2}));
    // 2^63 + 0.5 is halfway between 2^63 and 2^63 + 1.
    const TSoftExtended TwoTo63 = Soft(0x403E, IntegerBit);
    EXPECT_EQ((TwoTo63 + TSoftExtended(0.5)).Bits(), TwoTo63.Bits());
    EXPECT_EQ((TwoTo63 + TSoftExtended(1.5)).Bits(), (TExtendedBits{0x403E, IntegerBit | 2}));
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1 rounds to 2^128 - 2^65.
    const TSoftExtended AllOnes = Soft(0x403E, ~std::uint64_t{0});
    EXPECT_EQ((AllOnes * AllOnes).Bits(), (TExtendedBits{0x407E, ~std::uint64_t{0} - 1}));
    // 1 - 2^-64 is the largest value below 1; 1 - 2^-65 is a tie that goes up.
    EXPECT_EQ((One - Soft(0x3FBF, IntegerBit)).Bits(), (TExtendedBits{0x3FFE, ~std::uint64_t{0}}));
    EXPECT_EQ((One - Soft(0x3FBE, IntegerBit)).Bits(), One.Bits());
}

TEST(SoftExtendedTest, GradualUnderflowRoundsOnceAtTheReducedPrecision)
{
    const TSoftExtended Denormal = Soft(0x0000, 1); // 2^-16445
    const TSoftExtended Half(0.5), Quarter(0.25), Three(3.0);
    // Half the smallest denormal is a tie with 0 and 2^-16445: to the even 0.
    EXPECT_EQ((Denormal * Half).Bits(), (TExtendedBits{0, 0}));
    EXPECT_EQ((-Denormal * Half).Bits(), (TExtendedBits{SignBit, 0}));
    // A quarter above half rounds up.
    EXPECT_EQ((Denormal * TSoftExtended(0.75)).Bits(), Denormal.Bits());
    EXPECT_EQ((Denormal * Quarter).Bits(), (TExtendedBits{0, 0}));
    // 3 x 2^-16446 = 1.5 x 2^-16445: a tie between 1 and 2 units, to 2.
    EXPECT_EQ((Denormal * Three * Half).Bits(), (TExtendedBits{0, 2}));
    // The smallest normal 2^-16382 halves into a denormal exactly.
    const TSoftExtended SmallestNormal = Soft(0x0001, IntegerBit);
    EXPECT_EQ((SmallestNormal * Half).Bits(), (TExtendedBits{0, std::uint64_t{1} << 62}));
    // The largest denormal plus the smallest one is the smallest normal.
    EXPECT_EQ((Soft(0x0000, ~IntegerBit) + Denormal).Bits(), SmallestNormal.Bits());
    // A product of two normals whose exact value needs 66 bits of which the
    // denormal keeps 2: (1 + 2^-63 + ...) x 2^-16444 is 2 units and a bit.
    EXPECT_EQ((Soft(0x0001, IntegerBit | 1) * Quarter).Bits(), (TExtendedBits{0, std::uint64_t{1} << 61}));
}

TEST(SoftExtendedTest, OverflowAndInvalidOperations)
{
    const TSoftExtended Largest = Soft(0x7FFE, ~std::uint64_t{0});
    const TExtendedBits Infinity{0x7FFF, IntegerBit}, NegativeInfinity{0xFFFF, IntegerBit};
    const TExtendedBits DefaultNan{0xFFFF, IntegerBit | QuietBit};
    EXPECT_EQ((Largest * TSoftExtended(2.0)).Bits(), Infinity);
    EXPECT_EQ((Largest + Largest).Bits(), Infinity);
    EXPECT_EQ((-Largest - Largest).Bits(), NegativeInfinity);
    // Half a unit beyond the largest value rounds to infinity; less does not.
    EXPECT_EQ((Largest + Soft(0x7FBE, IntegerBit)).Bits(), Infinity);
    EXPECT_EQ((Largest + Soft(0x7FBD, IntegerBit)).Bits(), Largest.Bits());
    EXPECT_EQ((TSoftExtended(1.0) / TSoftExtended(0.0)).Bits(), Infinity);
    EXPECT_EQ((TSoftExtended(-1.0) / TSoftExtended(0.0)).Bits(), NegativeInfinity);
    EXPECT_EQ((TSoftExtended(0.0) / TSoftExtended(0.0)).Bits(), DefaultNan);
    EXPECT_EQ((TSoftExtended::FromBits(Infinity) - TSoftExtended::FromBits(Infinity)).Bits(), DefaultNan);
    EXPECT_EQ((TSoftExtended::FromBits(Infinity) * TSoftExtended(0.0)).Bits(), DefaultNan);
    EXPECT_TRUE(TSoftExtended::FromBits(Infinity).IsInf());
    EXPECT_TRUE(TSoftExtended::FromBits(DefaultNan).IsNan());
    EXPECT_FALSE(TSoftExtended::FromBits(DefaultNan).IsInf());
    EXPECT_FALSE(Largest.IsInf());
}

TEST(SoftExtendedTest, SignsOfZero)
{
    const TSoftExtended Zero(0.0), NegativeZero(-0.0), Two(2.0);
    EXPECT_EQ((Two - Two).Bits(), Zero.Bits());
    EXPECT_EQ((-Two + Two).Bits(), Zero.Bits());
    EXPECT_EQ((NegativeZero + NegativeZero).Bits(), NegativeZero.Bits());
    EXPECT_EQ((NegativeZero + Zero).Bits(), Zero.Bits());
    EXPECT_EQ((NegativeZero - Zero).Bits(), NegativeZero.Bits());
    EXPECT_EQ((NegativeZero * Two).Bits(), NegativeZero.Bits());
    EXPECT_EQ((Zero / -Two).Bits(), NegativeZero.Bits());
    EXPECT_TRUE(Zero == NegativeZero);
    EXPECT_FALSE(Zero < NegativeZero);
    EXPECT_TRUE(Zero <= NegativeZero);
    // Adding 0 to an offset of -0 gives +0.
    EXPECT_EQ((TSoftExtended(std::int64_t{0}) + NegativeZero).Bits(), Zero.Bits());
}

TEST(SoftExtendedTest, ConversionsAndRounding)
{
    EXPECT_EQ(TSoftExtended(0.1).Bits(), (TExtendedBits{0x3FFB, 0xCCCCCCCCCCCCD000u}));
    EXPECT_EQ(TSoftExtended(std::numeric_limits<double>::denorm_min()).Bits(),
              (TExtendedBits{0x3BCD, IntegerBit}));
    EXPECT_EQ(TSoftExtended(std::numeric_limits<std::int64_t>::min()).Bits(),
              (TExtendedBits{0xC03E, IntegerBit}));
    EXPECT_EQ(TSoftExtended(std::int32_t{-3}).Bits(), (TExtendedBits{0xC000, 0xC000000000000000u}));
    // 1/3 to double: 0x1.5555555555555p-2 (the 54th bit is 0).
    EXPECT_EQ((TSoftExtended(1.0) / TSoftExtended(3.0)).ToDouble(), 1.0 / 3.0);
    // Ties at 53 bits go to even; half the smallest denormal double to 0.
    EXPECT_EQ(Soft(0x3FFF, IntegerBit | 0x400).ToDouble(), 1.0);
    EXPECT_EQ(Soft(0x3FFF, IntegerBit | 0xC00).ToDouble(), 1.0 + 0x1p-51);
    EXPECT_EQ(DoubleBits(Soft(0x3BCC, IntegerBit).ToDouble()), 0u);
    EXPECT_EQ(Soft(0x3BCC, IntegerBit | 1).ToDouble(), std::numeric_limits<double>::denorm_min());
    // Beyond the double range: infinity, from half a unit above the largest.
    EXPECT_EQ(Soft(0x43FE, ~std::uint64_t{0} << 11).ToDouble(), std::numeric_limits<double>::max());
    EXPECT_EQ(Soft(0x43FE, ~std::uint64_t{0} << 10).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Soft(0xC3FF, IntegerBit).ToDouble(), -std::numeric_limits<double>::infinity());

    struct TRoundCase {
        double Value;
        double Rounded;
        bool Fits;
        std::int64_t Whole;
    };
    const TRoundCase Cases[] = {
        {2.5, 2.0, true, 2},
        {3.5, 4.0, true, 4},
        {-2.5, -2.0, true, -2},
        {0.5, 0.0, true, 0},
        {-0.5, -0.0, true, 0},
        {0.5000000000000001, 1.0, true, 1},
        {0x1p62 + 0.5, 0x1p62, true, std::int64_t{1} << 62},
        {-0x1p63, -0x1p63, true, std::numeric_limits<std::int64_t>::min()},
        {0x1p63, 0x1p63, false, 0},
        {1e300, 1e300, false, 0},
    };
    for (const TRoundCase& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        const TSoftExtended Value(Case.Value);
        EXPECT_EQ(Value.RoundToIntegral().Bits(), TSoftExtended(Case.Rounded).Bits());
        std::int64_t Whole = 12345;
        EXPECT_EQ(Value.TryRoundToInt64(Whole), Case.Fits);
        if (Case.Fits) {
            EXPECT_EQ(Whole, Case.Whole);
        }
    }
    // 2^63 - 1/2 rounds to the even 2^63, outside the range; 2^63 - 3/2 to
    // 2^63 - 2 and 2^63 - 1 is itself.
    std::int64_t Whole;
    EXPECT_FALSE(Soft(0x403D, ~std::uint64_t{0}).TryRoundToInt64(Whole));
    EXPECT_TRUE(Soft(0x403D, ~std::uint64_t{0} - 2).TryRoundToInt64(Whole));
    EXPECT_EQ(Whole, std::numeric_limits<std::int64_t>::max() - 1);
    EXPECT_TRUE(Soft(0x403D, ~std::uint64_t{0} - 1).TryRoundToInt64(Whole));
    EXPECT_EQ(Whole, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(Soft(0xFFFF, IntegerBit | QuietBit).TryRoundToInt64(Whole));
}

// ---- Against the x87 unit and MPFR -------------------------------------

#ifdef PADARRAY_HARDWARE_EXTENDED
THardwareExtended Hardware(TExtendedBits Value)
{
    return THardwareExtended::FromBits(Value);
}
#endif

struct TBinaryOperation {
    const char* Name;
    std::uint64_t Seed;
    std::pair<TExtendedBits, TExtendedBits> (TExtendedOperands::*Operands)();
    TSoftExtended (*Soft)(TSoftExtended, TSoftExtended);
#ifdef PADARRAY_HARDWARE_EXTENDED
    THardwareExtended (*Hardware)(THardwareExtended, THardwareExtended);
#endif
    TExtendedBits (*Mpfr)(TExtendedBits, TExtendedBits);
};

#ifdef PADARRAY_HARDWARE_EXTENDED
#define PADARRAY_HARDWARE(Operation) [](THardwareExtended A, THardwareExtended B) { return Operation; },
#else
#define PADARRAY_HARDWARE(Operation)
#endif

const TBinaryOperation BinaryOperations[] = {
    {"Add", 1, &TExtendedOperands::Sum, [](TSoftExtended A, TSoftExtended B) { return A + B; },
     PADARRAY_HARDWARE(A + B) MpfrExtended::Add},
    {"Subtract", 2, &TExtendedOperands::Sum, [](TSoftExtended A, TSoftExtended B) { return A - B; },
     PADARRAY_HARDWARE(A - B) MpfrExtended::Subtract},
    {"Multiply", 3, &TExtendedOperands::Product, [](TSoftExtended A, TSoftExtended B) { return A * B; },
     PADARRAY_HARDWARE(A* B) MpfrExtended::Multiply},
    {"Divide", 4, &TExtendedOperands::Quotient, [](TSoftExtended A, TSoftExtended B) { return A / B; },
     PADARRAY_HARDWARE(A / B) MpfrExtended::Divide},
};

void PrintTo(const TBinaryOperation& Operation, std::ostream* Out)
{
    *Out << Operation.Name;
}

class ExtendedBinaryOperationTest : public testing::TestWithParam<TBinaryOperation> {};

TEST_P(ExtendedBinaryOperationTest, SameBitsAsTheHardwareAndMpfr)
{
    const TBinaryOperation& Operation = GetParam();
    TExtendedOperands Operands(Operation.Seed);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware(std::string(Operation.Name) + " against the x87 unit");
#endif
    TDifferences Mpfr(std::string(Operation.Name) + " against MPFR");
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const auto [A, B] = (Operands.*Operation.Operands)();
        const TExtendedBits Soft =
            Operation.Soft(TSoftExtended::FromBits(A), TSoftExtended::FromBits(B)).Bits();
        const auto Describe = [&, A = A, B = B] { return Hex(A) + " and " + Hex(B) + " give " + Hex(Soft); };
#ifdef PADARRAY_HARDWARE_EXTENDED
        Hardware.Case();
        const TExtendedBits Expected = Operation.Hardware(::Hardware(A), ::Hardware(B)).Bits();
        Hardware.Check(Soft == Expected, [&] { return Describe() + ", not " + Hex(Expected); });
#endif
        Mpfr.Case();
        const TExtendedBits Model = Operation.Mpfr(A, B);
        Mpfr.Check(SameAsMpfr(Soft, Model), [&] { return Describe() + ", not " + Hex(Model); });
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedBinaryOperationTest, testing::ValuesIn(BinaryOperations),
                         [](const testing::TestParamInfo<TBinaryOperation>& Info) {
                             return Info.param.Name;
                         });

TEST(ExtendedComparisonTest, SameOutcomesAsTheHardwareAndMpfr)
{
    TExtendedOperands Operands(11);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware("comparison against the x87 unit");
#endif
    TDifferences Mpfr("comparison against MPFR");
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const auto [A, B] = Operands.Comparison();
        const TSoftExtended X = TSoftExtended::FromBits(A), Y = TSoftExtended::FromBits(B);
        // ==, !=, <, >, <=, >= as six bits.
        const unsigned Soft =
            (X == Y) | (X != Y) << 1 | (X < Y) << 2 | (X > Y) << 3 | (X <= Y) << 4 | (X >= Y) << 5;
        const auto Describe = [&, A = A, B = B] {
            return Hex(A) + " and " + Hex(B) + " give " + std::to_string(Soft);
        };
#ifdef PADARRAY_HARDWARE_EXTENDED
        const THardwareExtended P = ::Hardware(A), Q = ::Hardware(B);
        const unsigned Expected =
            (P == Q) | (P != Q) << 1 | (P < Q) << 2 | (P > Q) << 3 | (P <= Q) << 4 | (P >= Q) << 5;
        Hardware.Case();
        Hardware.Check(Soft == Expected, [&] { return Describe() + ", not " + std::to_string(Expected); });
#endif
        const bool Equal = MpfrExtended::Equal(A, B);
        const unsigned Model = Equal | !Equal << 1 | MpfrExtended::Less(A, B) << 2 |
                               MpfrExtended::Less(B, A) << 3 | MpfrExtended::LessOrEqual(A, B) << 4 |
                               MpfrExtended::LessOrEqual(B, A) << 5;
        Mpfr.Case();
        Mpfr.Check(Soft == Model, [&] { return Describe() + ", not " + std::to_string(Model); });
    }
}

TEST(ExtendedConversionTest, FromDoubleAndInt64)
{
    TExtendedOperands Operands(12);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware("conversion against the x87 unit");
#endif
    TDifferences Mpfr("conversion against MPFR");
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const double Value = Operands.AnyDouble();
        const std::int64_t Whole = Operands.AnyInt64();
        const TExtendedBits Soft = TSoftExtended(Value).Bits(), SoftWhole = TSoftExtended(Whole).Bits();
#ifdef PADARRAY_HARDWARE_EXTENDED
        Hardware.Case();
        const TExtendedBits Expected = THardwareExtended(Value).Bits();
        Hardware.Check(Soft == Expected, [&] {
            return "double " + Hex(Value) + " gives " + Hex(Soft) + ", not " + Hex(Expected);
        });
        const TExtendedBits ExpectedWhole = THardwareExtended(Whole).Bits();
        Hardware.Check(SoftWhole == ExpectedWhole, [&] {
            return std::to_string(Whole) + " gives " + Hex(SoftWhole) + ", not " + Hex(ExpectedWhole);
        });
#endif
        Mpfr.Case();
        const TExtendedBits Model = MpfrExtended::FromDouble(Value);
        Mpfr.Check(SameAsMpfr(Soft, Model),
                   [&] { return "double " + Hex(Value) + " gives " + Hex(Soft) + ", not " + Hex(Model); });
        const TExtendedBits ModelWhole = MpfrExtended::FromInt64(Whole);
        Mpfr.Check(SoftWhole == ModelWhole, [&] {
            return std::to_string(Whole) + " gives " + Hex(SoftWhole) + ", not " + Hex(ModelWhole);
        });
    }
}

TEST(ExtendedConversionTest, ToDouble)
{
    TExtendedOperands Operands(13);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware("conversion to double against the x87 unit");
#endif
    TDifferences Mpfr("conversion to double against MPFR");
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const TExtendedBits Value = Operands.NearDoubles();
        const double Soft = TSoftExtended::FromBits(Value).ToDouble();
        const auto Describe = [&] { return Hex(Value) + " gives " + Hex(Soft); };
#ifdef PADARRAY_HARDWARE_EXTENDED
        Hardware.Case();
        const double Expected = ::Hardware(Value).ToDouble();
        Hardware.Check(DoubleBits(Soft) == DoubleBits(Expected),
                       [&] { return Describe() + ", not " + Hex(Expected); });
#endif
        Mpfr.Case();
        const double Model = MpfrExtended::ToDouble(Value);
        Mpfr.Check(SameDoubleAsMpfr(Soft, Model), [&] { return Describe() + ", not " + Hex(Model); });
    }
}

TEST(ExtendedRoundingTest, ToWholeNumbersAndInt64)
{
    TExtendedOperands Operands(14);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware("rounding against the x87 unit");
#endif
    TDifferences Mpfr("rounding against MPFR");
    for (std::size_t I = 0; I < ReferenceCaseCount(1000000); ++I) {
        const TExtendedBits Value = Operands.NearWholeNumbers();
        const TSoftExtended X = TSoftExtended::FromBits(Value);
        const TExtendedBits Soft = X.RoundToIntegral().Bits();
        std::int64_t Whole = 0;
        const bool Fits = X.TryRoundToInt64(Whole);
        const auto Describe = [&] {
            return Hex(Value) + " gives " + Hex(Soft) +
                   (Fits ? " and " + std::to_string(Whole) : " and no int64");
        };
#ifdef PADARRAY_HARDWARE_EXTENDED
        Hardware.Case();
        const THardwareExtended P = ::Hardware(Value);
        const TExtendedBits Expected = P.RoundToIntegral().Bits();
        std::int64_t ExpectedWhole = 0;
        const bool ExpectedFits = P.TryRoundToInt64(ExpectedWhole);
        Hardware.Check(Soft == Expected && Fits == ExpectedFits && (!Fits || Whole == ExpectedWhole), [&] {
            return Describe() + ", not " + Hex(Expected) +
                   (ExpectedFits ? " and " + std::to_string(ExpectedWhole) : " and no int64");
        });
#endif
        Mpfr.Case();
        const TExtendedBits Model = MpfrExtended::RoundToIntegral(Value);
        std::int64_t ModelWhole = 0;
        const bool ModelFits = MpfrExtended::TryRoundToInt64(Value, ModelWhole);
        Mpfr.Check(SameAsMpfr(Soft, Model) && Fits == ModelFits && (!Fits || Whole == ModelWhole), [&] {
            return Describe() + ", not " + Hex(Model) +
                   (ModelFits ? " and " + std::to_string(ModelWhole) : " and no int64");
        });
    }
}

TEST(ExtendedSignTest, NegateAndAbs)
{
    TExtendedOperands Operands(15);
#ifdef PADARRAY_HARDWARE_EXTENDED
    TDifferences Hardware("negate and abs against the x87 unit");
#endif
    TDifferences Mpfr("negate and abs against the encoding");
    for (std::size_t I = 0; I < ReferenceCaseCount(100000); ++I) {
        const TExtendedBits Value = Operands.Any();
        const TSoftExtended X = TSoftExtended::FromBits(Value);
        const TExtendedBits Negated = (-X).Bits(), Magnitude = X.Abs().Bits();
        const bool Inf = X.IsInf(), Nan = X.IsNan();
#ifdef PADARRAY_HARDWARE_EXTENDED
        Hardware.Case();
        const THardwareExtended P = ::Hardware(Value);
        Hardware.Check(Negated == (-P).Bits() && Magnitude == P.Abs().Bits() && Inf == P.IsInf() &&
                           Nan == P.IsNan(),
                       [&] { return Hex(Value); });
#endif
        Mpfr.Case();
        const bool InfinityOrNan = (Value.SignExponent & ExponentMask) == ExponentMask;
        Mpfr.Check(Negated.Significand == Value.Significand &&
                       Negated.SignExponent == (Value.SignExponent ^ SignBit) &&
                       Magnitude.SignExponent == (Value.SignExponent & ExponentMask) &&
                       Inf == (InfinityOrNan && !MpfrExtended::IsNan(Value)) &&
                       Nan == MpfrExtended::IsNan(Value),
                   [&] { return Hex(Value); });
    }
}

} // namespace
