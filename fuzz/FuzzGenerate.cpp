// ReadArrayParameters and GeneratePadListing on nine arbitrary texts, given
// as the lines of the input in the record's order (Angle, XOffset, YOffset, Columns,
// Rows, PinSpacing, RowSpacing, PadSize, HoleSize); missing lines take the
// window's default texts. The counts are cut down to at most MostPads pads so
// that a run stays small.
//
// Reading fails only with the overflow error and gives each field as its
// reader does. Generation fails only with the invalid-operation error. The
// listing opens with the header; then come three lines per pad ("FP", a pad
// line of two formatted coordinates, the sizes and the constants, "0"), the
// first pad exactly at the offsets; it ends with the trailer and holds every
// pad, unless the error ended it early: then it holds fewer and no trailer.
// And it is line for line the listing of a plain computation of the pad
// centres, one pad after the other, with nothing precomputed or skipped.
#include "ArithmeticErrors.h"
#include "ArrayParameters.h"
#include "DecimalFormat.h"
#include "Extended.h"
#include "ExtendedSineCosine.h"
#include "FuzzCheck.h"
#include "PadListing.h"
#include "PadListingFormat.h"
#include "PadPlacement.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t MostPads = 2000;

TArrayParameterTexts SplitTexts(std::string_view Input)
{
    TArrayParameterTexts Texts{"0", "0", "0", "1", "1", "100", "100", "62", "42"};
    std::string* const Fields[] = {&Texts.Angle,      &Texts.XOffset, &Texts.YOffset,
                                   &Texts.Columns,    &Texts.Rows,    &Texts.PinSpacing,
                                   &Texts.RowSpacing, &Texts.PadSize, &Texts.HoleSize};
    for (std::string* Field : Fields) {
        if (Input.empty()) break;
        const std::size_t End = std::min(Input.find('\n'), Input.size());
        *Field = std::string(Input.substr(0, End));
        Input.remove_prefix(End == Input.size() ? End : End + 1);
    }
    return Texts;
}

bool SameBits(double A, double B)
{
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}

bool ReadsAsField(const TArrayParameterTexts& Texts, const TArrayParameters& P)
{
    return SameBits(P.Angle, ReadDecimal(Texts.Angle)) && SameBits(P.XOffset, ReadDecimal(Texts.XOffset)) &&
           SameBits(P.YOffset, ReadDecimal(Texts.YOffset)) && P.Columns == ReadInteger(Texts.Columns) &&
           P.Rows == ReadInteger(Texts.Rows) && SameBits(P.PinSpacing, ReadDecimal(Texts.PinSpacing)) &&
           SameBits(P.RowSpacing, ReadDecimal(Texts.RowSpacing)) && P.PadSize == ReadInteger(Texts.PadSize) &&
           P.HoleSize == ReadInteger(Texts.HoleSize);
}

bool AnyDecimalOverflows(const TArrayParameterTexts& Texts)
{
    for (const std::string* Text :
         {&Texts.Angle, &Texts.XOffset, &Texts.YOffset, &Texts.PinSpacing, &Texts.RowSpacing}) {
        try {
            ReadDecimal(*Text);
        } catch (const EOverflow&) {
            return true;
        }
    }
    return false;
}

// A coordinate field is a FormatDecimal text: it reads back to a double that
// formats to the same text (for all but subnormal values, which have fewer
// than 15 digits of precision).
void CheckCoordinate(std::string_view Field, std::string_view Line)
{
    const std::string Text(Field);
    const double Value = std::strtod(Text.c_str(), nullptr);
    if (Value == 0 || std::fabs(Value) >= DBL_MIN)
        Require(FormatDecimal(Value) == Text, "a coordinate is a formatted decimal", Line);
}

void CheckPadLine(std::string_view Line, const TArrayParameters& P)
{
    std::vector<std::string_view> Fields;
    for (std::size_t Start = 0;;) {
        const std::size_t Space = Line.find(' ', Start);
        Fields.push_back(Line.substr(Start, Space - Start));
        if (Space == std::string_view::npos) break;
        Start = Space + 1;
    }
    Require(Fields.size() == 8, "a pad line has eight fields", Line);
    CheckCoordinate(Fields[0], Line);
    CheckCoordinate(Fields[1], Line);
    const std::string Pad = std::to_string(P.PadSize), Hole = std::to_string(P.HoleSize);
    Require(Fields[2] == Pad && Fields[3] == Pad && Fields[4] == "1" && Fields[5] == Hole &&
                Fields[6] == "1" && Fields[7] == "13",
            "a pad line ends with the sizes and the constants", Line);
}

// The listing as the placement rules define it, step by step for every row
// and pad; Failed when a rounding left the 64-bit range.
struct TPlainListing {
    std::vector<std::string> Lines;
    bool Failed = false;
};

TPlainListing PlainListing(const TArrayParameters& P)
{
    // The extended value nearest to pi/180.
    const TExtended DegreesToRadians = TExtended::FromBits({0x3FF9, 0x8EFA351294E9C8AEu});
    const auto Round = [](TExtended X) {
        std::int64_t Whole;
        if (!X.TryRoundToInt64(Whole)) throw EInvalidOp();
        return TExtended(Whole);
    };
    const double Theta = (TExtended(P.Angle) * DegreesToRadians).ToDouble();
    const double ThetaR = ((TExtended(P.Angle) + TExtended(90.0)) * DegreesToRadians).ToDouble();
    const TExtendedSineCosine Along = ExtendedSineCosine(Theta), Across = ExtendedSineCosine(ThetaR);
    const TExtended SinTheta = TExtended::FromBits(Along.Sine), CosTheta = TExtended::FromBits(Along.Cosine);
    const TExtended SinThetaR = TExtended::FromBits(Across.Sine),
                    CosThetaR = TExtended::FromBits(Across.Cosine);
    const TExtended Thousand(1000.0);

    TPlainListing Listing;
    Listing.Lines.emplace_back(PadListingHeader);
    try {
        for (std::int32_t I = 0; I < P.Rows; ++I) {
            const TExtended D = TExtended(I) * TExtended(P.RowSpacing);
            const TExtended RowX = Round(SinThetaR * D);
            const TExtended RowY = Round(CosThetaR * D);
            for (std::int32_t J = 0; J < P.Columns; ++J) {
                const TExtended Step = TExtended(J) * (TExtended(P.PinSpacing) / Thousand);
                const TExtended ColX = Round((SinTheta * Step) * Thousand);
                const TExtended ColY = Round((CosTheta * Step) * Thousand);
                const double X = ((ColX + TExtended(P.XOffset)) + RowX).ToDouble();
                const double Y = ((ColY + TExtended(P.YOffset)) + RowY).ToDouble();
                for (const std::string& Line : FormatPadRecord(X, Y, P.PadSize, P.HoleSize))
                    Listing.Lines.push_back(Line);
            }
        }
        Listing.Lines.emplace_back(PadListingTrailer);
    } catch (const EInvalidOp&) {
        Listing.Failed = true;
    }
    return Listing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TArrayParameterTexts Texts =
        SplitTexts(std::string_view(reinterpret_cast<const char*>(Data), Size));

    TArrayParameters P;
    try {
        P = ReadArrayParameters(Texts);
    } catch (const EOverflow&) {
        Require(AnyDecimalOverflows(Texts), "reading overflows only where a decimal field does");
        return 0;
    } catch (...) {
        Require(false, "reading throws nothing but EOverflow");
    }
    Require(ReadsAsField(Texts, P), "each field is read by its reader");

    if (P.Columns > 0 && P.Rows > 0 && std::int64_t{P.Columns} * P.Rows > MostPads) {
        P.Columns = static_cast<std::int32_t>(std::min<std::int64_t>(P.Columns, MostPads));
        P.Rows = static_cast<std::int32_t>(std::min<std::int64_t>(P.Rows, MostPads / P.Columns));
    }
    // Without columns the row offsets are still computed, each row's in turn.
    if (P.Columns <= 0) P.Rows = static_cast<std::int32_t>(std::min<std::int64_t>(P.Rows, MostPads));
    const std::int64_t Pads = P.Columns > 0 && P.Rows > 0 ? std::int64_t{P.Columns} * P.Rows : 0;

    TPadListing Listing;
    bool EndedByError = false;
    try {
        GeneratePadListing(P, Listing);
    } catch (const EInvalidOp&) {
        EndedByError = true;
    } catch (...) {
        Require(false, "generation throws nothing but EInvalidOp");
    }

    const std::size_t Count = Listing.Count();
    Require(Count >= 1 && Listing[0] == PadListingHeader, "the listing opens with the header");
    const std::size_t Records = (Count - 1) / 3;
    if (EndedByError) {
        Require((Count - 1) % 3 == 0, "an error ends the listing after a whole record");
        Require(static_cast<std::int64_t>(Records) < Pads || (Pads == 0 && P.Rows > 0),
                "an error leaves some pads unwritten");
    } else {
        Require(Count == 3 * static_cast<std::size_t>(Pads) + 2, "three lines per pad, header and trailer");
        Require(Listing[Count - 1] == PadListingTrailer, "the listing ends with the trailer");
    }
    for (std::size_t Record = 0; Record < Records; ++Record) {
        const std::size_t Line = 1 + 3 * Record;
        Require(Listing[Line] == "FP" && Listing[Line + 2] == "0", "a record is FP, the pad line, 0");
        CheckPadLine(Listing[Line + 1], P);
    }
    const TPlainListing Plain = PlainListing(P);
    Require(EndedByError == Plain.Failed, "the error comes where the plain computation fails");
    Require(Count == Plain.Lines.size(), "as many lines as the plain computation gives");
    for (std::size_t Line = 0; Line < Count; ++Line)
        Require(Listing[Line] == Plain.Lines[Line], "the lines of the plain computation", Listing[Line]);
    if (Records > 0) {
        const std::string First = FormatDecimal(P.XOffset) + " " + FormatDecimal(P.YOffset) + " ";
        Require(Listing[2].substr(0, First.size()) == First, "the first pad lies at the offsets", Listing[2]);
    }
    return 0;
}
