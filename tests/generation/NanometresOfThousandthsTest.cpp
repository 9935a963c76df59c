/*
 * Checks the conversion of exact decimal thousandths of an inch to whole nanometres against a
 * table of fixed results. The table at the end feeds its entries one by one to the parameterised
 * test, and PrintTo gives GoogleTest a readable form of the entry in use.
 */
#include "FootprintPads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// The input is Digits x 10^Exponent with the sign held apart, so {true, "25", -4} is -0.0025 and
// no binary rounding enters before the conversion.
struct TNanometreCase {
    TExactDecimal Thousandths;
    std::int64_t Nanometres;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TNanometreCase.
void PrintTo(const TNanometreCase& Case, std::ostream* Out)
{
    *Out << (Case.Thousandths.Negative ? "-" : "") << Case.Thousandths.Digits << "E"
         << Case.Thousandths.Exponent;
}

class NanometresOfThousandthsTest : public testing::TestWithParam<TNanometreCase> {};

// A thousandth of an inch is 25400 nm; the products below a nanometre's
// half round down, ties go to the even neighbour.
TEST_P(NanometresOfThousandthsTest, IsTheValueTimes25400RoundedTiesToEven)
{
    EXPECT_EQ(NanometresOfThousandths(GetParam().Thousandths), GetParam().Nanometres);
}

// The ties go both ways, 63.5 up to 64 and 190.5 down to 190, which tells ties-to-even from
// rounding halves up or away from zero.
INSTANTIATE_TEST_SUITE_P(Values, NanometresOfThousandthsTest,
                         testing::Values(TNanometreCase{{false, "1", 0}, 25400},       // 1
                                         TNanometreCase{{false, "50", 0}, 1270000},    // 50: 1.27 mm
                                         TNanometreCase{{true, "1", -3}, -25},         // -0.001: -25.4
                                         TNanometreCase{{false, "12345", -3}, 313563}, // 12.345: 313563
                                         TNanometreCase{{true, "25", -4}, -64},        // -0.0025: -63.5, tie
                                         TNanometreCase{{false, "75", -4}, 190},       // 0.0075: 190.5, tie
                                         TNanometreCase{{false, "1000075", -4},
                                                        2540190},             // 100.0075: 2540190.5, tie
                                         TNanometreCase{{false, "1", -5}, 0}, // 1E-5: 0.254
                                         TNanometreCase{{true, "3", -5}, -1}, // -3E-5: -0.762
                                         TNanometreCase{{false, "3", 4}, 762000000},          // 30000: 762 mm
                                         TNanometreCase{{true, "400005", -1}, -1016012700})); // -40000.5

} // namespace
