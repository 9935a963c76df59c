#include "CleanWindowState.h"
#include "UserSettings.h"
#include "WriteSignals.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Before each test, whatever ran before it.
class TCleanWindowState final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*Test*/) override { CloseWhatEarlierTestsLeft(); }
};

} // namespace

// The window tests need an application object. Without a platform named in
// the environment (e.g. when the build lists the tests), or with the
// offscreen platform named, they run offscreen on the screen that
// WINDOW_TEST_SCREEN describes.
int main(int argc, char* argv[])
{
    // As the tool does at start-up, before any thread exists.
    IgnoreWriteSignals();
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
