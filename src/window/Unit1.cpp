#include "Unit1.h"

#include "ArrayParameters.h"
#include "ArrayPictureView.h"
#include "ErrorBoxText.h"
#include "FieldTips.h"
#include "Footprint.h"
#include "FootprintFormat.h"
#include "FootprintOptions.h"
#include "GuardedHandler.h"
#include "ListingAhead.h"
#include "ListingFile.h"
#include "ListingPane.h"
#include "ListingTextLines.h"
#include "NumberingOrder.h"
#include "PadLimit.h"
#include "PaneFollower.h"
#include "ParameterFields.h"
#include "PictureWorker.h"
#include "SafeReplace.h"
#include "TextFile.h"
#include "UnusedKeys.h"
#include "WindowPlacement.h"
#include "WriteBehind.h"

#include <QApplication>
#include <QComboBox>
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
#include <QSpinBox>
#include <QTabBar>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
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

// Where the window shows each parameter field, top to bottom as
// FieldsFromTop: the field and its label, one below the other, each label
// designed as wide as its text.
struct TFieldPlace {
    QLineEdit* TForm1::*Edit;
    const char* EditName;
    QLabel* TForm1::*Label;
    const char* LabelName;
    int LabelWidth;
};
const TFieldPlace FieldPlaces[] = {
    {&TForm1::Edit1, "Edit1", &TForm1::Label1, "Label1", 92},
    {&TForm1::Edit2, "Edit2", &TForm1::Label2, "Label2", 92},
    {&TForm1::Edit3, "Edit3", &TForm1::Label3, "Label3", 79},
    {&TForm1::Edit4, "Edit4", &TForm1::Label4, "Label4", 91},
    {&TForm1::Edit5, "Edit5", &TForm1::Label5, "Label5", 74},
    {&TForm1::Edit6, "Edit6", &TForm1::Label6, "Label6", 111},
    {&TForm1::Edit7, "Edit7", &TForm1::Label7, "Label7", 118},
    {&TForm1::Edit8, "Edit8", &TForm1::Label8, "Label8", 83},
    {&TForm1::Edit9, "Edit9", &TForm1::Label9, "Label9", 86},
};
static_assert(std::size(FieldPlaces) == ParameterCount);

// Tab reaches Save after this many fields.
constexpr std::size_t FieldsBeforeSave = 7;

constexpr int FirstFieldTop = 184;
constexpr int FieldPitch = 32;
// A label stands this much lower than its field.
constexpr int LabelDrop = 8;

// The band above the pane: the numbering's two fields, each with its label
// beside it as the parameter fields have, and the tabs, down to the pane.
constexpr int ChoiceTop = 16;
constexpr QRect NumberingPlace(264, ChoiceTop, 105, 21);
constexpr QRect FirstNumberPlace(448, ChoiceTop, 57, 21);
constexpr int LabelGap = 7;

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

// The chosen name as the file layer takes it: the system's 8-bit form of
// file names, which on Windows is UTF-8 (turned into UTF-16 at the calls).
std::string FileLayerName(const QString& Path)
{
#ifdef _WIN32
    return Path.toStdString();
#else
    return QFile::encodeName(Path).toStdString();
#endif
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

    // The controls are made in the order that Tab goes through them: the
    // fields from top to bottom, with Save among them.
    std::vector<QWidget*> TabOrder{Memo1};
    const auto MakeFields = [&](std::size_t First, std::size_t End) {
        for (std::size_t Index = First; Index < End; ++Index) {
            QLineEdit*& Edit = this->*FieldPlaces[Index].Edit;
            MakeEdit(Edit, FieldPlaces[Index].EditName, FieldsFromTop[Index]->DefaultText,
                     FirstFieldTop + static_cast<int>(Index) * FieldPitch);
            TabOrder.push_back(Edit);
        }
    };
    MakeButton(Button1, "Button1", "Create", 48, 144);
    TabOrder.push_back(Button1);
    MakeFields(0, FieldsBeforeSave);
    MakeButton(Button2, "Button2", "Save", 48, 88);
    TabOrder.push_back(Button2);
    MakeFields(FieldsBeforeSave, std::size(FieldPlaces));
    MakeButton(Button3, "Button3", "Clear", 424, 424);
    TabOrder.push_back(Button3);
    for (std::size_t Index = 1; Index < TabOrder.size(); ++Index)
        setTabOrder(TabOrder[Index - 1], TabOrder[Index]);

    for (std::size_t Index = 0; Index < std::size(FieldPlaces); ++Index) {
        const TFieldPlace& Place = FieldPlaces[Index];
        MakeLabel(this->*Place.Label, Place.LabelName, FieldsFromTop[Index]->Label,
                  FirstFieldTop + static_cast<int>(Index) * FieldPitch + LabelDrop, Place.LabelWidth,
                  this->*Place.Edit);
    }

    // The numbering, above the pane; nothing of it outlives the run.
    ComboBox1 = new QComboBox(ClientArea);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The orders by the names that the command takes.
    for (const TNumberingOrder Order : NumberingOrders) {
        const std::string_view Name = NumberingOrderName(Order);
        ComboBox1->addItem(QString::fromLatin1(Name.data(), static_cast<qsizetype>(Name.size())));
    }
    ComboBox1->setGeometry(NumberingPlace);
    SpinEdit1 = new QSpinBox(ClientArea);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, static_cast<int>(MostFirstNumber));
    SpinEdit1->setValue(static_cast<int>(TFootprintOptions().FirstNumber));
    SpinEdit1->setGeometry(FirstNumberPlace);
    const auto MakeChoiceLabel = [this](QLabel*& Label, const char* Name, const char* Text, QWidget* Field) {
        Label = new QLabel(QString::fromLatin1(Text), ClientArea);
        Label->setObjectName(QString::fromLatin1(Name));
        Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const QFontMetrics Metrics(Label->font());
        Label->setGeometry(Field->geometry().right() + 1 + LabelGap, Field->y() + LabelDrop,
                           Metrics.horizontalAdvance(Label->text()), std::max(13, Metrics.height()));
        Label->setBuddy(Field);
        // Named after its label for screen readers.
        Field->setAccessibleName(Label->text());
    };
    MakeChoiceLabel(Label10, "Label10", "Numbering", ComboBox1);
    MakeChoiceLabel(Label11, "Label11", "First number", SpinEdit1);

    // The tabs stand on the pane's top edge; the picture takes the pane's
    // place while its tab is chosen.
    TabControl1 = new QTabBar(ClientArea);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->addTab(QStringLiteral("Listing"));
    TabControl1->addTab(QStringLiteral("Picture"));
    TabControl1->setDrawBase(false);
    TabControl1->setExpanding(false);
    TabControl1->setAccessibleName(QStringLiteral("Show"));
    const QSize TabsSize = TabControl1->sizeHint();
    const QRect PanePlace = Memo1->geometry();
    TabControl1->setGeometry(PanePlace.left(), PanePlace.top() - TabsSize.height(), TabsSize.width(),
                             TabsSize.height());
    PaintBox1 = new TArrayPictureView(ClientArea);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(PanePlace);
    PaintBox1->hide();
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int Tab) {
        const bool Picture = Tab == 1;
        PaintBox1->setVisible(Picture);
        Memo1->setVisible(!Picture);
    });
    for (QWidget* const Choice :
         std::initializer_list<QWidget*>{ComboBox1, SpinEdit1, TabControl1, PaintBox1}) {
        setTabOrder(TabOrder.back(), Choice);
        TabOrder.push_back(Choice);
    }
    PictureFollower = new TPaneFollower(Memo1, PaintBox1, [this] { return FootprintOptions(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { PictureFollower->FollowNow(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { PictureFollower->FollowNow(); });

    // Each field's tooltip says what Create reads from it.
    for (std::size_t Index = 0; Index < std::size(FieldPlaces); ++Index)
        ShowReadingInToolTip(this->*FieldPlaces[Index].Edit, FieldsFromTop[Index]->Kind);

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
    KeepUnusedKeysFromTyping(Memo1);
    for (const TFieldPlace& Place : FieldPlaces) KeepUnusedKeysFromTyping(this->*Place.Edit);
}

TFootprintOptions TForm1::FootprintOptions() const
{
    TFootprintOptions Options;
    Options.Numbering = NumberingOrders[ComboBox1->currentIndex()];
    Options.FirstNumber = SpinEdit1->value();
    return Options;
}

TArrayParameterTexts TForm1::FieldTexts() const
{
    TArrayParameterTexts Texts;
    for (std::size_t Index = 0; Index < std::size(FieldPlaces); ++Index)
        Texts.*FieldsFromTop[Index]->Text = EightBit(this->*FieldPlaces[Index].Edit);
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
    PictureFollower->FollowNow();
}

void TForm1::Button3Click()
{
    Memo1->clear();
    PictureFollower->FollowNow();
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

    const std::string Path = FileLayerName(SavePath);
    if (FileExists(Path) && !ConfirmReplace()) return;
    SaveListingTo(Path);
}

void TForm1::SaveListingTo(const std::string& Path)
{
    if (const std::optional<TFootprintFormat> Format = FootprintFormatOf(Path)) {
        // The pane's lines as a footprint, made whole before the file is
        // touched: a listing that cannot be converted writes nothing, nor
        // one that a board house would not make unless the user says so.
        std::string Text;
        Memo1->ReadLines([&Text](std::string_view Piece) { Text += Piece; });
        const std::vector<std::string_view> Lines = ListingTextLines(Text);
        // Numbered as the choices above the pane say.
        const TFootprint Footprint(*Format, FootprintNameOf(Path), Lines, FootprintOptions());
        if (!Footprint.Warnings().empty() && !ConfirmFootprint(Footprint.Warnings())) return;
        SafeReplace(Path, [&Footprint](TByteSink& Sink) {
            Footprint.Write([&Sink](std::string_view Piece) { Sink.Write(Piece); });
        });
        return;
    }
    // Straight from the pane into the file, which is replaced safely as a whole.
    // The bytes are written on a thread of their own while the pane is read.
    SafeReplace(Path, [this](TByteSink& Sink) {
        WriteLinesBehind(Sink, [this](const TPaneLineReader::TOut& Take) { Memo1->ReadLines(Take); });
    });
}

bool TForm1::ConfirmFootprint(const std::vector<std::string>& Warnings)
{
    QString Text = QStringLiteral("A board house would not make this footprint as it stands:");
    for (const std::string& Warning : Warnings)
        Text += QStringLiteral("\n") + QString::fromLocal8Bit(ErrorBoxText(Warning));
    QMessageBox Box(QMessageBox::Warning, QStringLiteral("Confirm"), Text, QMessageBox::NoButton, this);
    Box.setTextFormat(Qt::PlainText);
    QPushButton* const Save = Box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* const Cancel = Box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    Box.setDefaultButton(Cancel);
    Box.setEscapeButton(Cancel);
    Box.exec();
    return Box.clickedButton() == Save;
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
