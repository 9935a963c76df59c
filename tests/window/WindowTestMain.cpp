#include "UserSettings.h"

#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each test starts from a clean window state, whatever ran before it: no
// tooltip, popup, dialog or other window of an earlier test still showing,
// the pointer resting on no window, where it wakes no tooltip in the next
// one, and no event of an earlier test left to process.
class TCleanWindowState final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*Test*/) override
    {
        QToolTip::hideText();
        // Popups and modal dialogs first, in the order they would close.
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000))
            << "a tooltip of an earlier test still shows";
    }
};

} // namespace

// The window tests need an application object. Without a platform named in
// the environment (e.g. when the build lists the tests), or with the
// offscreen platform named, they run offscreen on the screen that
// WINDOW_TEST_SCREEN describes.
int main(int argc, char* argv[])
{
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    if (Platform.isEmpty() || Platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + WINDOW_TEST_SCREEN);
    QApplication Application(argc, argv);
    // As the tool does at start-up: no dialog reads or writes the user's settings.
    KeepNoUserSettings();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TCleanWindowState);
    return RUN_ALL_TESTS();
}
