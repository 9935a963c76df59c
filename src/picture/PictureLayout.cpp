#include "PictureLayout.h"

#include "DecimalFormat.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// Text height at true size, in thousandths: 2.54 mm at least, and a
// fiftieth of the array's larger side where that is more.
constexpr double SmallestFont = 100;
constexpr double FontPerSize = 1.0 / 50;
// The parts of the text height above and below the baseline (a sans-serif
// face).
constexpr double Ascent = 0.8;
constexpr double Descent = 0.25;

// Points and directions on the page.
struct TPoint {
    double X;
    double Y;
};

TPoint PagePoint(const TPictureSubject& Subject, std::size_t Pad)
{
    const TPicturePad Centre = Subject.Pad(Pad);
    return {Centre.X, -Centre.Y};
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

// The first row's label: its columns, unless the caption alone gives them,
// and which way it runs from +X.
std::string RowLabel(std::optional<std::int64_t> Columns, std::optional<double> FromX)
{
    std::string Text = "row 1";
    if (Columns) Text += " (" + Plural(*Columns, "column", "columns") + ")";
    if (FromX) {
        char Degrees[32];
        Text += ", ";
        Text.append(Degrees,
                    std::to_chars(Degrees, Degrees + sizeof Degrees, *FromX, std::chars_format::fixed).ptr);
        Text += "&#176; from +X";
    }
    return Text;
}

std::string SizesText(const std::optional<TPadSizes>& Sizes)
{
    if (!Sizes) return "pads of several sizes";
    std::string Pad = std::to_string(Sizes->Width);
    if (Sizes->Height != Sizes->Width) Pad += " &#215; " + std::to_string(Sizes->Height);
    return "pad " + Pad + ", hole " + std::to_string(Sizes->Hole) + " thousandths";
}

// The pads measured once: their box and the directions of the first row
// and column, which every text height lays out around.
struct TMeasuredPads {
    explicit TMeasuredPads(const TPictureSubject& Subject)
    {
        const std::size_t Pads = Subject.Pads;
        for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
            const TPicturePad Each = Subject.Pad(Pad);
            const double Hole = std::max(Each.Sizes.Hole, 0) / 2.0;
            const double AcrossX = std::max(std::max(Each.Sizes.Width, 0) / 2.0, Hole);
            const double AcrossY = std::max(std::max(Each.Sizes.Height, 0) / 2.0, Hole);
            Reach = std::max(Reach, std::max(AcrossX, AcrossY));
            Box.Include(Each.X - AcrossX, -Each.Y - AcrossY, Each.X + AcrossX, -Each.Y + AcrossY);
        }
        BoxWidth = Box.Empty() ? 0 : Box.MaxX - Box.MinX;
        BoxHeight = Box.Empty() ? 0 : Box.MaxY - Box.MinY;
        if (Pads == 0) return;
        First = PagePoint(Subject, 0);
        Marked = PagePoint(Subject, std::min(Subject.Marked, Pads - 1));
        if (!Subject.Rows) return;
        const std::int64_t Columns = Subject.Rows->Columns;
        const std::int64_t Rows = Subject.Rows->Rows;
        const std::int64_t Drawn = static_cast<std::int64_t>(Pads);
        if (Columns >= 2 && Drawn >= Columns) {
            RowEnd = static_cast<std::size_t>(Columns - 1);
            RowDirection = Direction(First, PagePoint(Subject, *RowEnd));
        }
        if (Rows >= 2 && (Rows - 1) * Columns < Drawn) {
            ColumnEnd = static_cast<std::size_t>((Rows - 1) * Columns);
            ColumnDirection = Direction(First, PagePoint(Subject, *ColumnEnd));
        }
        // The array lies between the directions from the marked pad along
        // its row and its column, to their far ends.
        const std::int64_t Mark = static_cast<std::int64_t>(Subject.Marked);
        if (Columns <= 0 || Mark >= Drawn) return;
        const std::int64_t Row = Mark / Columns;
        const std::int64_t Column = Mark % Columns;
        TPoint Along{0, 0};
        const auto Add = [&](std::int64_t To) {
            if (To == Mark || To < 0 || To >= Drawn) return;
            if (const auto Unit = Direction(Marked, PagePoint(Subject, static_cast<std::size_t>(To)))) {
                Along.X += Unit->X;
                Along.Y += Unit->Y;
            }
        };
        Add(Row * Columns + (Column < Columns - 1 ? Columns - 1 : 0));
        Add((Row < Rows - 1 ? Rows - 1 : 0) * Columns + Column);
        if (const auto Opposite = Direction(Along, TPoint{0, 0})) Away = *Opposite;
    }

    TExtent Box;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double Reach = 0;
    TPoint First{0, 0};
    TPoint Marked{0, 0};
    std::optional<std::size_t> RowEnd, ColumnEnd;
    std::optional<TPoint> RowDirection, ColumnDirection;
    TPoint Away{-std::sqrt(0.5), -std::sqrt(0.5)};
};

// The picture laid out with text of one height, and the extent of
// everything placed in it.
class TLayingOut {
public:
    TLayingOut(const TPictureSubject& Subject, const TMeasuredPads& Measured, double Font, bool Full)
        : Subject_(Subject), Measured_(Measured), Full_(Full)
    {
        Picture_.Pads = Subject.Pads;
        Picture_.Reach = Measured.Reach;
        Picture_.Box = Measured.Box;
        Picture_.BoxWidth = Measured.BoxWidth;
        Picture_.BoxHeight = Measured.BoxHeight;
        Picture_.Font = Font;
        Picture_.Stroke = Font / 10;
        Picture_.Marked = Subject.Marked;
        Extent_ = Measured.Box;
    }

    TPictureLayout LayOut()
    {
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

    // The arrows run from the first pad to the last pad of the first row and
    // to the first pad of the last row, each labelled beyond its end; the
    // marked pad's label points away from the array.
    void LayOutDirections()
    {
        if (Picture_.Pads == 0) return;
        const double Font = Picture_.Font;
        const double Gap = Picture_.Reach + Font / 3;
        if (Measured_.RowDirection) {
            const std::size_t To = *Measured_.RowEnd;
            Picture_.Arrows.push_back({"row-direction", To});
            AddLabel(LabelBeside("row-label", PagePoint(Subject_, To), *Measured_.RowDirection, Gap, Font,
                                 RowLabel(Full_ ? std::optional(Subject_.Rows->Columns) : std::nullopt,
                                          Subject_.RowAngleFromX)));
        }
        if (Measured_.ColumnDirection) {
            const std::size_t To = *Measured_.ColumnEnd;
            Picture_.Arrows.push_back({"column-direction", To});
            AddLabel(LabelBeside("column-label", PagePoint(Subject_, To), *Measured_.ColumnDirection, Gap,
                                 Font,
                                 Full_ ? "column 1 (" + Plural(Subject_.Rows->Rows, "row", "rows") + ")"
                                       : std::string("column 1")));
        }
        // The marked pad by the number it carries.
        const std::string Number = Subject_.Number ? Subject_.Number(Subject_.Marked) : "1";
        AddLabel(
            LabelBeside("first-pad-label", Measured_.Marked, Measured_.Away, Gap, Font, "pad " + Number));
    }

    // The caption above everything, in two short lines.
    void LayOutCaption()
    {
        if (Extent_.Empty()) Extent_.Include(0, 0, 0, 0);
        Left_ = Extent_.MinX;
        const double Font = Picture_.Font;
        std::string Counts = Plural(static_cast<std::int64_t>(Picture_.Pads), "pad", "pads");
        if (Subject_.Rows)
            Counts += ": " + Plural(Subject_.Rows->Columns, "column", "columns") + " &#215; " +
                      Plural(Subject_.Rows->Rows, "row", "rows");
        if (Subject_.CutShort) Counts += ", cut short";
        std::string Sizes = SizesText(Subject_.Sizes);
        const double CaptionBaseline = Extent_.MinY - Font * (Descent + 0.5);
        Picture_.Caption = Counts + ", " + Sizes;
        AddLabel({"caption", Left(), CaptionBaseline - LineHeight(), "start", std::move(Counts)});
        AddLabel({"caption-sizes", Left(), CaptionBaseline, "start", std::move(Sizes)});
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
        if (Full_) {
            AddLabel({"box-size", Left, BoxBaseline, "start",
                      "bounding box " + FormatDecimal(BoxWidth) + " &#215; " + FormatDecimal(BoxHeight) +
                          " thousandths"});
            AddLabel({"box-size-millimetres", Left, BoxBaseline + LineHeight(), "start",
                      "= " + FormatDecimal(BoxWidth * MillimetresPerThousandth) + " &#215; " +
                          FormatDecimal(BoxHeight * MillimetresPerThousandth) + " mm"});
        }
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

    const TPictureSubject& Subject_;
    const TMeasuredPads& Measured_;
    // Every text at true size; on a screen, where room is short, the box's
    // size is left out and the arrows' labels leave the counts to the
    // caption.
    const bool Full_;
    TPictureLayout Picture_;
    TExtent Extent_;
    double Left_ = 0;
    double BarsTop_ = 0;
};

} // namespace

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

TPictureLayout LayOutPicture(const TPictureSubject& Subject)
{
    const TMeasuredPads Measured(Subject);
    const double Font = std::max(SmallestFont, std::max(Measured.BoxWidth, Measured.BoxHeight) * FontPerSize);
    return TLayingOut(Subject, Measured, Font, true).LayOut();
}

double ScaleToFit(const TPictureLayout& Layout, double Width, double Height)
{
    return std::min(Width / Layout.ViewWidth, Height / Layout.ViewHeight);
}

TPictureLayout LayOutPictureToFit(const TPictureSubject& Subject, double Width, double Height,
                                  double FontHeight)
{
    // The text's height on the area grows with its height on the page, up
    // to where the text alone fills the area: the height found by halving.
    const TMeasuredPads Measured(Subject);
    const auto Shown = [&](double Font) {
        const TPictureLayout Layout = TLayingOut(Subject, Measured, Font, false).LayOut();
        const double Scale = ScaleToFit(Layout, Width, Height);
        return std::isfinite(Scale) ? Font * Scale : 0.0;
    };
    double Low = 0;
    double High = std::max(SmallestFont, std::max(Measured.BoxWidth, Measured.BoxHeight) * FontPerSize);
    if (!std::isfinite(High)) return TLayingOut(Subject, Measured, SmallestFont, false).LayOut();
    double Wanted = FontHeight;
    for (int Step = 0; Step < 64 && Shown(High) < Wanted; ++Step) High *= 2;
    // Text that cannot be that high leaves the pads a part of the area.
    if (Shown(High) < Wanted) Wanted = 0.8 * Shown(High);
    for (int Step = 0; Step < 64; ++Step) {
        const double Middle = (Low + High) / 2;
        (Shown(Middle) < Wanted ? Low : High) = Middle;
    }
    return TLayingOut(Subject, Measured, High, false).LayOut();
}

double PadNumberHeight(TPadSizes Sizes, std::size_t Characters)
{
    // Three fifths of the pad's smaller side high, and within four fifths of
    // it wide: the corners of two digits so high still lie inside a round
    // pad.
    const double Across = std::max(std::min(Sizes.Width, Sizes.Height), 0);
    const double Wide = CharacterWidth * static_cast<double>(std::max<std::size_t>(Characters, 1));
    return std::min(Across * 0.6, Across * 0.8 / Wide);
}
