#include "Unit1.h"

#include "ArrayParameters.h"
#include "DefaultFieldTexts.h"
#include "FieldTips.h"
#include "FootprintFormat.h"
#include "GuardedHandler.h"
#include "ListingAhead.h"
#include "ListingFile.h"
#include "ListingPane.h"
#include "ListingTextLines.h"
#include "PadLimit.h"
#include "TextFile.h"
#include "UnusedKeys.h"
#include "WindowPlacement.h"
#include "WriteBehind.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The layout was drawn at 96 dots per inch in this font.
constexpr auto DesignFontFamily = "MS Sans Serif";
constexpr int DesignFontPoints = 8;
constexpr int DesignFontPixels = 11;

constexpr int ClientWidth = 688;
constexpr int ClientHeight = 483;
constexpr int WindowLeft = 192;
constexpr int WindowTop = 114;
constexpr int WindowWidth = 696;
constexpr int WindowHeight = 510;

// Create generates the listing and puts it into the pane this much at a time,
// in a few buffers used again for each piece, so that neither the whole
// listing nor its whole text in the pane's form is ever held beside the
// pane's own.
constexpr std::size_t CreatePieceBytes = std::size_t{1} << 20;

// The save dialog's file types, each with the extension that a name typed
// without one gets: the listing's for "all files" too.
struct TSaveType {
    const char* Filter;
    const char* Suffix;
};
const TSaveType SaveTypes[] = {
    {"pcb files (*.pcb)", "pcb"},
    {"all files (*)", "pcb"},
    {"KiCad footprint (*.kicad_mod)", "kicad_mod"},
    {"gEDA footprint (*.fp)", "fp"},
};

QString SuffixOfFilter(const QString& Filter)
{
    for (const TSaveType& Type : SaveTypes) {
        if (Filter == QString::fromLatin1(Type.Filter)) return QString::fromLatin1(Type.Suffix);
    }
    return QString::fromLatin1(SaveTypes[0].Suffix);
}

// The design font where the machine has it, otherwise a sans-serif of the
// same pixel height.
QFont LayoutFont()
{
    if (QFontDatabase::families().contains(QString::fromLatin1(DesignFontFamily), Qt::CaseInsensitive))
        return QFont(QString::fromLatin1(DesignFontFamily), DesignFontPoints);
    QFont Font(QStringLiteral("Sans Serif"));
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(DesignFontPixels);
    return Font;
}

// The wait cursor for as long as it lives.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

std::string EightBit(const QLineEdit* Edit)
{
    return Edit->text().toLocal8Bit().toStdString();
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QMainWindow(Parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Rotated pad array generator for Protel Autotrax"));
    setFont(LayoutFont());

    ScrollArea = new QScrollArea(this);
    ScrollArea->setFrameShape(QFrame::NoFrame);
    ScrollArea->setFocusPolicy(Qt::NoFocus);
    ScrollArea->setBackgroundRole(QPalette::Window);
    ScrollArea->setWidgetResizable(false);
    ClientArea = new QWidget;
    ClientArea->setFixedSize(ClientWidth, ClientHeight);
    ClientArea->setBackgroundRole(QPalette::Window);
    ClientArea->setAutoFillBackground(true);

    auto MakeButton = [this](QPushButton*& Button, const char* Name, const char* Text, int Left, int Top) {
        Button = new QPushButton(QString::fromLatin1(Text), ClientArea);
        Button->setObjectName(QString::fromLatin1(Name));
        Button->setGeometry(Left, Top, 75, 25);
        // Enter and Escape press no button.
        Button->setAutoDefault(false);
        Button->setDefault(false);
    };
    auto MakeEdit = [this](QLineEdit*& Edit, const char* Name, const char* Text, int Top) {
        Edit = new QLineEdit(QString::fromLatin1(Text), ClientArea);
        Edit->setObjectName(QString::fromLatin1(Name));
        Edit->setGeometry(48, Top, 57, 21);
        // No length limit: Qt's default cuts text at 32767 characters unseen.
        Edit->setMaxLength(std::numeric_limits<int>::max());
    };
    // A label keeps its designed place; where the font draws its text wider
    // or taller than designed, the label grows so that no text is cut.
    auto MakeLabel = [this](QLabel*& Label, const char* Name, const char* Text, int Top, int Width,
                            QLineEdit* Field) {
        Label = new QLabel(QString::fromLatin1(Text), ClientArea);
        Label->setObjectName(QString::fromLatin1(Name));
        Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QFontMetrics Metrics(Label->font());
        Label->setGeometry(112, Top, std::max(Width, Metrics.horizontalAdvance(Label->text())),
                           std::max(13, Metrics.height()));
        Label->setBuddy(Field);
    };

    Memo1 = new TListingPane(QStringLiteral("Memo1"), ClientArea);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(264, 72, 377, 329);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    // The fields are named by their labels; the pane has no label.
    Memo1->setAccessibleName(QStringLiteral("Pad listing"));
    Memo1->setAccessibleDescription(
        QStringLiteral("The board listing that Create generates and Save writes; it can be edited"));

    MakeButton(Button1, "Button1", "Create", 48, 144);
    MakeEdit(Edit1, "Edit1", DefaultFieldTexts::XOffset, 184);
    MakeEdit(Edit2, "Edit2", DefaultFieldTexts::YOffset, 216);
    MakeEdit(Edit3, "Edit3", DefaultFieldTexts::Angle, 248);
    MakeEdit(Edit4, "Edit4", DefaultFieldTexts::Columns, 280);
    MakeEdit(Edit5, "Edit5", DefaultFieldTexts::Rows, 312);
    MakeEdit(Edit6, "Edit6", DefaultFieldTexts::PinSpacing, 344);
    MakeEdit(Edit7, "Edit7", DefaultFieldTexts::RowSpacing, 376);
    MakeButton(Button2, "Button2", "Save", 48, 88);
    MakeEdit(Edit8, "Edit8", DefaultFieldTexts::PadSize, 408);
    MakeEdit(Edit9, "Edit9", DefaultFieldTexts::HoleSize, 440);
    MakeButton(Button3, "Button3", "Clear", 424, 424);

    MakeLabel(Label1, "Label1", "X Offset in 1/1000s", 192, 92, Edit1);
    MakeLabel(Label2, "Label2", "Y Offset in 1/1000s", 224, 92, Edit2);
    MakeLabel(Label3, "Label3", "Angle in degrees", 256, 79, Edit3);
    MakeLabel(Label4, "Label4", "Number of columns", 288, 91, Edit4);
    MakeLabel(Label5, "Label5", "Number of rows", 320, 74, Edit5);
    MakeLabel(Label6, "Label6", "Pin Spacing in 1/1000s", 352, 111, Edit6);
    MakeLabel(Label7, "Label7", "Row Spacing in 1/1000s", 384, 118, Edit7);
    MakeLabel(Label8, "Label8", "Pad size 1/1000s", 416, 83, Edit8);
    MakeLabel(Label9, "Label9", "Hole size 1/1000s", 448, 86, Edit9);

    QWidget* const TabOrder[] = {Memo1, Button1, Edit1,   Edit2, Edit3, Edit4,  Edit5,
                                 Edit6, Edit7,   Button2, Edit8, Edit9, Button3};
    for (std::size_t Index = 1; Index < std::size(TabOrder); ++Index)
        setTabOrder(TabOrder[Index - 1], TabOrder[Index]);

    // Each field's tooltip says what Create reads from it.
    const std::pair<QLineEdit*, TFieldKind> Readings[] = {
        {Edit1, TFieldKind::Thousandths},
        {Edit2, TFieldKind::Thousandths},
        {Edit3, TFieldKind::Degrees},
        {Edit4, TFieldKind::Count},
        {Edit5, TFieldKind::Count},
        {Edit6, TFieldKind::Thousandths},
        {Edit7, TFieldKind::Thousandths},
        {Edit8, TFieldKind::WholeThousandths},
        {Edit9, TFieldKind::WholeThousandths},
    };
    for (const auto& [Field, Kind] : Readings) ShowReadingInToolTip(Field, Kind);

    ScrollArea->setWidget(ClientArea);
    setCentralWidget(ScrollArea);
    resize(ClientWidth, ClientHeight);
    PlaceWindow(*this, QRect(WindowLeft, WindowTop, WindowWidth, WindowHeight));
    Memo1->setFocus();

    // The first save dialog offers the first file type, in the folder where
    // a new file dialog opens: the working folder.
    SaveFilter = QString::fromLatin1(SaveTypes[0].Filter);
    InitialSaveFolder = QDir::currentPath();

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm1::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm1::Button3Click));

    // Ctrl+S saves as the Save button does. Other keys with Ctrl or Alt that
    // the window does not use type nothing.
    auto* const SaveKey = new QShortcut(QKeySequence::Save, this);
    connect(SaveKey, &QShortcut::activated, this, Guarded(this, &TForm1::Button2Click));
    for (QWidget* const Editor : std::initializer_list<QWidget*>{Memo1, Edit1, Edit2, Edit3, Edit4, Edit5,
                                                                 Edit6, Edit7, Edit8, Edit9})
        KeepUnusedKeysFromTyping(Editor);
}

TArrayParameterTexts TForm1::FieldTexts() const
{
    TArrayParameterTexts Texts;
    Texts.XOffset = EightBit(Edit1);
    Texts.YOffset = EightBit(Edit2);
    Texts.Angle = EightBit(Edit3);
    Texts.Columns = EightBit(Edit4);
    Texts.Rows = EightBit(Edit5);
    Texts.PinSpacing = EightBit(Edit6);
    Texts.RowSpacing = EightBit(Edit7);
    Texts.PadSize = EightBit(Edit8);
    Texts.HoleSize = EightBit(Edit9);
    return Texts;
}

void TForm1::Button1Click()
{
    const TBusyCursor Busy;
    const TArrayParameters Parameters = ReadArrayParameters(FieldTexts());
    CheckPadCount(Parameters);
    Memo1->clear();
    // The pane shows each piece while the next is generated; on an error,
    // the lines generated before it stay in the pane.
    TListingPane::TListingFill Fill(*Memo1);
    GenerateListingAhead(Parameters, CreatePieceBytes,
                         [&Fill](std::string_view Lines) { Fill.Append(Lines); });
}

void TForm1::Button3Click()
{
    Memo1->clear();
}

void TForm1::Button2Click()
{
    // A dialog of its own for each Save, opened with what the last accepted
    // save chose, so that a cancelled one leaves no trace.
    QFileDialog SaveDialog1(this);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same on every desktop. Replacing a file is asked
    // by Save itself, after the dialog has closed.
    SaveDialog1.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    QStringList Filters;
    for (const TSaveType& Type : SaveTypes) Filters.append(QString::fromLatin1(Type.Filter));
    SaveDialog1.setNameFilters(Filters);
    SaveDialog1.setSizeGripEnabled(true);
    if (!SaveDialogState.isEmpty()) SaveDialog1.restoreState(SaveDialogState);
    if (SaveDialogSize.isValid()) SaveDialog1.resize(SaveDialogSize);
    // A name typed without an extension gets the chosen type's.
    connect(&SaveDialog1, &QFileDialog::filterSelected, &SaveDialog1,
            [&SaveDialog1](const QString& Filter) { SaveDialog1.setDefaultSuffix(SuffixOfFilter(Filter)); });
    SaveDialog1.selectNameFilter(SaveFilter);
    SaveDialog1.setDefaultSuffix(SuffixOfFilter(SaveDialog1.selectedNameFilter()));
    if (SavePath.isEmpty())
        SaveDialog1.setDirectory(InitialSaveFolder);
    else
        SaveDialog1.selectFile(SavePath);
    const int Result = SaveDialog1.exec();
    // The dialog's own settings (view, columns, places, size) carry over
    // to the next one, as in one dialog kept for the whole run.
    SaveDialogState = SaveDialog1.saveState();
    SaveDialogSize = SaveDialog1.size();
    if (Result != QDialog::Accepted) return;
    const QStringList Files = SaveDialog1.selectedFiles();
    if (Files.isEmpty()) return;
    SavePath = Files.first();
    SaveFilter = SaveDialog1.selectedNameFilter();

    const std::string Path = QFile::encodeName(SavePath).toStdString();
    if (ListingFileExists(Path) && !ConfirmReplace()) return;
    SaveListingTo(Path);
}

void TForm1::SaveListingTo(const std::string& Path)
{
    if (const std::optional<TFootprintFormat> Format = FootprintFormatOf(Path)) {
        // The pane's lines as a footprint, made whole before the file is
        // touched: a listing that cannot be converted writes nothing.
        std::string Text;
        Memo1->ReadLines([&Text](std::string_view Piece) { Text += Piece; });
        const std::vector<std::string_view> Lines = ListingTextLines(Text);
        WriteTextFile(Path, FootprintText(*Format, FootprintNameOf(Path), Lines));
        return;
    }
    // Straight from the pane into the file, which is replaced safely as a whole.
    // The bytes are written on a thread of their own while the pane is read.
    SafeReplace(Path, [this](TByteSink& Sink) {
        WriteLinesBehind(Sink, [this](const TPaneLineReader::TOut& Take) { Memo1->ReadLines(Take); });
    });
}

bool TForm1::ConfirmReplace()
{
    QMessageBox Box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("File exists, Replace?"),
                    QMessageBox::NoButton, this);
    Box.setTextFormat(Qt::PlainText);
    QPushButton* const Yes = Box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* const No = Box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    Box.setDefaultButton(Yes);
    Box.setEscapeButton(No);
    Box.exec();
    return Box.clickedButton() == Yes;
}
