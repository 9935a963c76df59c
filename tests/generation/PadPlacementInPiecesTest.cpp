#include "PadPlacementInPieces.h"
#include "ArithmeticErrors.h"
#include "PadPlacement.h"
#include "PadRecord.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The pieces handed out, and what was left in the piece at the end.
struct TPieces {
    std::vector<std::string> Taken;
    TOutcome Joined;
    std::string Rest;
    std::vector<std::string> RestLines;
};

TPieces InPieces(const TArrayParameters& Parameters, std::size_t PieceBytes)
{
    TPieces Pieces;
    TPadListing Piece;
    const auto Take = [&Pieces](const TPadListing& Lines) {
        Pieces.Taken.emplace_back(Lines.Text());
        // The piece's line index describes its own text.
        for (std::size_t Line = 0; Line < Lines.Count(); ++Line)
            Pieces.Joined.Lines.emplace_back(Lines[Line]);
    };
    try {
        GeneratePadListingInPieces(Parameters, Piece, PieceBytes, Take);
    } catch (const EInvalidOp& Error) {
        Pieces.Joined.Error = Error.what();
    }
    for (const std::string& Taken : Pieces.Taken) Pieces.Joined.Text += Taken;
    Pieces.Rest = Piece.Text();
    Pieces.RestLines = Lines(Piece);
    Pieces.Joined.Text += Pieces.Rest;
    Pieces.Joined.Lines.insert(Pieces.Joined.Lines.end(), Pieces.RestLines.begin(), Pieces.RestLines.end());
    return Pieces;
}

class PadPlacementInPiecesTest : public testing::TestWithParam<std::tuple<TArrayCase, std::size_t>> {};

TEST_P(PadPlacementInPiecesTest, PiecesAndRestAreTheWholeListing)
{
    const auto& [Case, PieceBytes] = GetParam();
    const TOutcome Expected = Whole(Case.Parameters);
    const TPieces Pieces = InPieces(Case.Parameters, PieceBytes);

    ASSERT_EQ(Expected.Error, Case.Fails ? "Invalid floating point operation" : "");
    EXPECT_EQ(Pieces.Joined.Text, Expected.Text);
    EXPECT_EQ(Pieces.Joined.Lines, Expected.Lines);
    EXPECT_EQ(Pieces.Joined.Error, Expected.Error);
    for (const std::string& Taken : Pieces.Taken) {
        // At least PieceBytes, whole lines, and handed out with the line or
        // record that brought it there.
        ASSERT_GE(Taken.size(), PieceBytes);
        ASSERT_LT(Taken.size(), PieceBytes + TPadRecord::MaxLength);
        ASSERT_EQ(Taken.back(), '\n');
    }
    EXPECT_LT(Pieces.Rest.size(), PieceBytes);
    if (!Expected.Error.empty()) {
        // The lines left after an error are the last ones GeneratePadListing
        // generated before it.
        ASSERT_LE(Pieces.RestLines.size(), Expected.Lines.size());
        EXPECT_EQ(Pieces.RestLines,
                  std::vector<std::string>(Expected.Lines.end() -
                                               static_cast<std::ptrdiff_t>(Pieces.RestLines.size()),
                                           Expected.Lines.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(Arrays, PadPlacementInPiecesTest,
                         testing::Combine(testing::ValuesIn(ArraysInPieces),
                                          testing::Values(std::size_t{1}, std::size_t{29}, std::size_t{300},
                                                          std::size_t{4096}, std::size_t{1} << 30)));

TEST(PadPlacementInPiecesTest, PiecesAreHandedOutAsTheyFill)
{
    // "PCB FILE 4\n" is 11 bytes, each record 25, "ENDPCB\n" 7.
    const TPieces Pieces = InPieces(Array({.Rows = 3, .RowSpacing = 1}), 40);
    EXPECT_EQ(Pieces.Taken, (std::vector<std::string>{
                                "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nFP\n1 0 62 62 1 42 1 13\n0\n"}));
    // The last record and the trailer do not fill a piece: they are left.
    EXPECT_EQ(Pieces.Rest, "FP\n2 0 62 62 1 42 1 13\n0\nENDPCB\n");

    // Nothing handed out when the listing is shorter than a piece.
    const TPieces Short = InPieces(Array({}), 1000);
    EXPECT_TRUE(Short.Taken.empty());
    EXPECT_EQ(Short.Rest, "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n");
}

TEST(PadPlacementInPiecesTest, LinesAlreadyInThePieceComeFirst)
{
    TPadListing Piece;
    Piece.Add("kept");
    std::vector<std::string> Taken;
    GeneratePadListingInPieces(Array({}), Piece, 16,
                               [&Taken](const TPadListing& Lines) { Taken.emplace_back(Lines.Text()); });
    EXPECT_EQ(Taken, (std::vector<std::string>{"kept\nPCB FILE 4\n", "FP\n0 0 62 62 1 42 1 13\n0\n"}));
    EXPECT_EQ(Piece.Text(), "ENDPCB\n");
}

TEST(PadPlacementInPiecesTest, APieceThatCannotBeTakenIsGoneWithTheError)
{
    TPadListing Piece;
    int Calls = 0;
    const auto Refuse = [&Calls](const TPadListing&) {
        if (++Calls == 2) throw std::runtime_error("refused");
    };
    EXPECT_THROW(GeneratePadListingInPieces(Array({.Rows = 5}), Piece, 1, Refuse), std::runtime_error);
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Piece.Count(), 0u);
    EXPECT_EQ(Piece.Text(), "");
}

} // namespace
