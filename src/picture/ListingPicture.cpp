#include "ListingPicture.h"

#include "DecimalFormat.h"
#include "FootprintPads.h"
#include "ListingReader.h"
#include "ListingTextLines.h"
#include "NumberingError.h"
#include "PadListingFormat.h"
#include "PadRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

namespace {

// The double nearest an exact decimal, as ReadCoordinate takes its text.
double NearestDouble(const TExactDecimal& Value)
{
    if (Value.IsZero()) return 0;
    // The text in a buffer on the stack where the digits are as few as a
    // listing's coordinates have.
    char Short[64];
    std::string Long;
    const std::size_t Room = Value.Digits.size() + 24;
    if (Room > sizeof Short) Long.resize(Room);
    char* const Begin = Room > sizeof Short ? Long.data() : Short;
    char* End = Begin;
    if (Value.Negative) *End++ = '-';
    End = std::copy(Value.Digits.begin(), Value.Digits.end(), End);
    *End++ = 'E';
    End = std::to_chars(End, Begin + Room, Value.Exponent).ptr;
    return ReadCoordinate(std::string_view(Begin, static_cast<std::size_t>(End - Begin)));
}

// A thousandth in nanometres, as a double: exactly 25400.
constexpr double NanometresPerThousandth = MillimetresPerThousandth * 1e6;
static_assert(NanometresPerThousandth == 25400);

// A listing coordinate in thousandths from its nanometres (negated where
// they point the other way), or from its exact value where the nanometres
// saturate.
double Thousandths(std::int64_t Nanometres, bool Negated, const TExactDecimal& Exact)
{
    if (Nanometres == std::numeric_limits<std::int64_t>::max() ||
        Nanometres == std::numeric_limits<std::int64_t>::min())
        return NearestDouble(Exact);
    const double Value = static_cast<double>(Nanometres) / NanometresPerThousandth;
    return Negated ? -Value : Value;
}

// Between pads this far from the origin (in nanometres) or nearer, the
// steps and the differences of two steps, with which the rows are found,
// stay within 64 bits.
constexpr std::int64_t MostCountedNanometres = std::int64_t{1} << 60;

// A text holds no pads to speak of when it neither opens as a listing nor
// has a record in it: the start-up "Memo1", an empty pane, a note.
bool HasNoRecord(std::span<const std::string_view> Lines)
{
    if (!Lines.empty() && Lines.front() == PadListingHeader) return false;
    for (const std::string_view Line : Lines)
        if (Line == PadRecordOpening) return false;
    return true;
}

// The direction from the first pad to the last of the first row, in
// degrees from +X towards +Y, to a tenth of a degree.
std::optional<double> RowAngle(const std::vector<TPicturePad>& Pads, const std::optional<TPictureRows>& Rows)
{
    if (!Rows || Rows->Columns < 2) return std::nullopt;
    const TPicturePad& First = Pads.front();
    const TPicturePad& Last = Pads[static_cast<std::size_t>(Rows->Columns - 1)];
    const double X = Last.X - First.X;
    const double Y = Last.Y - First.Y;
    if ((X == 0 && Y == 0) || !std::isfinite(X) || !std::isfinite(Y)) return std::nullopt;
    const double Tenths = std::nearbyint(std::atan2(Y, X) * 1800 / std::numbers::pi);
    return (Tenths == -1800 ? 1800 : Tenths) / 10 + 0.0;
}

// Pad Index's place as its pad line gives it (the listing having read).
TPicturePad ListedPlace(std::span<const std::string_view> Lines, std::size_t Index)
{
    std::string Line(Lines[2 + 3 * Index]);
    // The reader takes a comma for the decimal point too.
    std::replace(Line.begin(), Line.end(), ',', '.');
    const std::size_t XEnd = Line.find(' ');
    const std::size_t YEnd = Line.find(' ', XEnd + 1);
    return {ReadCoordinate(std::string_view(Line).substr(0, XEnd)),
            ReadCoordinate(std::string_view(Line).substr(XEnd + 1, YEnd - XEnd - 1)),
            {}};
}

std::string Plural(std::size_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

// Each order in words, after "numbered".
std::string_view OrderWords(TNumberingOrder Order)
{
    switch (Order) {
    case TNumberingOrder::Rows:
        return "row by row";
    case TNumberingOrder::Columns:
        return "column by column";
    case TNumberingOrder::RowsSnake:
        return "row by row, every second row backwards";
    case TNumberingOrder::ColumnsSnake:
        return "column by column, every second column backwards";
    case TNumberingOrder::Around:
        return "around, counter-clockwise";
    case TNumberingOrder::Grid:
        return "as a grid, a letter for the row and a number for the column";
    }
    return {};
}

// The array in words, pin 1 at (X, Y) as the listing has it.
std::string Description(const TListingPicture& Picture, TNumberingOrder Order, double X, double Y)
{
    std::string Words = Plural(Picture.Pads.size(), "pad", "pads");
    if (Picture.Rows)
        Words += " in " + Plural(static_cast<std::size_t>(Picture.Rows->Rows), "row", "rows") + " of " +
                 std::to_string(Picture.Rows->Columns);
    const std::size_t Marked = Picture.Numbering ? Picture.Numbering->PinOne() : 0;
    Words += "; pad " + (Picture.Numbering ? Picture.Numbering->Text(Marked) : std::string("1")) + " at " +
             FormatDecimal(X) + ", " + FormatDecimal(Y) + "; ";
    if (Picture.Numbering) return Words + "numbered " + std::string(OrderWords(Order));
    return Words + "not numbered " + std::string(NumberingOrderName(Order)) + ": " + Picture.NumberingMessage;
}

TPictureRows PictureRows(const TPadRows& Rows)
{
    return {static_cast<std::int64_t>(Rows.Columns), static_cast<std::int64_t>(Rows.Rows)};
}

} // namespace

TPictureSubject TListingPicture::Subject() const
{
    TPictureSubject Subject;
    Subject.Pads = Pads.size();
    Subject.Pad = [this](std::size_t Pad) { return Pads[Pad]; };
    Subject.Rows = Rows;
    Subject.RowAngleFromX = RowAngleFromX;
    Subject.Sizes = Sizes;
    if (Numbering) {
        Subject.Marked = Numbering->PinOne();
        Subject.Number = [this](std::size_t Pad) { return Numbering->Text(Pad); };
    }
    return Subject;
}

TListingPicture ReadListingPicture(std::string_view Text, TNumberingOrder Order, std::int64_t FirstNumber,
                                   const TListingPadsReader& ReadPads)
{
    TListingPicture Picture;
    const std::vector<std::string_view> Lines = ListingTextLines(Text);
    const TListingLineAt LineAt = [&Lines](std::size_t Index) { return Lines[Index]; };
    // The rows and numbers as the footprint finds them, from the pads'
    // places in nanometres; the picture's places from the same, exact to
    // half a nanometre, but where they saturate. Each pad is converted as
    // it is read.
    const std::size_t Most = Lines.size() / 3;
    std::vector<TNanometrePad> Places(Most);
    Picture.Pads.resize(Most);
    const TIndexedPadTaker Take = [&](std::size_t Index, TListingPad&& Pad) {
        const TNanometrePad Place = NanometrePadOf(Pad);
        Places[Index] = Place;
        Picture.Pads[Index] = {Thousandths(Place.X, false, Pad.X),
                               Thousandths(Place.Y, true, Pad.Y),
                               {Pad.SizeX, Pad.SizeY, Pad.HoleSize}};
    };
    std::size_t Pads = 0;
    try {
        if (ReadPads) {
            Pads = ReadPads(Lines.size(), LineAt, Take);
        } else {
            ReadListingPadsInto(Lines.size(), LineAt,
                                [&](TListingPad&& Pad) { Take(Pads++, std::move(Pad)); });
        }
    } catch (const EListingReadError& Error) {
        std::vector<TPicturePad>().swap(Picture.Pads);
        if (!HasNoRecord(Lines)) {
            Picture.State = TListingPicture::TState::Unreadable;
            Picture.Message = Error.what();
        }
        return Picture;
    }
    Places.resize(Pads);
    Picture.Pads.resize(Pads);
    if (Pads == 0) return Picture;
    Picture.State = TListingPicture::TState::Pads;
    const TPadSizes First = Picture.Pads.front().Sizes;
    if (std::all_of(Picture.Pads.begin(), Picture.Pads.end(),
                    [&](const TPicturePad& Pad) { return Pad.Sizes == First; }))
        Picture.Sizes = First;

    // Pads so far out (a million kilometres and more) that the steps
    // between them are beyond 64 bits of nanometres cannot have their rows
    // found nor be numbered.
    const auto Counted = [](std::int64_t Nanometres) {
        return Nanometres >= -MostCountedNanometres && Nanometres <= MostCountedNanometres;
    };
    const bool Countable = std::all_of(Places.begin(), Places.end(), [&](const TNanometrePad& Place) {
        return Counted(Place.X) && Counted(Place.Y);
    });
    if (!Countable) {
        Picture.NumberingMessage = "the pads lie too far apart to be numbered";
    } else {
        try {
            Picture.Numbering.emplace(Places, Order, FirstNumber);
            if (Picture.Numbering->Rows()) Picture.Rows = PictureRows(*Picture.Numbering->Rows());
        } catch (const ENumberingError& Error) {
            Picture.NumberingMessage = Error.what();
            if (const std::optional<TPadRows> Rows = FindPadRows(Places)) Picture.Rows = PictureRows(*Rows);
        }
    }
    Picture.RowAngleFromX = RowAngle(Picture.Pads, Picture.Rows);
    const TPicturePad Pin = ListedPlace(Lines, Picture.Numbering ? Picture.Numbering->PinOne() : 0);
    Picture.Description = Description(Picture, Order, Pin.X, Pin.Y);
    return Picture;
}
