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

// A run of a listing's records read at once with others holds this many
// lines at least; at most this many runs are read at once.
constexpr std::size_t RunLines = 30000;
constexpr std::size_t MostRuns = 6;

// The listing's lines in Count runs of whole records, each a listing of its
// own that reads as the records do in the whole: the first with the
// listing's first line and a trailer after it, the last with a header
// before it and the listing's end, those between with both. Where the
// listing reads, every run reads, and their pads are the listing's in its
// order; where a run does not read, the listing may not.
std::vector<std::vector<std::string_view>> RecordRuns(std::span<const std::string_view> Lines,
                                                      std::size_t Count)
{
    // The records from the second line, three lines each, before the
    // trailer.
    const std::size_t Records = (Lines.size() - 2) / 3;
    std::vector<std::vector<std::string_view>> Runs(Count);
    for (std::size_t Run = 0; Run < Count; ++Run) {
        const std::size_t First = Run == 0 ? 0 : 1 + 3 * (Records * Run / Count);
        const std::size_t End = Run + 1 == Count ? Lines.size() : 1 + 3 * (Records * (Run + 1) / Count);
        std::vector<std::string_view>& Each = Runs[Run];
        Each.reserve(End - First + 2);
        if (Run > 0) Each.push_back(PadListingHeader);
        Each.insert(Each.end(), Lines.begin() + static_cast<std::ptrdiff_t>(First),
                    Lines.begin() + static_cast<std::ptrdiff_t>(End));
        if (Run + 1 < Count) Each.push_back(PadListingTrailer);
    }
    return Runs;
}

// The listing's pads in runs, in its order; throws EListingReadError as the
// reader does for the whole.
std::vector<std::vector<TListingPad>> ReadPadRuns(std::span<const std::string_view> Lines,
                                                  const TAtOnce& AtOnce)
{
    const std::size_t Count = AtOnce ? std::min(MostRuns, Lines.size() / RunLines) : 1;
    if (Count <= 1) return {ReadListingPads(Lines)};
    const std::vector<std::vector<std::string_view>> Runs = RecordRuns(Lines, Count);
    std::vector<std::vector<TListingPad>> Pads(Count);
    try {
        AtOnce(Count, [&](std::size_t Run) { Pads[Run] = ReadListingPads(Runs[Run]); });
    } catch (const EListingReadError&) {
        std::vector<std::vector<TListingPad>>().swap(Pads);
        return {ReadListingPads(Lines)};
    }
    return Pads;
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
                                   const TAtOnce& AtOnce)
{
    TListingPicture Picture;
    const std::vector<std::string_view> Lines = ListingTextLines(Text);
    std::vector<std::vector<TListingPad>> Runs;
    try {
        Runs = ReadPadRuns(Lines, AtOnce);
    } catch (const EListingReadError& Error) {
        if (!HasNoRecord(Lines)) {
            Picture.State = TListingPicture::TState::Unreadable;
            Picture.Message = Error.what();
        }
        return Picture;
    }
    std::vector<std::size_t> Starts{0};
    for (const std::vector<TListingPad>& Run : Runs) Starts.push_back(Starts.back() + Run.size());
    const std::size_t Pads = Starts.back();
    if (Pads == 0) return Picture;

    // The rows and numbers as the footprint finds them, from the pads'
    // places in nanometres; the picture's places from the same, exact to
    // half a nanometre, but where they saturate. Each run is converted where
    // it was read.
    Picture.State = TListingPicture::TState::Pads;
    std::vector<TNanometrePad> Places(Pads);
    Picture.Pads.resize(Pads);
    std::vector<char> Alike(Runs.size(), 1);
    const TListingPad& Front = Runs.front().front();
    const TPadSizes FirstSizes{Front.SizeX, Front.SizeY, Front.HoleSize};
    const auto Convert = [&](std::size_t Run) {
        const std::vector<TNanometrePad> RunPlaces = NanometrePads(Runs[Run]);
        std::copy(RunPlaces.begin(), RunPlaces.end(),
                  Places.begin() + static_cast<std::ptrdiff_t>(Starts[Run]));
        for (std::size_t Index = 0; Index < Runs[Run].size(); ++Index) {
            const TListingPad& Pad = Runs[Run][Index];
            const TPadSizes Sizes{Pad.SizeX, Pad.SizeY, Pad.HoleSize};
            if (Sizes != FirstSizes) Alike[Run] = 0;
            const TNanometrePad& Place = RunPlaces[Index];
            Picture.Pads[Starts[Run] + Index] = {Thousandths(Place.X, false, Pad.X),
                                                 Thousandths(Place.Y, true, Pad.Y), Sizes};
        }
    };
    if (AtOnce)
        AtOnce(Runs.size(), Convert);
    else
        for (std::size_t Run = 0; Run < Runs.size(); ++Run) Convert(Run);
    if (std::all_of(Alike.begin(), Alike.end(), [](char Each) { return Each != 0; }))
        Picture.Sizes = FirstSizes;

    // Pads beyond what a footprint holds have no footprint to be numbered
    // in (nor rows: their steps are beyond counting in nanometres); the
    // footprint's checks say why.
    const bool Held = std::all_of(Places.begin(), Places.end(), [](const TNanometrePad& Place) {
        return Place.X == WithinFootprintRange(Place.X) && Place.Y == WithinFootprintRange(Place.Y);
    });
    if (!Held) {
        try {
            for (const std::vector<TListingPad>& Run : Runs) CheckFootprintPads(Run);
        } catch (const EListingReadError& Error) {
            Picture.NumberingMessage = Error.what();
        }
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
    // Pin 1's place as the listing has it.
    std::size_t Pin = Picture.Numbering ? Picture.Numbering->PinOne() : 0;
    std::size_t Run = 0;
    while (Pin >= Runs[Run].size()) Pin -= Runs[Run++].size();
    Picture.Description =
        Description(Picture, Order, NearestDouble(Runs[Run][Pin].X), NearestDouble(Runs[Run][Pin].Y));
    // The pads as read are many and large: each run let go where it was read.
    const auto LetGo = [&](std::size_t Each) { std::vector<TListingPad>().swap(Runs[Each]); };
    if (AtOnce) AtOnce(Runs.size(), LetGo);
    return Picture;
}
