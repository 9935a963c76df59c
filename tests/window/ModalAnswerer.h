#pragma once

#include "QtPrinting.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFileDialog;
class QLineEdit;
class QWidget;

// One answer to one modal window, given that window.
using TModalStep = std::function<void(QWidget*)>;

// Runs Action (a click that opens modal windows) and answers each modal
// window that comes up with the next step, in order. A modal window with no
// step left, a step that leaves its window open, or steps left unused when
// Action returns fail the test.
void AnswerModals(const std::vector<TModalStep>& Steps, const std::function<void()>& Action);

// What a message box showed.
struct TBoxSeen {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString DefaultButton;
    QString EscapeButton;
};

// Records the message box into Seen, then clicks the button with that text.
TModalStep PressInBox(TBoxSeen& Seen, const QString& ButtonText);
// Records the message box into Seen, then presses Escape in it.
TModalStep EscapeFromBox(TBoxSeen& Seen);

// In the save dialog: optionally picks the file type with the keyboard, types
// Name into the file name field (unless it is empty: then the name offered
// stays) and presses the Save button.
TModalStep SaveAs(const QString& Name, const QString& FileType = QString());

// What the save dialog showed when it opened.
struct TDialogSeen {
    QString TypedName;
    QStringList SelectedFiles;
    QString SelectedFilter;
    QStringList Filters;
};

// Records the save dialog's state into Seen, then optionally changes the
// file type and the typed name, and cancels.
TModalStep LookAndCancel(TDialogSeen& Seen, const QString& NameTypedBeforeCancel = QString(),
                         const QString& FileTypeBeforeCancel = QString());

// The save dialog's file name field.
QLineEdit* FileNameField(QFileDialog* Dialog);
