#include "PadPlacement.h"
#include "PadPlacementInPieces.h"

#include "ArithmeticErrors.h"
#include "Extended.h"
#include "ExtendedSineCosine.h"
#include "PadListingWriter.h"
#include "PadPlacementWith.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The extended value nearest to pi/180.
constexpr TExtendedBits DegreesToRadians{0x3FF9, 0x8EFA351294E9C8AEu};

struct TOffset {
    std::int64_t X;
    std::int64_t Y;
};

template <class TExtendedType>
struct TDirections {
    TExtendedType SinTheta, CosTheta;   // along a row
    TExtendedType SinThetaR, CosThetaR; // from row to row
};

template <class TExtendedType>
TDirections<TExtendedType> ComputeDirections(double Angle)
{
    const TExtendedType Degrees(Angle);
    const TExtendedType Factor = TExtendedType::FromBits(DegreesToRadians);
    const double Theta = (Degrees * Factor).ToDouble();
    const double ThetaR = ((Degrees + TExtendedType(90.0)) * Factor).ToDouble();
    const TExtendedSineCosine Along = ExtendedSineCosine(Theta), Across = ExtendedSineCosine(ThetaR);
    return {TExtendedType::FromBits(Along.Sine), TExtendedType::FromBits(Along.Cosine),
            TExtendedType::FromBits(Across.Sine), TExtendedType::FromBits(Across.Cosine)};
}

// The array's pad centres, term by term.
template <class TExtendedType>
class TPlacement {
public:
    explicit TPlacement(const TArrayParameters& Parameters)
        : Directions_(ComputeDirections<TExtendedType>(Parameters.Angle)),
          PinStep_(TExtendedType(Parameters.PinSpacing) / TExtendedType(1000.0)),
          RowSpacing_(Parameters.RowSpacing), XOffset_(Parameters.XOffset), YOffset_(Parameters.YOffset)
    {}

    // The rounded row offset; false when it lies outside the 64-bit range.
    bool TryRowOffset(std::int32_t Row, TOffset& Offset) const
    {
        const TExtendedType Distance = TExtendedType(Row) * TExtendedType(RowSpacing_);
        return (Directions_.SinThetaR * Distance).TryRoundToInt64(Offset.X) &&
               (Directions_.CosThetaR * Distance).TryRoundToInt64(Offset.Y);
    }

    TOffset RowOffset(std::int32_t Row) const
    {
        TOffset Offset;
        if (!TryRowOffset(Row, Offset)) throw EInvalidOp();
        return Offset;
    }

    // The rounded column offset; false when it lies outside the 64-bit range.
    bool TryColumnOffset(std::int32_t Column, TOffset& Offset) const
    {
        const TExtendedType Step = TExtendedType(Column) * PinStep_;
        const TExtendedType Thousand(1000.0);
        return ((Directions_.SinTheta * Step) * Thousand).TryRoundToInt64(Offset.X) &&
               ((Directions_.CosTheta * Step) * Thousand).TryRoundToInt64(Offset.Y);
    }

    TOffset ColumnOffset(std::int32_t Column) const
    {
        TOffset Offset;
        if (!TryColumnOffset(Column, Offset)) throw EInvalidOp();
        return Offset;
    }

    double X(const TOffset& Column, const TOffset& Row) const
    {
        return ((TExtendedType(Column.X) + TExtendedType(XOffset_)) + TExtendedType(Row.X)).ToDouble();
    }

    double Y(const TOffset& Column, const TOffset& Row) const
    {
        return ((TExtendedType(Column.Y) + TExtendedType(YOffset_)) + TExtendedType(Row.Y)).ToDouble();
    }

private:
    TDirections<TExtendedType> Directions_;
    TExtendedType PinStep_;
    double RowSpacing_;
    double XOffset_, YOffset_;
};

// The centres of the array's corners, whose coordinates are the largest of
// the array: each is linear in the row and the column index. Corners whose
// offsets fail are left out: the generation stops with the error before it
// gets there.
template <class TExtendedType>
std::size_t CornerCentres(const TPlacement<TExtendedType>& Placement, std::int32_t Columns, std::int32_t Rows,
                          std::array<TPadCentre, 4>& Corners)
{
    std::size_t Count = 0;
    for (const std::int32_t Row : {0, Rows - 1}) {
        for (const std::int32_t Column : {0, Columns - 1}) {
            TOffset RowOffset, ColumnOffset;
            if (!Placement.TryRowOffset(Row, RowOffset) || !Placement.TryColumnOffset(Column, ColumnOffset))
                continue;
            Corners[Count++] = {Placement.X(ColumnOffset, RowOffset), Placement.Y(ColumnOffset, RowOffset)};
        }
    }
    return Count;
}

// Writes the array's listing through Writer, whole or in pieces.
template <class TExtendedType>
void WritePadListing(const TArrayParameters& Parameters, TPadListingWriter& Writer)
{
    const TPlacement<TExtendedType> Placement(Parameters);
    const std::int32_t Columns = Parameters.Columns;
    const std::int32_t Rows = Parameters.Rows;
    Writer.AddHeader();

    if (Rows > 0 && Columns <= 0) {
        // No pads, but the row offsets are still computed and may fail. Their
        // magnitude grows with the row index, so the last row is the one to
        // check: if it fits, every row does.
        Placement.RowOffset(Rows - 1);
    }

    if (Rows > 0 && Columns > 0) {
        std::array<TPadCentre, 4> Corners;
        const std::size_t CornerCount = CornerCentres(Placement, Columns, Rows, Corners);
        Writer.Reserve(std::int64_t{Columns} * Rows, std::span(Corners.data(), CornerCount));

        // The column offsets are the same in every row: computed in the first
        // row (where any of them that fails stops the generation) and kept for
        // the others, unless the rows are very long.
        constexpr std::int32_t MostColumnsKept = 1 << 16;
        std::vector<TOffset> ColumnOffsets;
        const bool Keep = Rows > 1 && Columns <= MostColumnsKept;
        if (Keep) ColumnOffsets.reserve(static_cast<std::size_t>(Columns));

        for (std::int32_t Row = 0; Row < Rows; ++Row) {
            const TOffset RowOffset = Placement.RowOffset(Row);
            if (Row > 0 && Keep) {
                for (const TOffset& ColumnOffset : ColumnOffsets)
                    Writer.AddPad(Placement.X(ColumnOffset, RowOffset), Placement.Y(ColumnOffset, RowOffset));
                continue;
            }
            for (std::int32_t Column = 0; Column < Columns; ++Column) {
                const TOffset ColumnOffset = Placement.ColumnOffset(Column);
                if (Keep) ColumnOffsets.push_back(ColumnOffset);
                Writer.AddPad(Placement.X(ColumnOffset, RowOffset), Placement.Y(ColumnOffset, RowOffset));
            }
        }
    }

    Writer.AddTrailer();
}

} // namespace

template <class TExtendedType>
void GeneratePadListingWith(const TArrayParameters& Parameters, TPadListing& Listing)
{
    TPadListingWriter Writer(Listing, Parameters.PadSize, Parameters.HoleSize);
    WritePadListing<TExtendedType>(Parameters, Writer);
}

template void GeneratePadListingWith<TSoftExtended>(const TArrayParameters& Parameters, TPadListing& Listing);
#ifdef PADARRAY_HARDWARE_EXTENDED
template void GeneratePadListingWith<THardwareExtended>(const TArrayParameters& Parameters,
                                                        TPadListing& Listing);
#endif

void GeneratePadListing(const TArrayParameters& Parameters, TPadListing& Listing)
{
    GeneratePadListingWith<TExtended>(Parameters, Listing);
}

void GeneratePadListingInPieces(const TArrayParameters& Parameters, TPadListing& Piece,
                                std::size_t PieceBytes,
                                const std::function<void(const TPadListing&)>& TakePiece)
{
    TPadListingWriter Writer(Piece, Parameters.PadSize, Parameters.HoleSize, PieceBytes, TakePiece);
    WritePadListing<TExtended>(Parameters, Writer);
}
