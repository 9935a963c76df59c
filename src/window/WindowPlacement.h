#pragma once

#include <QRect>

class QWidget;

// Where a window frame goes whose designed place is Designed, on a screen
// whose available area (the screen without its panels and docks) is
// Available: at Designed where it fits; otherwise moved just as far as it
// takes to fit. A frame wider or taller than Available is cut to Available's
// width or height and put at its left or top edge.
QRect FitIntoArea(const QRect& Designed, const QRect& Available);

// Gives Window the frame DesignedFrame, fitted into the available area of
// the screen at DesignedFrame's top left corner. Call it before the window
// is shown, after giving it its designed size: until the window system has
// framed the window, the design's frame margins (DesignedFrame's size less
// the window's) stand in for the real ones.
void PlaceWindow(QWidget& Window, const QRect& DesignedFrame);
