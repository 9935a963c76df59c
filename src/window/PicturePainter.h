#pragma once

#include "PictureLayout.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <atomic>

class QPainter;

// The window's drawing of a picture's layout, in an area of Size (logical
// pixels), the layout's page scaled to fit and centred.
class TPicturePainter {
public:
    TPicturePainter(const TPictureSubject& Subject, const TPictureLayout& Layout, QSizeF Size);

    // The pads, each to scale as its copper with its hole, on a white
    // ground, over the arrows of the first row and column, as an image of
    // Size at Ratio device pixels to a logical one.
    // Pads smaller than a pixel are drawn as points, and where so much
    // copper overlaps that drawing each pad would take too long, every pad
    // is a point. Safe on any thread (no fonts); gives a null image as soon
    // as Cancelled is set.
    QImage PaintPads(qreal Ratio, const std::atomic<bool>& Cancelled) const;

    // Everything else, over the pads: the box, the marked pad, the pads'
    // numbers where they are large enough to read, the labels and the scale
    // bars. On the thread of the fonts (the user interface's).
    void PaintMarks(QPainter& Painter) const;

    // Where a point of the page (X right, Y down, in thousandths) lands.
    QPointF Place(double PageX, double PageY) const;
    // Where a pad's centre lands.
    QPointF PadPlace(std::size_t Pad) const;
    // Logical pixels a thousandth.
    double Scale() const { return Scale_; }

    // Numbers smaller than this many pixels are not drawn.
    static constexpr double SmallestNumberPixels = 7;

private:
    void PaintNumbers(QPainter& Painter) const;

    const TPictureSubject& Subject_;
    const TPictureLayout& Layout_;
    QSizeF Size_;
    double Scale_ = 0;
    double Left_ = 0;
    double Top_ = 0;
};
