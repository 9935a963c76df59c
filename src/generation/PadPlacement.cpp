#include "PadPlacement.h"

#include "ArithmeticErrors.h"
#include "ExtendedPrecision.h"
#include "PadListingFormat.h"

#include <cmath>
#include <cstdint>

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
// rounding mode); a result outside the 64-bit range, or NaN, is the
// invalid-operation error.
std::int64_t RoundToInt64(long double Value)
{
    const long double Rounded = rintl(Value);
    if (!(Rounded >= -0x1p63L && Rounded < 0x1p63L)) throw EInvalidOp();
    return static_cast<std::int64_t>(Rounded);
}

struct TRowOffset {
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

TRowOffset ComputeRowOffset(const TDirections& Directions, std::int32_t Row, double RowSpacing)
{
    const long double Distance = static_cast<long double>(Row) * RowSpacing;
    return {RoundToInt64(Directions.SinThetaR * Distance), RoundToInt64(Directions.CosThetaR * Distance)};
}

void AddPadRecord(TPadListing& Listing, double X, double Y, std::int32_t PadSize, std::int32_t HoleSize)
{
    char Line[MaxPadLineLength];
    const char* End = WritePadLine(Line, X, Y, PadSize, HoleSize);
    Listing.Add(PadRecordOpening);
    Listing.Add(std::string_view(Line, static_cast<std::size_t>(End - Line)));
    Listing.Add(PadRecordClosing);
}

// Room for the rest of the listing, estimated from the size of the first
// record (later coordinates may be a few characters longer).
void ReserveListing(TPadListing& Listing, std::int64_t Pads, std::size_t RecordBytes)
{
    constexpr std::int64_t MostPadsReserved = 1 << 24;
    const auto Reserved = static_cast<std::size_t>(Pads < MostPadsReserved ? Pads : MostPadsReserved);
    Listing.Reserve(Listing.Count() + 3 * Reserved + 1,
                    Listing.Text().size() + Reserved * (RecordBytes + 4) + PadListingTrailer.size() + 1);
}

} // namespace

void GeneratePadListing(const TArrayParameters& Parameters, TPadListing& Listing)
{
    const TDirections Directions = ComputeDirections(Parameters.Angle);
    Listing.Add(PadListingHeader);

    if (Parameters.Rows > 0 && Parameters.Columns <= 0) {
        // No pads, but the row offsets are still computed and may fail. Their
        // magnitude grows with the row index, so the last row is the one to
        // check: if it fits, every row does.
        ComputeRowOffset(Directions, Parameters.Rows - 1, Parameters.RowSpacing);
    }

    const long double PinStep = static_cast<long double>(Parameters.PinSpacing) / 1000.0L;
    const std::int64_t Pads = Parameters.Columns > 0 && Parameters.Rows > 0
                                  ? std::int64_t{Parameters.Columns} * Parameters.Rows
                                  : 0;
    for (std::int32_t Row = 0; Row < Parameters.Rows && Parameters.Columns > 0; ++Row) {
        const TRowOffset RowOffset = ComputeRowOffset(Directions, Row, Parameters.RowSpacing);
        for (std::int32_t Column = 0; Column < Parameters.Columns; ++Column) {
            const long double Step = static_cast<long double>(Column) * PinStep;
            const std::int64_t ColumnX = RoundToInt64((Directions.SinTheta * Step) * 1000.0L);
            const std::int64_t ColumnY = RoundToInt64((Directions.CosTheta * Step) * 1000.0L);
            const double X = static_cast<double>((static_cast<long double>(ColumnX) + Parameters.XOffset) +
                                                 static_cast<long double>(RowOffset.X));
            const double Y = static_cast<double>((static_cast<long double>(ColumnY) + Parameters.YOffset) +
                                                 static_cast<long double>(RowOffset.Y));
            const std::size_t Before = Listing.Text().size();
            AddPadRecord(Listing, X, Y, Parameters.PadSize, Parameters.HoleSize);
            if (Row == 0 && Column == 0 && Pads > 1)
                ReserveListing(Listing, Pads - 1, Listing.Text().size() - Before);
        }
    }

    Listing.Add(PadListingTrailer);
}
