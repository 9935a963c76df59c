#include "ArrayPicture.h"

#include "PadListingFormat.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr double MillimetresPerThousandth = 0.0254;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Text height, in thousandths: 2.54 mm at least, and a fiftieth of the
// array's larger side where that is more.
constexpr double SmallestFont = 100;
constexpr double FontPerSize = 1.0 / 50;
// A character's average width and the parts of the height above and below
// the baseline, as fractions of the text height (a sans-serif face).
constexpr double CharacterWidth = 0.6;
constexpr double Ascent = 0.8;
constexpr double Descent = 0.25;

constexpr const char* CopperColour = "#c87533";
constexpr const char* FirstPadColour = "#d62728";
// Same white as the background, so that a hole looks open; change both together.
constexpr const char* HoleColour = "#ffffff";
constexpr const char* HoleEdgeColour = "#505050";
constexpr const char* ArrowColour = "#1f4e9c";
constexpr const char* BoxColour = "#808080";
constexpr const char* TextColour = "#202020";
constexpr const char* BackgroundColour = "#ffffff";

// A number of the layout (label places, line widths): at most two decimals,
// which is far below what the eye sees at any scale, in the shortest text
// that reads back as the same double.
std::string Number(double Value)
{
    // Below 1e13 the product stays under 1e15, where a double still holds every whole number, so
    // the rounding is sound: 3.14159 becomes 314, then 3.14. Larger values pass unrounded.
    if (std::fabs(Value) < 1e13) Value = std::nearbyint(Value * 100) / 100;
    // -0.004 rounds to -0, which compares equal to 0 and is replaced by plain 0.
    if (Value == 0) Value = 0; // no "-0"
    char Text[32];
    // to_chars writes no terminating zero, so the string is built from the returned end. The
    // shortest form of a double needs at most 24 characters.
    return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

// A listing coordinate as a double. The listing writes 15 significant
// digits, which can round the largest doubles beyond the range of a double
// and the smallest below it; Exact tells whether the text is the double.
double ReadCoordinate(std::string_view Text, bool* Exact = nullptr)
{
    double Value = 0;
    const auto Result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    const bool InRange = Result.ec == std::errc() && std::isfinite(Value);
    if (Exact != nullptr) *Exact = InRange;
    if (InRange) return Value;
    if (Text.find("E-") != std::string_view::npos) return 0.0;
    return Text.starts_with('-') ? -DBL_MAX : DBL_MAX;
}

// The pads of a generated listing: the header, three lines a pad, and the
// trailer unless an error cut the listing short.
std::size_t PadCount(const TPadListing& Listing)
{
    return Listing.Count() == 0 ? 0 : (Listing.Count() - 1) / 3;
}

struct TCentreText {
    std::string_view X;
    std::string_view Y;
};

// The first two fields of the pad's line: its centre as the listing writes it.
TCentreText CentreText(const TPadListing& Listing, std::size_t Pad)
{
    const std::string_view Line = Listing[2 + 3 * Pad];
    const std::size_t XEnd = Line.find(' ');
    const std::size_t YEnd = Line.find(' ', XEnd + 1);
    return {Line.substr(0, XEnd), Line.substr(XEnd + 1, YEnd - XEnd - 1)};
}

// A pad coordinate as the picture writes it: the listing's own text, or the
// nearest double where that text lies beyond the range of a double (which
// SVG readers would take for infinity).
void AppendCoordinate(std::string& Line, std::string_view Text)
{
    bool Exact = false;
    const double Value = ReadCoordinate(Text, &Exact);
    // Copying the text skips Number, whose two decimals would shift a pad.
    if (Exact) {
        Line.append(Text);
        return;
    }
    char Nearest[32];
    Line.append(Nearest, std::to_chars(Nearest, Nearest + sizeof Nearest, Value).ptr);
}

std::string CoordinateAttribute(const char* Name, std::string_view Text)
{
    std::string Attribute = std::string(" ") + Name + "=\"";
    AppendCoordinate(Attribute, Text);
    return Attribute + "\"";
}

// Points and directions on the page: X to the right, Y down (the board's Y
// negated).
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

struct TExtent {
    double MinX = Infinity;
    double MinY = Infinity;
    double MaxX = -Infinity;
    double MaxY = -Infinity;

    bool Empty() const { return MinX > MaxX; }
    void Include(double Left, double Top, double Right, double Bottom)
    {
        MinX = std::min(MinX, Left);
        MinY = std::min(MinY, Top);
        MaxX = std::max(MaxX, Right);
        MaxY = std::max(MaxY, Bottom);
    }
};

// A line of text; Y is its baseline. The text is ASCII XML: character
// references stand for anything else.
struct TLabel {
    const char* Id;
    double X;
    double Y;
    const char* Anchor; // "start", "middle" or "end"
    std::string Text;
};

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

// Starts with a space so that calls can be chained after a tag name. The value is not escaped, so
// it must hold no quote, "<" or "&".
std::string Attribute(const char* Name, std::string_view Value)
{
    return std::string(" ") + Name + "=\"" + std::string(Value) + "\"";
}

std::string NumberAttribute(const char* Name, double Value)
{
    return Attribute(Name, Number(Value));
}

// A scale bar of Length thousandths with end ticks, and its label.
struct TScaleBar {
    const char* Id;
    const char* LabelId;
    double Length;
    std::string Text;
};

// The label to the right of a bar whose left end is at (Left, Y).
TLabel BarLabel(const TScaleBar& Bar, double Left, double Y, double Font)
{
    return {Bar.LabelId, Left + Bar.Length + Font * 0.4, Y, "start", Bar.Text};
}

} // namespace

TPadListing DrawArrayPicture(const TArrayParameters& Parameters, const TPadListing& Listing)
{
    const std::size_t Pads = PadCount(Listing);
    const double PadRadius = std::max(Parameters.PadSize, 0) / 2.0;
    const double HoleRadius = std::max(Parameters.HoleSize, 0) / 2.0;
    const double Reach = std::max(PadRadius, HoleRadius);

    // The pads' bounding box on the page.
    TExtent Box;
    for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
        const TPoint Centre = PagePoint(Listing, Pad);
        Box.Include(Centre.X - Reach, Centre.Y - Reach, Centre.X + Reach, Centre.Y + Reach);
    }
    const double BoxWidth = Box.Empty() ? 0 : Box.MaxX - Box.MinX;
    const double BoxHeight = Box.Empty() ? 0 : Box.MaxY - Box.MinY;
    const double Font = std::max(SmallestFont, std::max(BoxWidth, BoxHeight) * FontPerSize);
    const double Stroke = Font / 10;
    const double Gap = Reach + Font / 3;

    TExtent Extent = Box;
    std::vector<TLabel> Labels;
    const auto AddLabel = [&](TLabel Label) {
        IncludeLabel(Extent, Label, Font);
        Labels.push_back(std::move(Label));
    };

    // The arrows run from the first pad to the last pad of the first row and
    // to the first pad of the last row.
    struct TArrow {
        const char* Id;
        std::size_t To;
    };
    std::vector<TArrow> Arrows;
    std::optional<TPoint> RowDirection, ColumnDirection;
    const std::int64_t Columns = Parameters.Columns;
    const std::int64_t Rows = Parameters.Rows;
    if (Pads > 0) {
        const TPoint First = PagePoint(Listing, 0);
        const std::int64_t Drawn = static_cast<std::int64_t>(Pads);
        if (Columns >= 2 && Drawn >= Columns) {
            const std::size_t To = static_cast<std::size_t>(Columns - 1);
            RowDirection = Direction(First, PagePoint(Listing, To));
            if (RowDirection) {
                Arrows.push_back({"row-direction", To});
                AddLabel(LabelBeside("row-label", PagePoint(Listing, To), *RowDirection, Gap, Font,
                                     "row 1 (" + Plural(Columns, "column", "columns") + ")"));
            }
        }
        if (Rows >= 2 && (Rows - 1) * Columns < Drawn) {
            const std::size_t To = static_cast<std::size_t>((Rows - 1) * Columns);
            ColumnDirection = Direction(First, PagePoint(Listing, To));
            if (ColumnDirection) {
                Arrows.push_back({"column-direction", To});
                AddLabel(LabelBeside("column-label", PagePoint(Listing, To), *ColumnDirection, Gap, Font,
                                     "column 1 (" + Plural(Rows, "row", "rows") + ")"));
            }
        }
        // The first pad's label points away from the array: the array lies
        // between the two directions.
        TPoint Away{-std::sqrt(0.5), -std::sqrt(0.5)};
        const TPoint Along{(RowDirection ? RowDirection->X : 0) + (ColumnDirection ? ColumnDirection->X : 0),
                           (RowDirection ? RowDirection->Y : 0) + (ColumnDirection ? ColumnDirection->Y : 0)};
        if (const auto Opposite = Direction(Along, TPoint{0, 0})) Away = *Opposite;
        AddLabel(LabelBeside("first-pad-label", First, Away, Gap, Font, "pad 1"));
    }

    // The caption above everything, the box's size and the scale bars below,
    // each in two short lines.
    if (Extent.Empty()) Extent.Include(0, 0, 0, 0);
    const double LineHeight = Font * 1.2;
    std::string Counts = Plural(static_cast<std::int64_t>(Pads), "pad", "pads") + ": " +
                         Plural(Columns, "column", "columns") + " &#215; " + Plural(Rows, "row", "rows");
    // An error ends the listing before its trailer.
    if (Listing.Count() == 0 || Listing[Listing.Count() - 1] != PadListingTrailer) Counts += ", cut short";
    const std::string Sizes = "pad " + std::to_string(Parameters.PadSize) + ", hole " +
                              std::to_string(Parameters.HoleSize) + " thousandths";
    const double Left = Extent.MinX;
    const double CaptionBaseline = Extent.MinY - Font * (Descent + 0.5);
    AddLabel({"caption", Left, CaptionBaseline - LineHeight, "start", Counts});
    AddLabel({"caption-sizes", Left, CaptionBaseline, "start", Sizes});
    const std::string Caption = Counts + ", " + Sizes;

    std::vector<TScaleBar> Bars;
    double BarsTop = 0;
    if (Pads > 0) {
        const double BoxBaseline = Extent.MaxY + Font * (Ascent + 0.5);
        AddLabel({"box-size", Left, BoxBaseline, "start",
                  "bounding box " + FormatDecimal(BoxWidth) + " &#215; " + FormatDecimal(BoxHeight) +
                      " thousandths"});
        AddLabel({"box-size-millimetres", Left, BoxBaseline + LineHeight, "start",
                  "= " + FormatDecimal(BoxWidth * MillimetresPerThousandth) + " &#215; " +
                      FormatDecimal(BoxHeight * MillimetresPerThousandth) + " mm"});
        // Bars of a round length, up to a quarter of the array's larger side
        // and at least long enough to be seen beside their labels.
        const double Limit = std::max(std::max(BoxWidth, BoxHeight) / 4, 4 * Font);
        const double Thousandths = RoundLength(Limit);
        const double Millimetres = RoundLength(Limit * MillimetresPerThousandth);
        Bars.push_back({"scale-thousandths", "scale-thousandths-label", Thousandths,
                        FormatDecimal(Thousandths) + " thousandths"});
        Bars.push_back({"scale-millimetres", "scale-millimetres-label",
                        Millimetres / MillimetresPerThousandth, FormatDecimal(Millimetres) + " mm"});
        BarsTop = Extent.MaxY + Font * 0.8;
        for (std::size_t Index = 0; Index < Bars.size(); ++Index) {
            const double Y = BarsTop + Font * (1.2 * static_cast<double>(Index) + 0.5);
            Extent.Include(Left, Y - Font * 0.5, Left + Bars[Index].Length, Y);
            IncludeLabel(Extent, BarLabel(Bars[Index], Left, Y, Font), Font);
        }
    }

    const double Margin = Font;
    const double ViewX = Extent.MinX - Margin;
    const double ViewY = Extent.MinY - Margin;
    const double ViewWidth = (Extent.MaxX - Extent.MinX) + 2 * Margin;
    const double ViewHeight = (Extent.MaxY - Extent.MinY) + 2 * Margin;

    TPadListing Picture;
    Picture.Reserve(Pads + 64, Pads * 48 + 8192);
    const auto Add = [&Picture](const std::string& Line) { Picture.Add(Line); };

    Add(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    Add(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1")" +
        Attribute("width", Number(ViewWidth * MillimetresPerThousandth) + "mm") +
        Attribute("height", Number(ViewHeight * MillimetresPerThousandth) + "mm") +
        Attribute("viewBox",
                  Number(ViewX) + " " + Number(ViewY) + " " + Number(ViewWidth) + " " + Number(ViewHeight)) +
        ">");
    Add("<title>Pad array: " + Caption + "</title>");
    Add("<desc>Board coordinates in thousandths of an inch, Y up, at true size. Every pad of the listing "
        "in its order, the first one marked; arrows along the first row and the first column.</desc>");

    Add("<defs>");
    Add(R"(<marker id="arrowhead" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="5" markerHeight="5")"
        R"( orient="auto"><path d="M 0 0 L 10 5 L 0 10 z")" +
        Attribute("fill", ArrowColour) + "/></marker>");
    const std::string Hole = "<circle" + NumberAttribute("r", HoleRadius) + Attribute("fill", HoleColour) +
                             Attribute("stroke", HoleEdgeColour) +
                             NumberAttribute("stroke-width", std::max(Reach, 1.0) / 20) + "/>";
    Add(R"(<g id="pad"><circle)" + NumberAttribute("r", PadRadius) + Attribute("fill", CopperColour) + "/>" +
        Hole + "</g>");
    Add(R"(<g id="first-pad"><circle)" + NumberAttribute("r", PadRadius) + Attribute("fill", FirstPadColour) +
        "/>" + Hole + "</g>");
    Add("</defs>");
    Add("<rect" + NumberAttribute("x", ViewX) + NumberAttribute("y", ViewY) +
        NumberAttribute("width", ViewWidth) + NumberAttribute("height", ViewHeight) +
        Attribute("fill", BackgroundColour) + "/>");

    // The board, Y up: everything in it at the listing's coordinates.
    Add(R"svg(<g id="board" transform="scale(1,-1)">)svg");
    if (Pads > 0) {
        Add(R"(<rect id="bounding-box")" + NumberAttribute("x", Box.MinX) + NumberAttribute("y", -Box.MaxY) +
            NumberAttribute("width", BoxWidth) + NumberAttribute("height", BoxHeight) + R"( fill="none")" +
            Attribute("stroke", BoxColour) + NumberAttribute("stroke-width", Stroke / 2) +
            Attribute("stroke-dasharray", Number(Stroke * 2) + " " + Number(Stroke)) + "/>");
    }
    Add(R"(<g id="pads">)");
    std::string Line;
    for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
        const TCentreText Centre = CentreText(Listing, Pad);
        Line.assign(R"(<use xlink:href="#pad" x=")");
        AppendCoordinate(Line, Centre.X);
        Line.append(R"(" y=")");
        AppendCoordinate(Line, Centre.Y);
        Line.append(R"("/>)");
        Picture.Add(Line);
    }
    Add("</g>");
    if (Pads > 0) {
        const TCentreText First = CentreText(Listing, 0);
        Add(R"(<use id="first-pad-mark" xlink:href="#first-pad")" + CoordinateAttribute("x", First.X) +
            CoordinateAttribute("y", First.Y) + "/>");
        for (const TArrow& Arrow : Arrows) {
            const TCentreText To = CentreText(Listing, Arrow.To);
            Add(std::string("<line") + Attribute("id", Arrow.Id) + CoordinateAttribute("x1", First.X) +
                CoordinateAttribute("y1", First.Y) + CoordinateAttribute("x2", To.X) +
                CoordinateAttribute("y2", To.Y) + Attribute("stroke", ArrowColour) +
                NumberAttribute("stroke-width", Stroke) +
                R"svg( stroke-opacity="0.85" marker-end="url(#arrowhead)"/>)svg");
        }
    }
    Add("</g>");

    // The labels and scale bars, on the page (Y down).
    Add("<g" + Attribute("fill", TextColour) + R"( font-family="sans-serif")" +
        NumberAttribute("font-size", Font) + ">");
    for (const TLabel& Label : Labels) {
        Add(std::string("<text") + Attribute("id", Label.Id) + NumberAttribute("x", Label.X) +
            NumberAttribute("y", Label.Y) + Attribute("text-anchor", Label.Anchor) + ">" + Label.Text +
            "</text>");
    }
    for (std::size_t Index = 0; Index < Bars.size(); ++Index) {
        const TScaleBar& Bar = Bars[Index];
        const double Y = BarsTop + Font * (1.2 * static_cast<double>(Index) + 0.5);
        const double Tick = Font * 0.4;
        Add(std::string("<path") + Attribute("id", Bar.Id) +
            Attribute("d", "M " + Number(Left) + " " + Number(Y - Tick) + " V " + Number(Y) + " H " +
                               Number(Left + Bar.Length) + " V " + Number(Y - Tick)) +
            R"( fill="none")" + Attribute("stroke", TextColour) + NumberAttribute("stroke-width", Stroke) +
            "/>");
        const TLabel Label = BarLabel(Bar, Left, Y, Font);
        Add(std::string("<text") + Attribute("id", Label.Id) + NumberAttribute("x", Label.X) +
            NumberAttribute("y", Label.Y) + ">" + Label.Text + "</text>");
    }
    Add("</g>");
    Add("</svg>");
    return Picture;
}
