// What a test leaves showing is gone before the next one starts.

#include "CleanWindowState.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool AnyWindowShows()
{
    for (const QWidget* Window : QApplication::topLevelWidgets()) {
        if (Window->isVisible()) return true;
    }
    return false;
}

TEST(CleanWindowStateTest, ClosesTooltipsPopupsDialogsAndWindowsAndMovesThePointerOff)
{
    // A window with the pointer on it and its tooltip up, a popup menu over
    // it, a dialog and a modal dialog: what a test may end with.
    QWidget Window;
    Window.setGeometry(100, 100, 400, 300);
    Window.setToolTip(QStringLiteral("the window's tooltip"));
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QTest::mouseMove(&Window);
    QDialog Dialog(&Window);
    Dialog.show();
    QDialog Modal(&Window);
    Modal.setModal(true);
    Modal.show();
    QMenu Menu;
    Menu.addAction(QStringLiteral("an item"));
    Menu.popup(Window.mapToGlobal(QPoint(20, 20)));
    QApplication::processEvents();
    QToolTip::showText(Menu.mapToGlobal(QPoint(5, 5)), QStringLiteral("a tooltip"), &Menu);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);

    CloseWhatEarlierTestsLeft();
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AnyWindowShows());
    EXPECT_FALSE(Window.geometry().contains(QCursor::pos()));
}

} // namespace
