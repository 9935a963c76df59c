#include "ListingPicture.h"

#include "DecimalFormat.h"
#include "FootprintPads.h"
#include "ListingReader.h"
#include "ListingTextLines.h"
#include "NumberingError.h"
#include "PadListingFormat.h"
#include "PadRows.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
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

// A run of a listing's records read at once with others holds this many
// lines at least; at most this many runs are read at once, each a few
// records at a time, so that the records as read never take much room.
constexpr std::size_t RunLines = 30000;
constexpr std::size_t MostRuns = 6;
constexpr std::size_t StepRecords = 4096;

// Takes the pads read from their index in the listing's order on (several
// at once, on different threads, for different indexes).
using TPadTaker = std::function<void(std::size_t First, std::span<const TListingPad> Pads)>;

// The records First to End of the listing (from 0; the last End at the
// listing's end) read as a listing of their own: with the listing's first
// line before the first record, and its end after the last; else between a
// header and a trailer. Where the listing reads, this reads as the records
// do in it, and their pads go to Take; where it does not, it throws
// EListingReadError (with the line counted in the run).
void ReadRecords(std::span<const std::string_view> Lines, std::size_t First, std::size_t End, bool Last,
                 const TPadTaker& Take)
{
    std::vector<std::string_view> Run;
    Run.reserve(3 * (End - First) + 2);
    Run.push_back(First == 0 ? Lines.front() : PadListingHeader);
    const auto Line = [&](std::size_t Record) {
        return Lines.begin() + static_cast<std::ptrdiff_t>(1 + 3 * Record);
    };
    Run.insert(Run.end(), Line(First), Last ? Lines.end() : Line(End));
    if (!Last) Run.push_back(PadListingTrailer);
    const std::vector<TListingPad> Pads = ReadListingPads(Run);
    if (!Last && Pads.size() != End - First) throw EListingReadError("the run ends early");
    Take(First, Pads);
}

// Reads the listing's pads into Take and returns how many there are; throws
// EListingReadError as the reader does for the whole. With AtOnce, a large
// listing is read in runs of records at once, each a few records at a time.
// Where one does not read, the others stop, and the listing is read again
// in order (Take then has the pads again) as far as the first step that did
// not read, for the reader's own message: the lines before it read.
std::size_t ReadPadsInto(std::span<const std::string_view> Lines, const TAtOnce& AtOnce,
                         const TPadTaker& Take)
{
    const std::size_t Count = AtOnce ? std::min(MostRuns, Lines.size() / RunLines) : 1;
    std::size_t ReadTo = Lines.size();
    if (Count > 1) {
        // The records from the second line, three lines each, before the
        // trailer; the last run takes whatever follows them.
        const std::size_t Records = (Lines.size() - 2) / 3;
        std::atomic<bool> Failed = false;
        std::atomic<std::size_t> Pads = 0;
        // The end of the first step that did not read, in records.
        std::atomic<std::size_t> FailedBefore = Records + 1;
        try {
            AtOnce(Count, [&](std::size_t Run) {
                const std::size_t End = Records * (Run + 1) / Count;
                for (std::size_t First = Records * Run / Count; First < End && !Failed;
                     First += StepRecords) {
                    const std::size_t StepEnd = std::min(First + StepRecords, End);
                    const bool Last = Run + 1 == Count && StepEnd == End;
                    try {
                        ReadRecords(Lines, First, StepEnd, Last,
                                    [&](std::size_t From, std::span<const TListingPad> Taken) {
                                        if (Last) Pads = From + Taken.size();
                                        Take(From, Taken);
                                    });
                    } catch (const EListingReadError&) {
                        Failed = true;
                        std::size_t Before = FailedBefore;
                        const std::size_t Own = Last ? Records + 1 : StepEnd;
                        while (Own < Before && !FailedBefore.compare_exchange_weak(Before, Own)) {
                        }
                        throw;
                    }
                }
            });
            return Pads;
        } catch (const EListingReadError&) {
            // The first fault lies in the first step that did not read, unless
            // that step holds a trailer, whose blank lines after it may go on
            // past the step: then the whole is read.
            const std::size_t Before = FailedBefore;
            if (Before <= Records) {
                const auto End = Lines.begin() + static_cast<std::ptrdiff_t>(1 + 3 * Before);
                if (std::find(End - 3 * static_cast<std::ptrdiff_t>(std::min(Before, StepRecords)), End,
                              PadListingTrailer) == End)
                    ReadTo = 1 + 3 * Before;
            }
        }
    }
    if (ReadTo < Lines.size()) {
        std::vector<std::string_view> Before(Lines.begin(),
                                             Lines.begin() + static_cast<std::ptrdiff_t>(ReadTo));
        Before.push_back(PadListingTrailer);
        Take(0, ReadListingPads(Before));
    }
    const std::vector<TListingPad> Whole = ReadListingPads(Lines);
    Take(0, Whole);
    return Whole.size();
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
                                   const TAtOnce& AtOnce)
{
    TListingPicture Picture;
    const std::vector<std::string_view> Lines = ListingTextLines(Text);
    // The rows and numbers as the footprint finds them, from the pads'
    // places in nanometres; the picture's places from the same, exact to
    // half a nanometre, but where they saturate. Each piece of pads is
    // converted where it was read.
    const std::size_t Most = Lines.size() < 2 ? 0 : (Lines.size() - 2) / 3;
    std::vector<TNanometrePad> Places(Most);
    Picture.Pads.resize(Most);
    std::optional<TPadSizes> FirstSizes;
    std::atomic<bool> Alike = true;
    std::size_t Pads = 0;
    try {
        Pads = ReadPadsInto(Lines, AtOnce, [&](std::size_t First, std::span<const TListingPad> Read) {
            if (Read.empty()) return;
            const std::vector<TNanometrePad> ReadPlaces = NanometrePads(Read);
            for (std::size_t Index = 0; Index < Read.size(); ++Index) {
                const TListingPad& Pad = Read[Index];
                const TPadSizes Sizes{Pad.SizeX, Pad.SizeY, Pad.HoleSize};
                if (First + Index == 0) FirstSizes = Sizes;
                if (Sizes != TPadSizes{Read.front().SizeX, Read.front().SizeY, Read.front().HoleSize})
                    Alike = false;
                const TNanometrePad& Place = ReadPlaces[Index];
                Places[First + Index] = Place;
                Picture.Pads[First + Index] = {Thousandths(Place.X, false, Pad.X),
                                               Thousandths(Place.Y, true, Pad.Y), Sizes};
            }
        });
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
    // Alike within each piece read; the pieces alike where their first pads are.
    if (Alike && std::all_of(Picture.Pads.begin(), Picture.Pads.end(),
                             [&](const TPicturePad& Pad) { return Pad.Sizes == *FirstSizes; }))
        Picture.Sizes = FirstSizes;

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
