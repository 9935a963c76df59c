#include "GraphicalDisplay.h"
#include "LargeAllocations.h"
#include "Unit1.h"
#include "UserSettings.h"
#include "WriteSignals.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before any thread exists: a save that fails on a closed pipe or at the
    // file size limit shows its error, on whichever thread it writes.
    IgnoreWriteSignals();
    // Qt aborts with a generic message where it finds no display; say
    // plainly what is missing instead.
    if (!HasGraphicalDisplay(argc, argv)) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(NoDisplayMessage.size()), NoDisplayMessage.data());
        return 1;
    }
    MapLargeAllocations();
    QApplication Application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("padarray"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/padarray.png")));
    KeepNoUserSettings();
    // Closing the window ends the run; nothing is asked and nothing saved.
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
