/*
 * Tooltip events on a source widget are caught by an event filter and answered with a tooltip
 * beside a field. Qt first shows its own label, which gives the size for the text; the label is
 * then looked up among the top-level windows and moved. The place is computed from plain
 * rectangles in global coordinates, apart from any widget.
 */
#include "ToolTipBeside.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Between the field and its tooltip, and between the tooltip and what it
// keeps clear of.
constexpr int Gap = 2;

QRect GlobalRect(const QWidget* Widget)
{
    return {Widget->mapToGlobal(QPoint(0, 0)), Widget->size()};
}

// The field's neighbours that must stay clickable.
QList<QRect> Neighbours(const QWidget* Field)
{
    QList<QRect> Rects;
    const QWidget* const Parent = Field->parentWidget();
    if (Parent == nullptr) return Rects;
    for (QWidget* const Child : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Child == Field || !Child->isVisible()) continue;
        if (qobject_cast<QLineEdit*>(Child) != nullptr || qobject_cast<QAbstractButton*>(Child) != nullptr)
            Rects.push_back(GlobalRect(Child));
    }
    return Rects;
}

// The tooltip that Qt shows, once it shows.
QWidget* ShownToolTip()
{
    for (QWidget* const Widget : QApplication::topLevelWidgets()) {
        // Qt's tooltip class is private, so it can only be recognised by its class name.
        if (Widget->windowType() == Qt::ToolTip && Widget->inherits("QTipLabel") && Widget->isVisible())
            return Widget;
    }
    return nullptr;
}

class TToolTipBeside : public QObject {
public:
    // Source owns the filter, which goes when Source does; Field is only pointed to and must still
    // exist when a tooltip event arrives.
    TToolTipBeside(QWidget* Field, QWidget* Source) : QObject(Source), Field_(Field) {}

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::ToolTip) return false;
        auto* const Source = static_cast<QWidget*>(Watched);
        if (Source->toolTip().isEmpty()) {
            QToolTip::hideText();
            Event->ignore();
        } else {
            ShowToolTipBeside(Field_, Source, Source->toolTip());
        }
        return true;
    }

private:
    QWidget* Field_;
};

} // namespace

QRect ToolTipPlace(const QRect& Field, QSize Size, const QList<QRect>& Others, const QRect& Screen)
{
    // QRect::right() is the last pixel inside, hence the + 1: a field ending at 104 puts the
    // tooltip at 107. The outer max keeps the left edge on screen when the tooltip is wider than
    // the screen.
    const int Left =
        std::max(Screen.left(), std::min(Field.right() + 1 + Gap, Screen.right() + 1 - Size.width()));
    QList<int> Tops{Field.top(), Field.bottom() + 1 - Size.height()};
    for (const QRect& Other : Others) {
        // Just below and just above each neighbour: one from 32 to 52 gives, for a tooltip 20
        // high, the tops 55 and 10.
        Tops.push_back(Other.bottom() + 1 + Gap);
        Tops.push_back(Other.top() - Gap - Size.height());
    }
    const auto Free = [&](int Top) {
        const QRect Place(QPoint(Left, Top), Size);
        if (Place.top() < Screen.top() || Place.bottom() > Screen.bottom()) return false;
        return std::none_of(Others.begin(), Others.end(), [&Place](const QRect& Other) {
            return Place.intersects(Other.adjusted(-Gap, -Gap, Gap, Gap));
        });
    };
    int Best = Field.top();
    bool Found = false;
    for (const int Top : Tops) {
        if (!Free(Top)) continue;
        // Found lets the first free top replace the fallback, whose distance of 0 nothing could
        // beat. On a tie the earlier candidate stays.
        if (!Found || std::abs(Top - Field.top()) < std::abs(Best - Field.top())) Best = Top;
        Found = true;
    }
    return {QPoint(Left, Best), Size};
}

void ShowToolTipBeside(QWidget* Field, QWidget* Source, const QString& Tip)
{
    // Qt sizes the tooltip for its text and puts it below the pointer; it
    // is then moved beside the field.
    const QRect FieldRect = GlobalRect(Field);
    QToolTip::showText(FieldRect.topRight(), Tip, Source, Source->rect());
    QWidget* const Shown = ShownToolTip();
    if (Shown == nullptr) return;
    const QRect Screen = Field->screen()->availableGeometry();
    Shown->move(ToolTipPlace(FieldRect, Shown->size(), Neighbours(Field), Screen).topLeft());
}

void KeepToolTipBeside(QWidget* Field, QWidget* Source)
{
    // Qt runs the filter installed last first, and this one ends the event, so a later call for
    // the same Source takes over.
    Source->installEventFilter(new TToolTipBeside(Field, Source));
}
