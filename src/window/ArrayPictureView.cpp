#include "ArrayPictureView.h"

#include "ArrayPictureAccessible.h"
#include "PictureColours.h"
#include "PicturePainter.h"

#include <QAccessible>
#include <QColor>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace {

const QString NoPads = QStringLiteral("No pads");

} // namespace

TArrayPictureView::TArrayPictureView(QWidget* Parent) : QFrame(Parent)
{
    TArrayPictureAccessible::Install();
    // With assistive tools listening, Qt may have made a frame's interface
    // while the picture was still a frame: that one goes, and the next
    // asking makes the picture's own.
    QAccessibleInterface* const Made = QAccessible::queryAccessibleInterface(this);
    if (Made != nullptr && dynamic_cast<TArrayPictureAccessible*>(Made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Made));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAccessibleName(QStringLiteral("Picture of the pad array"));
    setAccessibleDescription(NoPads);
    // Reached by Tab, so that a screen reader reads it out.
    setFocusPolicy(Qt::TabFocus);
}

void TArrayPictureView::Show(std::shared_ptr<const TPictureMade> Picture)
{
    Picture_ = std::move(Picture);
    const TListingPicture& Read = Picture_->Picture;
    const QString Description =
        Read.State == TListingPicture::TState::Pads ? QString::fromStdString(Read.Description) : Notice();
    if (Description != accessibleDescription()) {
        setAccessibleDescription(Description);
        QAccessibleEvent Event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&Event);
    }
    update();
}

QString TArrayPictureView::Notice() const
{
    if (!Picture_ || Picture_->Picture.State == TListingPicture::TState::NoPads) return NoPads;
    if (Picture_->Picture.State == TListingPicture::TState::Unreadable)
        return QString::fromStdString(Picture_->Picture.Message);
    // Pads farther apart than a double reaches cannot be fitted to any area.
    if (TPicturePainter(Picture_->Subject, Picture_->Layout, Picture_->Size).Scale() == 0)
        return QStringLiteral("The pads lie too far apart to draw");
    return {};
}

void TArrayPictureView::paintEvent(QPaintEvent* Event)
{
    QFrame::paintEvent(Event);
    QPainter Painter(this);
    const QRect Area = contentsRect();
    Painter.fillRect(Area, QColor(QString::fromLatin1(BackgroundColour)));
    const QString Shown = Notice();
    if (!Shown.isEmpty()) {
        Painter.setPen(QColor(QString::fromLatin1(TextColour)));
        Painter.drawText(Area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, Shown);
        return;
    }
    Painter.setClipRect(Area);
    Painter.translate(Area.topLeft());
    Painter.drawImage(QPointF(0, 0), Picture_->Pads);
    TPicturePainter(Picture_->Subject, Picture_->Layout, Picture_->Size).PaintMarks(Painter);
    if (!Picture_->Picture.NumberingMessage.empty()) {
        // Why the pads carry no numbers, below the picture.
        Painter.setClipping(false);
        Painter.setPen(QColor(QString::fromLatin1(FirstPadColour)));
        const QRectF Below(0, Picture_->Size.height(), Area.width(), Area.height() - Picture_->Size.height());
        Painter.drawText(Below.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(NotNumbered(Picture_->Picture)));
    }
}
