/*
 * Fits a designed frame onto a screen one axis at a time, then turns the fitted frame into a
 * window size and position.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Start and length along one axis.
struct TSpan {
    int Start;
    int Length;
};

TSpan FitIntoSpan(TSpan Designed, TSpan Available)
{
    if (Designed.Length >= Available.Length) return Available;
    // The length check above keeps the upper limit from falling below the lower, as std::clamp
    // requires. Length 400 designed at 1800 in an area from 0 to 1920 starts at 1520.
    const int Start =
        std::clamp(Designed.Start, Available.Start, Available.Start + Available.Length - Designed.Length);
    return {Start, Designed.Length};
}

} // namespace

QRect FitIntoArea(const QRect& Designed, const QRect& Available)
{
    const TSpan Across = FitIntoSpan({Designed.x(), Designed.width()}, {Available.x(), Available.width()});
    const TSpan Down = FitIntoSpan({Designed.y(), Designed.height()}, {Available.y(), Available.height()});
    return QRect(Across.Start, Down.Start, Across.Length, Down.Length);
}

void PlaceWindow(QWidget& Window, const QRect& DesignedFrame)
{
    QScreen* Screen = QGuiApplication::screenAt(DesignedFrame.topLeft());
    if (Screen == nullptr) Screen = Window.screen();
    if (Screen == nullptr) {
        Window.move(DesignedFrame.topLeft());
        return;
    }
    const QSize Margins = (DesignedFrame.size() - Window.size())
                              .expandedTo(Window.frameGeometry().size() - Window.size())
                              .expandedTo(QSize(0, 0));
    const QRect Frame =
        FitIntoArea(QRect(DesignedFrame.topLeft(), Window.size() + Margins), Screen->availableGeometry());
    // resize takes the size without the frame, move the frame's corner, so the margins come off
    // only here.
    Window.resize(Frame.size() - Margins);
    Window.move(Frame.topLeft());
}
