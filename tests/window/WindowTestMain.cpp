#include <QApplication>

#include <gtest/gtest.h>

// The window tests need an application object. Without a platform named in
// the environment (e.g. when the build lists the tests) they run offscreen.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
