#include "ErrorBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <new>

QString ApplicationTitle(const QString& ExecutablePath)
{
    QString Name = QFileInfo(ExecutablePath).fileName();
    const qsizetype Point = Name.indexOf(u'.');
    if (Point >= 0)
        Name.truncate(Point);
    if (Name.isEmpty())
        return Name;
    return Name.left(1) + Name.mid(1).toLower();
}

std::string ErrorMessage(const std::exception& Error)
{
    // The standard library's own text for it reads "std::bad_alloc".
    if (dynamic_cast<const std::bad_alloc*>(&Error) != nullptr)
        return "Out of memory";
    return Error.what();
}

std::string ErrorBoxText(std::string_view Message)
{
    std::string Text(Message);
    // Compared as unsigned bytes: a character above 127 counts as higher.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    return Text;
}

void ShowErrorBox(QWidget* Parent, const std::exception& Error)
{
    QMessageBox Box(QMessageBox::Critical,
                    ApplicationTitle(QCoreApplication::applicationFilePath()),
                    QString::fromLocal8Bit(ErrorBoxText(ErrorMessage(Error))),
                    QMessageBox::Ok, Parent);
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    Box.exec();
}
