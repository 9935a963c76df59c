#include "ListingAhead.h"

#include "ArithmeticErrors.h"
#include "GenerationTestHelpers.h"
#include "PadPlacement.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct TAhead {
    std::vector<std::string> Pieces;
    TOutcome Joined;
};

TAhead Ahead(const TArrayParameters& Parameters, std::size_t PieceBytes)
{
    TAhead Result;
    try {
        GenerateListingAhead(Parameters, PieceBytes,
                             [&Result](std::string_view Lines) { Result.Pieces.emplace_back(Lines); });
    } catch (const EInvalidOp& Error) {
        Result.Joined.Error = Error.what();
    }
    for (const std::string& Piece : Result.Pieces) Result.Joined.Text += Piece;
    return Result;
}

class ListingAheadTest : public testing::TestWithParam<std::tuple<TArrayCase, std::size_t>> {};

TEST_P(ListingAheadTest, PiecesInOrderAreTheWholeListingThenItsError)
{
    const auto& [Case, PieceBytes] = GetParam();
    const TOutcome Expected = Whole(Case.Parameters);
    ASSERT_EQ(Expected.Error, Case.Fails ? "Invalid floating point operation" : "");

    const TAhead Result = Ahead(Case.Parameters, PieceBytes);
    EXPECT_EQ(Result.Joined.Text, Expected.Text);
    EXPECT_EQ(Result.Joined.Error, Expected.Error);
    for (std::size_t I = 0; I < Result.Pieces.size(); ++I) {
        const std::string& Piece = Result.Pieces[I];
        ASSERT_FALSE(Piece.empty());
        ASSERT_EQ(Piece.back(), '\n');
        if (I + 1 < Result.Pieces.size()) {
            ASSERT_GE(Piece.size(), PieceBytes);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arrays, ListingAheadTest,
                         testing::Combine(testing::ValuesIn(ArraysInPieces),
                                          testing::Values(std::size_t{1}, std::size_t{300},
                                                          std::size_t{1} << 16, std::size_t{1} << 30)));

TEST(ListingAheadStopTest, AnErrorWhileTakingStopsTheGenerationAndGoesOn)
{
    // 2^31 - 1 by 2^31 - 1 pads: this returns only if the generation stops.
    const std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    int Taken = 0;
    const auto Refuse = [&Taken](std::string_view) {
        if (++Taken == 3) throw std::runtime_error("refused");
    };
    try {
        GenerateListingAhead(Array({.Columns = Most, .Rows = Most, .PinSpacing = 1, .RowSpacing = 1}), 4096,
                             Refuse);
        FAIL() << "no error";
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "refused");
    }
    EXPECT_EQ(Taken, 3);
}

} // namespace
