/*
 * Brings the application back to having no tooltip, popup, dialog or window showing, and leaves
 * the pointer at the primary screen's bottom right corner.
 */
#include "CleanWindowState.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

void CloseWhatEarlierTestsLeft()
{
    QToolTip::hideText();
    // Popups and modal dialogs first, the last opened first.
    for (int Round = 0; Round < 16; ++Round) {
        QWidget* Left = QApplication::activePopupWidget();
        if (Left == nullptr) Left = QApplication::activeModalWidget();
        if (Left == nullptr) break;
        Left->close();
    }
    // Every other window, the tooltip's among them, at once.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (Window->isVisible()) Window->close();
    }
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    // Deferred deletions are sent by name, since processEvents alone can leave them queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000))
        << "a tooltip of an earlier test still shows";
}
