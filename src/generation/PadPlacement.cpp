#include "PadPlacement.h"

#include "ArithmeticErrors.h"
#include "ExtendedPrecision.h"
#include "PadListingWriter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The extended value nearest to pi/180.
constexpr long double DegreesToRadians = 0.017453292519943295769236907684886127134428718885417L;

// Sine and cosine in extended precision of a double radian value; arguments
// of magnitude 2^63 or more, beyond the exact argument reduction of the
// extended format, give 0.
long double Sine(double Radians)
{
    return std::fabs(Radians) >= 0x1p63 ? 0.0L : sinl(Radians);
}

long double Cosine(double Radians)
{
    return std::fabs(Radians) >= 0x1p63 ? 0.0L : cosl(Radians);
}

// Rounds to the nearest integer, an exact half to the even one (the default
// rounding mode); false for a result outside the 64-bit range, or NaN.
bool TryRoundToInt64(long double Value, std::int64_t& Result)
{
    const long double Rounded = rintl(Value);
    if (!(Rounded >= -0x1p63L && Rounded < 0x1p63L)) return false;
    Result = static_cast<std::int64_t>(Rounded);
    return true;
}

struct TOffset {
    std::int64_t X;
    std::int64_t Y;
};

struct TDirections {
    long double SinTheta, CosTheta;   // along a row
    long double SinThetaR, CosThetaR; // from row to row
};

TDirections ComputeDirections(double Angle)
{
    const long double Degrees = Angle;
    const double Theta = static_cast<double>(Degrees * DegreesToRadians);
    const double ThetaR = static_cast<double>((Degrees + 90.0L) * DegreesToRadians);
    return {Sine(Theta), Cosine(Theta), Sine(ThetaR), Cosine(ThetaR)};
}

// The array's pad centres, term by term.
class TPlacement {
public:
    explicit TPlacement(const TArrayParameters& Parameters)
        : Directions_(ComputeDirections(Parameters.Angle)),
          PinStep_(static_cast<long double>(Parameters.PinSpacing) / 1000.0L),
          RowSpacing_(Parameters.RowSpacing), XOffset_(Parameters.XOffset), YOffset_(Parameters.YOffset)
    {
    }

    // The rounded row offset; false when it lies outside the 64-bit range.
    bool TryRowOffset(std::int32_t Row, TOffset& Offset) const
    {
        const long double Distance = static_cast<long double>(Row) * RowSpacing_;
        return TryRoundToInt64(Directions_.SinThetaR * Distance, Offset.X) &&
               TryRoundToInt64(Directions_.CosThetaR * Distance, Offset.Y);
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
        const long double Step = static_cast<long double>(Column) * PinStep_;
        return TryRoundToInt64((Directions_.SinTheta * Step) * 1000.0L, Offset.X) &&
               TryRoundToInt64((Directions_.CosTheta * Step) * 1000.0L, Offset.Y);
    }

    TOffset ColumnOffset(std::int32_t Column) const
    {
        TOffset Offset;
        if (!TryColumnOffset(Column, Offset)) throw EInvalidOp();
        return Offset;
    }

    double X(const TOffset& Column, const TOffset& Row) const
    {
        return static_cast<double>((static_cast<long double>(Column.X) + XOffset_) +
                                   static_cast<long double>(Row.X));
    }

    double Y(const TOffset& Column, const TOffset& Row) const
    {
        return static_cast<double>((static_cast<long double>(Column.Y) + YOffset_) +
                                   static_cast<long double>(Row.Y));
    }

private:
    TDirections Directions_;
    long double PinStep_;
    double RowSpacing_;
    double XOffset_, YOffset_;
};

// The centres of the array's corners, whose coordinates are the largest of
// the array: each is linear in the row and the column index. Corners whose
// offsets fail are left out: the generation stops with the error before it
// gets there.
std::size_t CornerCentres(const TPlacement& Placement, std::int32_t Columns, std::int32_t Rows,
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

} // namespace

void GeneratePadListing(const TArrayParameters& Parameters, TPadListing& Listing)
{
    const TPlacement Placement(Parameters);
    const std::int32_t Columns = Parameters.Columns;
    const std::int32_t Rows = Parameters.Rows;
    TPadListingWriter Writer(Listing, Parameters.PadSize, Parameters.HoleSize);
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
