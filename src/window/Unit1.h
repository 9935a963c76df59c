#pragma once

#include "PadListing.h"

#include <QMainWindow>
#include <QString>

#include <string>

struct TArrayParameterTexts;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// The tool's one window: nine parameter fields with their labels, the
// listing pane and the Create, Save and Clear buttons. The controls sit at
// fixed places in a client area of fixed size, inside a scroll area so that
// a smaller window reaches them through scroll bars.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(QWidget* Parent = nullptr);

    // Create: reads the fields, then replaces the pane by the listing.
    void Button1Click();
    // Save: writes the pane's lines to a file that the user chooses.
    void Button2Click();
    // Clear: empties the pane.
    void Button3Click();

    // Writes the pane's lines to Path, replacing what is there: the last step
    // of Save, after the dialog and the confirmation.
    void SaveListingTo(const std::string& Path);

    QScrollArea* ScrollArea;
    QWidget* ClientArea;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QFileDialog* SaveDialog1;

private:
    TArrayParameterTexts FieldTexts() const;
    // The pane's whole text becomes the listing's lines, in one operation.
    void ShowListing(const TPadListing& Listing);
    // The pane's lines in their 8-bit form.
    TPadListing PaneLines() const;
    // Asks whether an existing file may be replaced.
    bool ConfirmReplace();

    // What the save dialog preselects: the last chosen path and file type.
    QString SavePath;
    QString SaveFilter;
    QString InitialSaveFolder;
};
