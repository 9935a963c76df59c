#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("padarray"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/padarray.png")));
    // Closing the window ends the run; nothing is asked and nothing saved.
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
