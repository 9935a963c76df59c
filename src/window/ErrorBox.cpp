/*
 * Reports an exception in a modal box titled after the running executable.
 */
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString ApplicationTitle(const QString& ExecutablePath)
{
    QString Name = QFileInfo(ExecutablePath).fileName();
    const qsizetype Point = Name.indexOf(u'.');
    // LIST.v2.exe becomes LIST, then List; a name that starts with a point becomes empty.
    if (Point >= 0) Name.truncate(Point);
    if (Name.isEmpty()) return Name;
    return Name.left(1) + Name.mid(1).toLower();
}

void ShowErrorBox(QWidget* Parent, const std::exception& Error)
{
    QMessageBox Box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    QString::fromLocal8Bit(ErrorBoxText(ErrorMessage(Error))), QMessageBox::Ok, Parent);
    // Left to detect the format, Qt could render a message containing tags as rich text.
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    Box.exec();
}
