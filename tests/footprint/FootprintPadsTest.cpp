#include "FootprintPads.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();

struct TNanometreCase {
    const char* Name;
    TExactDecimal Thousandths;
    std::int64_t Nanometres;
};

void PrintTo(const TNanometreCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class NanometresOfThousandthsTest : public testing::TestWithParam<TNanometreCase> {};

TEST_P(NanometresOfThousandthsTest, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(NanometresOfThousandths(GetParam().Thousandths), GetParam().Nanometres);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NanometresOfThousandthsTest,
    testing::Values(TNanometreCase{"zero", {}, 0},
                    TNanometreCase{"zero written as a digit", {true, "0", 5}, 0},
                    TNanometreCase{"one thousandth", {false, "1", 0}, 25400},
                    TNanometreCase{"minus one thousandth", {true, "1", 0}, -25400},
                    TNanometreCase{"fifty thousandths", {false, "5", 1}, 1270000},
                    TNanometreCase{"two and a half", {false, "25", -1}, 63500},
                    TNanometreCase{"fractional offset", {false, "1234", -4}, 3134},         // 3134.36
                    TNanometreCase{"rounds up", {false, "1235", -4}, 3137},                 // 3136.9
                    TNanometreCase{"smallest above half a nanometre", {false, "2", -5}, 1}, // 0.508
                    TNanometreCase{"largest below half a nanometre", {false, "1", -5}, 0},  // 0.254
                    TNanometreCase{"a tenth of the smallest unit", {false, "5", -5}, 1},    // 1.27
                    // Ties: 0.0025 thousandths is 63.5 nm, 0.0075 is 190.5, -0.0125 is
                    // -317.5 and 0.0175 is 444.5.
                    TNanometreCase{"tie rounds up to even", {false, "25", -4}, 64},
                    TNanometreCase{"tie rounds down to even", {false, "75", -4}, 190},
                    TNanometreCase{"negative tie to even", {true, "125", -4}, -318},
                    TNanometreCase{"negative tie down to even", {true, "175", -4}, -444},
                    TNanometreCase{"just above a tie", {false, "75000000000000000000001", -25}, 191},
                    TNanometreCase{"just below a tie", {false, "24999999999999999999999", -25}, 63},
                    TNanometreCase{"tie after whole thousandths", {false, "1000025", -4}, 2540064},
                    TNanometreCase{"leading zeros in the digits", {false, "0025", -4}, 64},
                    TNanometreCase{"long fraction", {false, "10000000000000000000000000000001", -31}, 25400},
                    TNanometreCase{"far below a nanometre", {false, "9", -9}, 0},
                    TNanometreCase{"exponent far below", {true, "999", Int64Min}, 0},
                    TNanometreCase{"many digits far below", {false, "99999999999999999999", -30}, 0},
                    // 363124883340739.205 thousandths is 2^63 - 1 nm exactly.
                    TNanometreCase{"largest of 64 bits", {false, "363124883340739205", -3}, Int64Max},
                    TNanometreCase{"most negative but one", {true, "363124883340739205", -3}, -Int64Max},
                    TNanometreCase{"rounded back into range", {true, "36312488334073920501", -5}, -Int64Max},
                    TNanometreCase{"beyond by 25.4 nm", {true, "363124883340739206", -3}, Int64Min},
                    TNanometreCase{"whole thousandths above 2^63", {false, "363125", 9}, Int64Max},
                    TNanometreCase{"large exponent", {false, "1", 15}, Int64Max},
                    TNanometreCase{"largest exponent", {true, "1", Int64Max}, Int64Min}),
    TCaseName());

struct TMillimetreCase {
    const char* Name;
    std::int64_t Nanometres;
    const char* Text;
};

void PrintTo(const TMillimetreCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class MillimetreTextTest : public testing::TestWithParam<TMillimetreCase> {};

TEST_P(MillimetreTextTest, SixFractionDigitsAtMostWithoutTrailingZeros)
{
    EXPECT_EQ(MillimetreText(GetParam().Nanometres), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Values, MillimetreTextTest,
                         testing::Values(TMillimetreCase{"zero", 0, "0"},
                                         TMillimetreCase{"one", 1000000, "1"},
                                         TMillimetreCase{"fifty thousandths", 1270000, "1.27"},
                                         TMillimetreCase{"minus a thousandth", -25400, "-0.0254"},
                                         TMillimetreCase{"a nanometre", 1, "0.000001"},
                                         TMillimetreCase{"minus a nanometre", -1, "-0.000001"},
                                         TMillimetreCase{"tenth of a micrometre", 100, "0.0001"},
                                         TMillimetreCase{"whole and nanometres", -12000034, "-12.000034"},
                                         TMillimetreCase{"32-bit limit", 2147483647, "2147.483647"},
                                         TMillimetreCase{"largest", Int64Max, "9223372036854.775807"},
                                         TMillimetreCase{"smallest", Int64Min, "-9223372036854.775808"}),
                         TCaseName());

TListingPad RoundPad(std::size_t Line = 3)
{
    TListingPad Pad;
    Pad.Line = Line;
    Pad.X = {true, "715", -1};
    Pad.Y = {false, "1", 2};
    Pad.SizeX = Pad.SizeY = 62;
    Pad.Shape = 1;
    Pad.HoleSize = 42;
    Pad.Field7 = 1;
    Pad.Layer = 13;
    Pad.Name = "0";
    return Pad;
}

std::string CheckError(const TListingPad& Pad)
{
    try {
        for (const TListingPad& Each : {RoundPad(3), Pad}) static_cast<void>(CheckedNanometrePad(Each));
    } catch (const EListingReadError& Error) {
        return Error.what();
    }
    return "(accepted)";
}

struct TPadCase {
    const char* Name;
    void (*Change)(TListingPad&);
    const char* Message;
};

void PrintTo(const TPadCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CheckedNanometrePadTest : public testing::TestWithParam<TPadCase> {};

TEST_P(CheckedNanometrePadTest, NamesLineAndFault)
{
    TListingPad Pad = RoundPad(7);
    GetParam().Change(Pad);
    EXPECT_EQ(CheckError(Pad), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, CheckedNanometrePadTest,
    testing::Values(
        TPadCase{"as generated", [](TListingPad&) {}, "(accepted)"},
        TPadCase{"hole just smaller", [](TListingPad& Pad) { Pad.HoleSize = 61; }, "(accepted)"},
        TPadCase{"any name", [](TListingPad& Pad) { Pad.Name = "A1"; }, "(accepted)"},
        TPadCase{"square", [](TListingPad& Pad) { Pad.Shape = 2; },
                 "Line 7: the shape is 2, a footprint pad here is round (shape 1)"},
        TPadCase{"oblong", [](TListingPad& Pad) { Pad.SizeY = 50; },
                 "Line 7: the pad is 62 wide and 50 high, a round pad has one size"},
        TPadCase{"zero pad", [](TListingPad& Pad) { Pad.SizeX = Pad.SizeY = 0; },
                 "Line 7: the pad size 0 is not above zero"},
        TPadCase{"negative pad", [](TListingPad& Pad) { Pad.SizeX = Pad.SizeY = -5; },
                 "Line 7: the pad size -5 is not above zero"},
        TPadCase{"no hole", [](TListingPad& Pad) { Pad.HoleSize = 0; },
                 "Line 7: the hole size 0 is not above zero"},
        TPadCase{"hole as large as the pad", [](TListingPad& Pad) { Pad.HoleSize = 62; },
                 "Line 7: the hole size 62 is not smaller than the pad size 62"},
        TPadCase{"hole larger than the pad", [](TListingPad& Pad) { Pad.HoleSize = 100; },
                 "Line 7: the hole size 100 is not smaller than the pad size 62"},
        TPadCase{"field 7", [](TListingPad& Pad) { Pad.Field7 = 0; },
                 "Line 7: field 7 is 0, a plated through-hole pad has 1 there"},
        TPadCase{"top layer", [](TListingPad& Pad) { Pad.Layer = 1; },
                 "Line 7: the layer is 1, a through-hole pad is on all layers (13)"},
        TPadCase{"pad beyond the range", [](TListingPad& Pad) { Pad.SizeX = Pad.SizeY = 84547; },
                 "Line 7: the pad size 84547 is beyond the 2147.483647 mm that a footprint holds"},
        TPadCase{"X beyond the range",
                 [](TListingPad& Pad) {
                     Pad.X = {false, "84547", 0};
                 },
                 "Line 7: X lies beyond the 2147.483647 mm from the origin that a footprint holds"},
        TPadCase{"Y beyond the range",
                 [](TListingPad& Pad) {
                     Pad.Y = {true, "1", 300};
                 },
                 "Line 7: Y lies beyond the 2147.483647 mm from the origin that a footprint holds"},
        // 84546.6 thousandths is 2147483640 nm, within; a pad of 2 reaches
        // 25400 nm beyond its centre.
        TPadCase{"centre near the limit",
                 [](TListingPad& Pad) {
                     Pad.X = {true, "845466", -1};
                     Pad.SizeX = Pad.SizeY = 2;
                     Pad.HoleSize = 1;
                 },
                 "Line 7: the pad reaches beyond the 2147.483647 mm from the origin that a footprint holds"}),
    TCaseName());

TEST(CheckedNanometrePadTest, AcceptsPadsUpToTheLimit)
{
    TListingPad Pad = RoundPad();
    // 84545.6 thousandths is 2147458240 nm: a pad of 2 reaches to
    // 2147483640, 7 nm within the limit.
    Pad.X = {false, "845456", -1};
    Pad.Y = {true, "845456", -1};
    Pad.SizeX = Pad.SizeY = 2;
    Pad.HoleSize = 1;
    EXPECT_EQ(CheckedNanometrePad(Pad), (TNanometrePad{2147458240, 2147458240, 50800, 25400}));
}

TEST(CheckedNanometrePadTest, YPointsDown)
{
    TListingPad Second = RoundPad(6);
    Second.X = {false, "25", -4};
    Second.Y = {true, "75", -4};
    Second.SizeX = Second.SizeY = 100;
    Second.HoleSize = 99;
    EXPECT_EQ(CheckedNanometrePad(RoundPad(3)), (TNanometrePad{-1816100, -2540000, 1574800, 1066800}));
    EXPECT_EQ(CheckedNanometrePad(Second), (TNanometrePad{64, 190, 2540000, 2514600}));
}

} // namespace
