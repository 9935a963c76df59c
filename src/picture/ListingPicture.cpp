#include "ListingPicture.h"

#include "DecimalFormat.h"
#include "ListingReader.h"
#include "ListingTextLines.h"
#include "PadListingFormat.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <span>
#include <utility>

namespace {

// The double nearest an exact decimal, as ReadCoordinate takes its text.
double NearestDouble(const TExactDecimal& Value)
{
    if (Value.IsZero()) return 0;
    std::string Text = Value.Negative ? "-" : "";
    Text += Value.Digits;
    Text += 'E';
    Text += std::to_string(Value.Exponent);
    return ReadCoordinate(Text);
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

std::string Plural(std::size_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

std::string Description(const TListingPicture& Picture)
{
    std::string Words = Plural(Picture.Pads.size(), "pad", "pads");
    if (Picture.Rows)
        Words += " in " + Plural(static_cast<std::size_t>(Picture.Rows->Rows), "row", "rows") + " of " +
                 std::to_string(Picture.Rows->Columns);
    const TPicturePad& Marked = Picture.Pads[Picture.Marked];
    Words += "; pad " + (Picture.Number ? Picture.Number(Picture.Marked) : std::string("1")) + " at " +
             FormatDecimal(Marked.X) + ", " + FormatDecimal(Marked.Y);
    return Words;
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
    Subject.Marked = Marked;
    Subject.Number = Number;
    return Subject;
}

TListingPicture ReadListingPicture(std::string_view Text, const TPictureNumbering& Numbering)
{
    TListingPicture Picture;
    const std::vector<std::string_view> Lines = ListingTextLines(Text);
    std::vector<TListingPad> Read;
    try {
        Read = ReadListingPads(Lines);
    } catch (const EListingReadError& Error) {
        if (!HasNoRecord(Lines)) {
            Picture.State = TListingPicture::TState::Unreadable;
            Picture.Message = Error.what();
        }
        return Picture;
    }
    if (Read.empty()) return Picture;

    Picture.State = TListingPicture::TState::Pads;
    Picture.Pads.reserve(Read.size());
    Picture.Sizes = TPadSizes{Read.front().SizeX, Read.front().SizeY, Read.front().HoleSize};
    for (const TListingPad& Pad : Read) {
        const TPadSizes Sizes{Pad.SizeX, Pad.SizeY, Pad.HoleSize};
        if (Picture.Sizes && Sizes != *Picture.Sizes) Picture.Sizes.reset();
        Picture.Pads.push_back({NearestDouble(Pad.X), NearestDouble(Pad.Y), Sizes});
    }
    Picture.Rows = FindPictureRows(Read);
    Picture.RowAngleFromX = RowAngle(Picture.Pads, Picture.Rows);
    std::string Words;
    try {
        TNumberedPads Numbered = NumberPicturePads(Read, Picture.Rows, Numbering);
        Picture.Marked = Numbered.Pin1;
        Picture.Number = std::move(Numbered.Number);
        Words = std::move(Numbered.Words);
    } catch (const std::exception& Error) {
        Picture.NumberingMessage = Error.what();
        Words = "not numbered " + Numbering.Order + ": " + Picture.NumberingMessage;
    }
    Picture.Description = Description(Picture) + "; " + Words;
    return Picture;
}
