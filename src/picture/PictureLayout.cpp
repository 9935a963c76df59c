#include "PictureLayout.h"

#include "DecimalFormat.h"
#include "PadListingFormat.h"
#include "RowDirection.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

namespace {

constexpr double MillimetresPerThousandth = 0.0254;

// Text height, in thousandths: 2.54 mm at least, and a fiftieth of the
// array's larger side where that is more.
constexpr double SmallestFont = 100;
constexpr double FontPerSize = 1.0 / 50;
// A character's average width and the parts of the height above and below
// the baseline, as fractions of the text height (a sans-serif face).
constexpr double CharacterWidth = 0.6;
constexpr double Ascent = 0.8;
constexpr double Descent = 0.25;

// Points and directions on the page.
struct TPoint {
    double X;
    double Y;
};

TPoint PagePoint(const TPadListing& Listing, std::size_t Pad)
{
    const TCentreText Text = CentreText(Listing, Pad);
    return {ReadCoordinate(Text.X), -ReadCoordinate(Text.Y)};
}

// The unit vector from From to To; none when they coincide.
std::optional<TPoint> Direction(TPoint From, TPoint To)
{
    const double X = To.X - From.X;
    const double Y = To.Y - From.Y;
    const double Length = std::hypot(X, Y);
    if (!(Length > 0) || !std::isfinite(Length)) return std::nullopt;
    return TPoint{X / Length, Y / Length};
}

// The characters a label shows: a character reference counts as one.
std::size_t ShownLength(std::string_view Text)
{
    std::size_t Length = 0;
    for (std::size_t Index = 0; Index < Text.size(); ++Index, ++Length) {
        if (Text[Index] == '&') Index = Text.find(';', Index);
    }
    return Length;
}

void IncludeLabel(TExtent& Extent, const TLabel& Label, double Font)
{
    const double Width = CharacterWidth * Font * static_cast<double>(ShownLength(Label.Text));
    const std::string_view Anchor = Label.Anchor;
    const double Left = Anchor == "start"    ? Label.X
                        : Anchor == "middle" ? Label.X - Width / 2
                                             : Label.X - Width;
    Extent.Include(Left, Label.Y - Ascent * Font, Left + Width, Label.Y + Descent * Font);
}

// A label beside a point, Gap away in the unit direction Away, its text
// turned away from the point.
TLabel LabelBeside(const char* Id, TPoint At, TPoint Away, double Gap, double Font, std::string Text)
{
    const double X = At.X + Away.X * Gap;
    const double Y = At.Y + Away.Y * Gap;
    const char* const Anchor = Away.X > 0.38 ? "start" : Away.X < -0.38 ? "end" : "middle";
    // The text's middle on the line Away points along.
    const double Baseline = Y + (Ascent - Descent) / 2 * Font + Away.Y * (Ascent + Descent) / 2 * Font;
    return {Id, X, Baseline, Anchor, std::move(Text)};
}

// The longest of 1, 2 and 5 times a power of ten that is at most Limit.
double RoundLength(double Limit)
{
    const double Power = std::pow(10.0, std::floor(std::log10(Limit)));
    for (const double Step : {5.0, 2.0}) {
        if (Step * Power <= Limit) return Step * Power;
    }
    return Power;
}

std::string Plural(std::int64_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

// The first row's label: its columns, and which way it runs from +X.
std::string RowLabel(std::int64_t Columns, double Angle)
{
    std::string Text = "row 1 (" + Plural(Columns, "column", "columns") + ")";
    if (const std::optional<double> FromX = RowAngleFromX(Angle)) {
        char Degrees[32];
        Text += ", ";
        Text.append(Degrees,
                    std::to_chars(Degrees, Degrees + sizeof Degrees, *FromX, std::chars_format::fixed).ptr);
        Text += "&#176; from +X";
    }
    return Text;
}

// The picture so far, and the extent of everything placed in it.
class TLayingOut {
public:
    TLayingOut(const TArrayParameters& Parameters, const TPadListing& Listing)
        : Parameters_(Parameters), Listing_(Listing)
    {}

    TPictureLayout LayOut()
    {
        LayOutPads();
        LayOutDirections();
        LayOutCaption();
        LayOutScale();
        const double Margin = Picture_.Font;
        Picture_.ViewX = Extent_.MinX - Margin;
        Picture_.ViewY = Extent_.MinY - Margin;
        Picture_.ViewWidth = (Extent_.MaxX - Extent_.MinX) + 2 * Margin;
        Picture_.ViewHeight = (Extent_.MaxY - Extent_.MinY) + 2 * Margin;
        return std::move(Picture_);
    }

private:
    void AddLabel(TLabel Label)
    {
        IncludeLabel(Extent_, Label, Picture_.Font);
        Picture_.Labels.push_back(std::move(Label));
    }

    // The pads' bounding box, and the text's size and the lines' width that
    // grow with it.
    void LayOutPads()
    {
        Picture_.Pads = PadCount(Listing_);
        Picture_.PadRadius = std::max(Parameters_.PadSize, 0) / 2.0;
        Picture_.HoleRadius = std::max(Parameters_.HoleSize, 0) / 2.0;
        const double Reach = Picture_.Reach = std::max(Picture_.PadRadius, Picture_.HoleRadius);
        TExtent& Box = Picture_.Box;
        for (std::size_t Pad = 0; Pad < Picture_.Pads; ++Pad) {
            const TPoint Centre = PagePoint(Listing_, Pad);
            Box.Include(Centre.X - Reach, Centre.Y - Reach, Centre.X + Reach, Centre.Y + Reach);
        }
        Picture_.BoxWidth = Box.Empty() ? 0 : Box.MaxX - Box.MinX;
        Picture_.BoxHeight = Box.Empty() ? 0 : Box.MaxY - Box.MinY;
        Picture_.Font = std::max(SmallestFont, std::max(Picture_.BoxWidth, Picture_.BoxHeight) * FontPerSize);
        Picture_.Stroke = Picture_.Font / 10;
        Extent_ = Box;
    }

    // The arrows run from the first pad to the last pad of the first row and
    // to the first pad of the last row, each labelled beyond its end; the
    // first pad's label points away from the array.
    void LayOutDirections()
    {
        if (Picture_.Pads == 0) return;
        const double Font = Picture_.Font;
        const double Gap = Picture_.Reach + Font / 3;
        std::optional<TPoint> RowDirection, ColumnDirection;
        const std::int64_t Columns = Parameters_.Columns;
        const std::int64_t Rows = Parameters_.Rows;
        const TPoint First = PagePoint(Listing_, 0);
        const std::int64_t Drawn = static_cast<std::int64_t>(Picture_.Pads);
        if (Columns >= 2 && Drawn >= Columns) {
            const std::size_t To = static_cast<std::size_t>(Columns - 1);
            RowDirection = Direction(First, PagePoint(Listing_, To));
            if (RowDirection) {
                Picture_.Arrows.push_back({"row-direction", To});
                AddLabel(LabelBeside("row-label", PagePoint(Listing_, To), *RowDirection, Gap, Font,
                                     RowLabel(Columns, Parameters_.Angle)));
            }
        }
        if (Rows >= 2 && (Rows - 1) * Columns < Drawn) {
            const std::size_t To = static_cast<std::size_t>((Rows - 1) * Columns);
            ColumnDirection = Direction(First, PagePoint(Listing_, To));
            if (ColumnDirection) {
                Picture_.Arrows.push_back({"column-direction", To});
                AddLabel(LabelBeside("column-label", PagePoint(Listing_, To), *ColumnDirection, Gap, Font,
                                     "column 1 (" + Plural(Rows, "row", "rows") + ")"));
            }
        }
        // The array lies between the two directions.
        TPoint Away{-std::sqrt(0.5), -std::sqrt(0.5)};
        const TPoint Along{(RowDirection ? RowDirection->X : 0) + (ColumnDirection ? ColumnDirection->X : 0),
                           (RowDirection ? RowDirection->Y : 0) + (ColumnDirection ? ColumnDirection->Y : 0)};
        if (const auto Opposite = Direction(Along, TPoint{0, 0})) Away = *Opposite;
        AddLabel(LabelBeside("first-pad-label", First, Away, Gap, Font, "pad 1"));
    }

    // The caption above everything, in two short lines.
    void LayOutCaption()
    {
        if (Extent_.Empty()) Extent_.Include(0, 0, 0, 0);
        Left_ = Extent_.MinX;
        const double Font = Picture_.Font;
        std::string Counts = Plural(static_cast<std::int64_t>(Picture_.Pads), "pad", "pads") + ": " +
                             Plural(Parameters_.Columns, "column", "columns") + " &#215; " +
                             Plural(Parameters_.Rows, "row", "rows");
        // An error ends the listing before its trailer.
        if (Listing_.Count() == 0 || Listing_[Listing_.Count() - 1] != PadListingTrailer)
            Counts += ", cut short";
        const std::string Sizes = "pad " + std::to_string(Parameters_.PadSize) + ", hole " +
                                  std::to_string(Parameters_.HoleSize) + " thousandths";
        const double CaptionBaseline = Extent_.MinY - Font * (Descent + 0.5);
        Picture_.Caption = Counts + ", " + Sizes;
        AddLabel({"caption", Left(), CaptionBaseline - LineHeight(), "start", std::move(Counts)});
        AddLabel({"caption-sizes", Left(), CaptionBaseline, "start", Sizes});
    }

    // The box's size and the scale bars below everything, each in two short
    // lines.
    void LayOutScale()
    {
        if (Picture_.Pads == 0) return;
        const double Font = Picture_.Font;
        const double BoxWidth = Picture_.BoxWidth;
        const double BoxHeight = Picture_.BoxHeight;
        const double Left = this->Left();
        const double BoxBaseline = Extent_.MaxY + Font * (Ascent + 0.5);
        AddLabel({"box-size", Left, BoxBaseline, "start",
                  "bounding box " + FormatDecimal(BoxWidth) + " &#215; " + FormatDecimal(BoxHeight) +
                      " thousandths"});
        AddLabel({"box-size-millimetres", Left, BoxBaseline + LineHeight(), "start",
                  "= " + FormatDecimal(BoxWidth * MillimetresPerThousandth) + " &#215; " +
                      FormatDecimal(BoxHeight * MillimetresPerThousandth) + " mm"});
        // Bars of a round length, up to a quarter of the array's larger side
        // and at least long enough to be seen beside their labels.
        const double Limit = std::max(std::max(BoxWidth, BoxHeight) / 4, 4 * Font);
        const double Thousandths = RoundLength(Limit);
        const double Millimetres = RoundLength(Limit * MillimetresPerThousandth);
        BarsTop_ = Extent_.MaxY + Font * 0.8;
        AddBar("scale-thousandths", "scale-thousandths-label", Thousandths,
               FormatDecimal(Thousandths) + " thousandths");
        AddBar("scale-millimetres", "scale-millimetres-label", Millimetres / MillimetresPerThousandth,
               FormatDecimal(Millimetres) + " mm");
    }

    // The next bar below the array, a line below the one before, its label
    // to the right.
    void AddBar(const char* Id, const char* LabelId, double Length, std::string Text)
    {
        const double Font = Picture_.Font;
        const double Y = BarsTop_ + Font * (1.2 * static_cast<double>(Picture_.Bars.size()) + 0.5);
        TLabel Label{LabelId, Left() + Length + Font * 0.4, Y, "start", std::move(Text)};
        Extent_.Include(Left(), Y - Font * 0.5, Left() + Length, Y);
        IncludeLabel(Extent_, Label, Font);
        Picture_.Bars.push_back({Id, Left(), Y, Length, Font * 0.4, std::move(Label)});
    }

    // The left edge of the caption and of everything below the array.
    double Left() const { return Left_; }

    double LineHeight() const { return Picture_.Font * 1.2; }

    const TArrayParameters& Parameters_;
    const TPadListing& Listing_;
    TPictureLayout Picture_;
    TExtent Extent_;
    double Left_ = 0;
    double BarsTop_ = 0;
};

} // namespace

std::size_t PadCount(const TPadListing& Listing)
{
    return Listing.Count() == 0 ? 0 : (Listing.Count() - 1) / 3;
}

TCentreText CentreText(const TPadListing& Listing, std::size_t Pad)
{
    const std::string_view Line = Listing[2 + 3 * Pad];
    const std::size_t XEnd = Line.find(' ');
    const std::size_t YEnd = Line.find(' ', XEnd + 1);
    return {Line.substr(0, XEnd), Line.substr(XEnd + 1, YEnd - XEnd - 1)};
}

double ReadCoordinate(std::string_view Text, bool* Exact)
{
    double Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    const bool InRange = Result.ec == std::errc() && std::isfinite(Value);
    if (Exact != nullptr) *Exact = InRange;
    if (InRange) return Value;
    if (Text.find("E-") != std::string_view::npos) return 0.0;
    return Text.starts_with('-') ? -DBL_MAX : DBL_MAX;
}

void TExtent::Include(double Left, double Top, double Right, double Bottom)
{
    MinX = std::min(MinX, Left);
    MinY = std::min(MinY, Top);
    MaxX = std::max(MaxX, Right);
    MaxY = std::max(MaxY, Bottom);
}

TPictureLayout LayOutPicture(const TArrayParameters& Parameters, const TPadListing& Listing)
{
    return TLayingOut(Parameters, Listing).LayOut();
}
