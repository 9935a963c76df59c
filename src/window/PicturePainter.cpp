#include "PicturePainter.h"

#include "PictureColours.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

QColor Colour(const char* Name)
{
    return QColor(QString::fromLatin1(Name));
}

// A label's text: ASCII with XML character references for anything else.
QString LabelText(std::string_view Text)
{
    QString Shown;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        const std::size_t End = Text.find(';', Index);
        if (Text.substr(Index, 2) == "&#" && End != std::string_view::npos) {
            const QString Code = QString::fromLatin1(Text.substr(Index + 2, End - Index - 2));
            Shown += QChar(static_cast<char16_t>(Code.toUInt()));
            Index = End;
        } else {
            Shown += QLatin1Char(Text[Index]);
        }
    }
    return Shown;
}

// Each pixel painted this many times over, on the average, is where
// drawing every pad's shape takes too long: the pads are then points.
constexpr double MostCoverage = 64;

// Pads (and holes) narrower than this many device pixels are points (or
// not drawn).
constexpr double SmallestShape = 1.5;

// The marked pad is drawn at least this wide, to be seen among points.
constexpr double SmallestMark = 6;

// A pad's half sizes in pixels.
struct TRadii {
    double X;
    double Y;
    double Hole;
};

TRadii RadiiOf(TPadSizes Sizes, double Scale)
{
    return {std::max(Sizes.Width, 0) / 2.0 * Scale, std::max(Sizes.Height, 0) / 2.0 * Scale,
            std::max(Sizes.Hole, 0) / 2.0 * Scale};
}

void DrawPad(QPainter& Painter, QPointF At, TRadii Radii, const QColor& Copper, double Ratio)
{
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Copper);
    Painter.drawEllipse(At, Radii.X, Radii.Y);
    if (2 * Radii.Hole * Ratio < SmallestShape) return;
    Painter.setBrush(Colour(HoleColour));
    if (2 * Radii.Hole * Ratio >= 4 * SmallestShape) Painter.setPen(QPen(Colour(HoleEdgeColour), 0));
    Painter.drawEllipse(At, Radii.Hole, Radii.Hole);
}

// An arrow's line, Width wide, from From towards To, its head ending Short
// before To (at the edge of the pad there).
void DrawArrow(QPainter& Painter, QPointF From, QPointF To, double Width, double Short)
{
    const QPointF Along = To - From;
    const double Whole = std::hypot(Along.x(), Along.y());
    if (!(Whole > 0)) return;
    const QPointF Unit = Along / Whole;
    const double Length = Short < Whole ? Whole - Short : Whole;
    To = From + Unit * Length;
    const QPointF Across(-Unit.y(), Unit.x());
    // As long as five line widths, and half as wide.
    const double Head = std::min(5 * Width, Length);
    const QPointF Base = To - Unit * Head;
    QColor Colour = ::Colour(ArrowColour);
    Colour.setAlphaF(0.85);
    Painter.setPen(QPen(Colour, Width, Qt::SolidLine, Qt::FlatCap));
    Painter.drawLine(From, Base);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Colour);
    Painter.drawPolygon(QPolygonF({To, Base + Across * Head / 2, Base - Across * Head / 2}));
}

} // namespace

TPicturePainter::TPicturePainter(const TPictureSubject& Subject, const TPictureLayout& Layout, QSizeF Size)
    : Subject_(Subject), Layout_(Layout), Size_(Size)
{
    Scale_ = ScaleToFit(Layout, Size.width(), Size.height());
    if (!std::isfinite(Scale_) || !(Scale_ > 0)) Scale_ = 0;
    Left_ = (Size.width() - Layout.ViewWidth * Scale_) / 2;
    Top_ = (Size.height() - Layout.ViewHeight * Scale_) / 2;
}

QPointF TPicturePainter::Place(double PageX, double PageY) const
{
    return {(PageX - Layout_.ViewX) * Scale_ + Left_, (PageY - Layout_.ViewY) * Scale_ + Top_};
}

QPointF TPicturePainter::PadPlace(std::size_t Pad) const
{
    const TPicturePad Centre = Subject_.Pad(Pad);
    return Place(Centre.X, -Centre.Y);
}

QImage TPicturePainter::PaintPads(qreal Ratio, const std::atomic<bool>& Cancelled) const
{
    QImage Image((Size_ * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Colour(BackgroundColour));
    if (Scale_ == 0) return Image;
    const std::size_t Pads = Subject_.Pads;

    // The copper's area in device pixels, to choose shapes or points.
    double Area = 0;
    if (Subject_.Sizes) {
        const TRadii Radii = RadiiOf(*Subject_.Sizes, Scale_ * Ratio);
        Area = 4 * Radii.X * Radii.Y * static_cast<double>(Pads);
    } else {
        for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
            const TRadii Radii = RadiiOf(Subject_.Pad(Pad).Sizes, Scale_ * Ratio);
            Area += 4 * Radii.X * Radii.Y;
        }
    }
    const bool AllPoints = Area > MostCoverage * Image.width() * Image.height();

    const QColor Copper = Colour(CopperColour);
    const std::uint32_t CopperPixel = Copper.rgba();
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    // The arrows beneath the pads, so that the pads and their numbers stay
    // clear; each head meets the edge of the pad it points to.
    const QPointF First = PadPlace(0);
    for (const TArrow& Arrow : Layout_.Arrows)
        DrawArrow(Painter, First, PadPlace(Arrow.To), std::max(Layout_.Stroke * Scale_, 1.0),
                  Layout_.Reach * Scale_);
    for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
        if (Pad % 4096 == 0 && Cancelled.load(std::memory_order_relaxed)) return {};
        const TPicturePad Each = Subject_.Pad(Pad);
        const QPointF At = Place(Each.X, -Each.Y);
        const TRadii Radii = RadiiOf(Each.Sizes, Scale_);
        if (AllPoints || 2 * std::max(Radii.X, Radii.Y) * Ratio < SmallestShape) {
            const double X = std::floor(At.x() * Ratio);
            const double Y = std::floor(At.y() * Ratio);
            if (X >= 0 && Y >= 0 && X < Image.width() && Y < Image.height())
                reinterpret_cast<std::uint32_t*>(Image.scanLine(static_cast<int>(Y)))[static_cast<int>(X)] =
                    CopperPixel;
            continue;
        }
        DrawPad(Painter, At, Radii, Copper, Ratio);
    }
    return Image;
}

void TPicturePainter::PaintMarks(QPainter& Painter) const
{
    if (Scale_ == 0 || Layout_.Pads == 0) return;
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    const double Stroke = std::max(Layout_.Stroke * Scale_, 1.0);

    QPen BoxPen(Colour(BoxColour), Stroke / 2);
    BoxPen.setDashPattern({4, 2});
    Painter.setPen(BoxPen);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(
        QRectF(Place(Layout_.Box.MinX, Layout_.Box.MinY), Place(Layout_.Box.MaxX, Layout_.Box.MaxY)));

    // The marked pad, seen even where the pads are points.
    const TPicturePad Marked = Subject_.Pad(Layout_.Marked);
    TRadii Radii = RadiiOf(Marked.Sizes, Scale_);
    Radii.X = std::max(Radii.X, SmallestMark / 2);
    Radii.Y = std::max(Radii.Y, SmallestMark / 2);
    DrawPad(Painter, Place(Marked.X, -Marked.Y), Radii, Colour(FirstPadColour),
            Painter.device()->devicePixelRatioF());

    PaintNumbers(Painter);

    QFont Font = Painter.font();
    Font.setPixelSize(std::max(1, static_cast<int>(std::lround(Layout_.Font * Scale_))));
    Painter.setFont(Font);
    const QFontMetricsF Metrics(Font);
    Painter.setPen(Colour(TextColour));
    const auto DrawLabel = [&](const TLabel& Label) {
        const QString Text = LabelText(Label.Text);
        const std::string_view Anchor = Label.Anchor;
        const double Width = Metrics.horizontalAdvance(Text);
        QPointF At = Place(Label.X, Label.Y);
        if (Anchor == "middle") At.rx() -= Width / 2;
        if (Anchor == "end") At.rx() -= Width;
        Painter.drawText(At, Text);
    };
    for (const TLabel& Label : Layout_.Labels) DrawLabel(Label);
    for (const TScaleBar& Bar : Layout_.Bars) {
        QPainterPath Path(Place(Bar.Left, Bar.Y - Bar.Tick));
        Path.lineTo(Place(Bar.Left, Bar.Y));
        Path.lineTo(Place(Bar.Left + Bar.Length, Bar.Y));
        Path.lineTo(Place(Bar.Left + Bar.Length, Bar.Y - Bar.Tick));
        Painter.setPen(QPen(Colour(TextColour), Stroke));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawPath(Path);
        DrawLabel(Bar.Label);
    }
    Painter.restore();
}

void TPicturePainter::PaintNumbers(QPainter& Painter) const
{
    if (!Subject_.Number) return;
    // No more numbers than the smallest readable ones that fit side by side.
    const std::size_t Pads = Subject_.Pads;
    const double Room =
        Size_.width() * Size_.height() / (SmallestNumberPixels * SmallestNumberPixels * CharacterWidth);
    if (static_cast<double>(Pads) > Room) return;
    if (Subject_.Sizes && PadNumberHeight(*Subject_.Sizes, 1) * Scale_ < SmallestNumberPixels) return;

    // Where numbers are drawn already: one that would cover another is left out.
    const int Columns = static_cast<int>(std::ceil(Size_.width()));
    const int Rows = static_cast<int>(std::ceil(Size_.height()));
    std::vector<bool> Taken(static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows));
    const auto Claim = [&](const QRectF& Box) {
        const int Left = std::max(0, static_cast<int>(std::floor(Box.left())));
        const int Top = std::max(0, static_cast<int>(std::floor(Box.top())));
        const int Right = std::min(Columns, static_cast<int>(std::ceil(Box.right())));
        const int Bottom = std::min(Rows, static_cast<int>(std::ceil(Box.bottom())));
        if (Left >= Right || Top >= Bottom) return false;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X)
                if (Taken[static_cast<std::size_t>(Y) * Columns + X]) return false;
        for (int Y = Top; Y < Bottom; ++Y)
            for (int X = Left; X < Right; ++X) Taken[static_cast<std::size_t>(Y) * Columns + X] = true;
        return true;
    };

    Painter.save();
    Painter.setPen(Colour(TextColour));
    QFont Font = Painter.font();
    for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
        const TPicturePad Each = Subject_.Pad(Pad);
        const QString Text = QString::fromStdString(Subject_.Number(Pad));
        const double Height = PadNumberHeight(Each.Sizes, static_cast<std::size_t>(Text.size())) * Scale_;
        if (Height < SmallestNumberPixels) continue;
        Font.setPixelSize(static_cast<int>(std::floor(Height)));
        Painter.setFont(Font);
        const QFontMetricsF Metrics(Font);
        const QPointF At = Place(Each.X, -Each.Y);
        const double Width = Metrics.horizontalAdvance(Text);
        // The digits' middle on the pad's centre.
        const QRectF Box(At.x() - Width / 2, At.y() - Metrics.capHeight() / 2, Width, Metrics.capHeight());
        if (!Claim(Box)) continue;
        Painter.drawText(QPointF(Box.left(), Box.bottom()), Text);
    }
    Painter.restore();
}
