#include "PadLimit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct TPadCountCase {
    std::int32_t Rows;
    std::int32_t Columns;
    const char* Message; // nullptr: within the limit
};

TEST(CheckPadCount, RefusesMoreThanTenMillionPadsAndOnlyThen)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    const TPadCountCase Cases[] = {
        {1, 1, nullptr},
        {10'000'000, 1, nullptr},
        {1, 10'000'000, nullptr},
        {2'000, 5'000, nullptr},
        {10'000'001, 1, "Too many pads: 10000001 requested, at most 10000000"},
        {4'000, 2'501, "Too many pads: 10004000 requested, at most 10000000"},
        {Max, Max, "Too many pads: 4611686014132420609 requested, at most 10000000"},
        {65'536, 65'536, "Too many pads: 4294967296 requested, at most 10000000"},
        // No rows or no columns: no pads, whatever the other count.
        {0, Max, nullptr},
        {Max, 0, nullptr},
        {-1, -20'000'000, nullptr},
        {Min, Min, nullptr},
        {Max, -5, nullptr},
    };
    for (const TPadCountCase& Case : Cases) {
        TArrayParameters Parameters{};
        Parameters.Rows = Case.Rows;
        Parameters.Columns = Case.Columns;
        const std::string Label = std::to_string(Case.Rows) + " x " + std::to_string(Case.Columns);
        if (Case.Message == nullptr) {
            EXPECT_NO_THROW(CheckPadCount(Parameters)) << Label;
            continue;
        }
        try {
            CheckPadCount(Parameters);
            ADD_FAILURE() << Label << ": no error";
        } catch (const ETooManyPads& Error) {
            EXPECT_STREQ(Error.what(), Case.Message) << Label;
        }
    }
}

} // namespace
