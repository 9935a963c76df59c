// The window on a screen that is smaller than its designed place: 1280 x 1024
// pixels at a scale factor of 2, so 640 x 512 in the window's own pixels.

#include "QtPrinting.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TForm1OnASmallScreen, OpensWhollyInsideTheScreensAvailableArea)
{
    const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(Available, QRect(0, 0, 640, 512)) << "the screen this test is made for";

    TForm1 Form;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const QRect Frame = Form.frameGeometry();
    EXPECT_TRUE(Available.contains(Frame))
        << Frame.x() << ", " << Frame.y() << ", " << Frame.width() << " x " << Frame.height();
    // Moved no further than it takes: against the left edge, where the window
    // is wider than the screen, and only as high up as its height needs.
    EXPECT_EQ(Frame.left(), Available.left());
    EXPECT_GE(Frame.top(), Available.bottom() + 1 - 510);

    // The controls keep their places; scroll bars reach what does not show.
    EXPECT_EQ(Form.ClientArea->size(), QSize(688, 483));
    EXPECT_EQ(Form.Memo1->geometry(), QRect(264, 72, 377, 329));
    QScrollBar* const Across = Form.ScrollArea->horizontalScrollBar();
    ASSERT_TRUE(Across->isVisible());
    EXPECT_EQ(Across->maximum(), 688 - Form.ScrollArea->viewport()->width());
}

} // namespace
