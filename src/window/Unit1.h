#pragma once

#include "ListingPane.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSize>
#include <QString>

#include <string>
#include <vector>

struct TArrayParameterTexts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabBar;
class QWidget;
class TArrayPictureView;
class TPaneFollower;
struct TFootprintOptions;

// The tool's one window: nine parameter fields with their labels, the
// listing pane and the Create, Save and Clear buttons. The controls sit at
// fixed places in a client area of fixed size, inside a scroll area so that
// a smaller window reaches them through scroll bars.
//
// In the band above the pane: the pad numbering of the footprints that Save
// writes (its order and first number), and the tabs Listing and Picture,
// which show in the pane's place the pane itself or the picture of the
// array that it holds.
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
    // of Save, after the dialog and the confirmation. A name ending in
    // .kicad_mod or .fp gets the footprint of the pane's listing instead,
    // numbered as FootprintOptions() says, or
    // nothing when the listing cannot be converted (EListingReadError), or
    // when the footprint is one that a board house would not make and the
    // user cancels.
    void SaveListingTo(const std::string& Path);

    QScrollArea* ScrollArea;
    QWidget* ClientArea;
    TListingPane* Memo1;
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
    QTabBar* TabControl1;
    TArrayPictureView* PaintBox1;
    QComboBox* ComboBox1;
    QSpinBox* SpinEdit1;
    QLabel* Label10;
    QLabel* Label11;
    TPaneFollower* PictureFollower;

    // The footprints' numbering chosen: its order and first number.
    TFootprintOptions FootprintOptions() const;

private:
    TArrayParameterTexts FieldTexts() const;
    // Asks whether an existing file may be replaced.
    bool ConfirmReplace();
    // Tells what would keep a board house from making a footprint, and asks
    // whether to save it all the same.
    bool ConfirmFootprint(const std::vector<std::string>& Warnings);

    // What the save dialog (SaveDialog1, made for each Save) preselects: the
    // last chosen path and file type, and the folder of the first dialog.
    QString SavePath;
    QString SaveFilter;
    QString InitialSaveFolder;
    // The dialog's own settings, as the last one left them.
    QByteArray SaveDialogState;
    QSize SaveDialogSize;
};
