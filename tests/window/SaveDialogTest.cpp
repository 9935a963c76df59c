#include "ErrorBoxText.h"
#include "FileTestSupport.h"
#include "Footprint.h"
#include "FormFixture.h"
#include "ListingReader.h"
#include "ModalAnswerer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// These strings must match the dialog's filters to the letter: they select a type in the dialog,
// are compared with the filters it lists, and tell LibraryFootprint which format to write.
const QString PcbFiles = QStringLiteral("pcb files (*.pcb)");
const QString AllFiles = QStringLiteral("all files (*)");
const QString KicadFiles = QStringLiteral("KiCad footprint (*.kicad_mod)");
const QString GedaFiles = QStringLiteral("gEDA footprint (*.fp)");

// What the library makes of a pane's text with the default numbering (or
// the one given) and origin, or the reader's error.
struct TLibraryFootprint {
    std::string Text;
    std::string Error;
};

TLibraryFootprint LibraryFootprint(const QString& Type, const std::string& Name, const QString& Pane,
                                   const TFootprintOptions& Options = {})
{
    const std::string Text = Pane.toStdString();
    std::vector<std::string_view> Lines;
    for (std::string_view Rest = Text; !Rest.empty();) {
        const std::size_t Break = Rest.find('\n');
        Lines.push_back(Rest.substr(0, Break));
        if (Break == std::string_view::npos) break;
        Rest.remove_prefix(Break + 1);
    }
    try {
        const TFootprint Footprint(Type == GedaFiles ? TFootprintFormat::Geda : TFootprintFormat::Kicad, Name,
                                   Lines, Options);
        return {Footprint.Text(), ""};
    } catch (const EListingReadError& Error) {
        return {"", Error.what()};
    }
}

// The window and a fresh folder for the files it saves.
class TForm1Save : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test saves into a
        // folder that could not be made.
        ASSERT_TRUE(Folder.isValid());
    }

    // Only joins the names. Neither the file nor a folder in Name is created, which the test with
    // a missing folder relies on.
    QString PathOf(const QString& Name) const { return Folder.filePath(Name); }

    // Returns a value, so it can't use a fatal ASSERT; a missing file is recorded as a failure
    // with its path and the test goes on. Tests that need to stop there check for the file
    // themselves.
    static std::string Bytes(const QString& Path)
    {
        EXPECT_TRUE(QFile::exists(Path)) << Path.toStdString();
        return ReadFile(QFile::encodeName(Path).toStdString());
    }

    static void Put(const QString& Path, const std::string& Content)
    {
        // Binary mode keeps "\n" a single byte on every platform, so the content can be compared
        // byte for byte later. A file already there is emptied first.
        std::ofstream File(QFile::encodeName(Path).toStdString(), std::ios::binary);
        File << Content;
    }

    // Presses Save and answers the dialog with Name, and nothing else.
    void SaveAsOnly(const QString& Name, const QString& FileType = QString())
    {
        // One answer is enough only while Name is new and the save succeeds. Where a confirmation
        // or an error box follows, the test lists the further answers itself.
        AnswerModals({SaveAs(Name, FileType)}, [&] { Click(Form.Button2); });
    }

    // GoogleTest builds a new fixture for each test, so names can be reused between tests; the
    // folder is removed with the fixture.
    QTemporaryDir Folder;
};

TEST_F(TForm1Save, WritesMemo1RightAfterStartUpAddingTheDefaultSuffix)
{
    SaveAsOnly(PathOf(QStringLiteral("start")));
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("start.pcb"))), "Memo1\r\n");
    // The suffix must replace the typed name on disk, not lead to a second file beside it.
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("start"))));
    EXPECT_EQ(Pane(), QStringLiteral("Memo1"));
}

TEST_F(TForm1Save, WritesTheDefaultListingLineByLineWithCarriageReturnAndLineFeed)
{
    Click(Form.Button1);
    SaveAsOnly(PathOf(QStringLiteral("pads")));
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("pads.pcb"))),
              "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n");
}

TEST_F(TForm1Save, WritesHandEditedTextAsThePaneShowsIt)
{
    struct TCase {
        const char* Pane;
        const char* File;
    };
    // Each line gets its own CR and LF, the last one too even if the pane has no break after it,
    // while a final break starts no further line. So "\n" is one empty line and gives "\r\n", and
    // an empty pane gives no bytes.
    const TCase Cases[] = {
        {"", ""},
        {"\n", "\r\n"},
        {"FP\n\n0 0\n", "FP\r\n\r\n0 0\r\n"},
        {"  spaced  \n\nlast", "  spaced  \r\n\r\nlast\r\n"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9\r\n"},
    };
    int Index = 0;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Pane);
        Form.Memo1->setPlainText(QString::fromUtf8(Case.Pane));
        // A new number in each round, from edited1.pcb on, keeps the question about an existing
        // file from opening, for which SaveAsOnly has no answer.
        const QString Name = PathOf(QStringLiteral("edited%1.pcb").arg(++Index));
        SaveAsOnly(Name);
        EXPECT_EQ(Bytes(Name), Case.File);
    }
}

TEST_F(TForm1Save, WritesEveryCharacterInTheSystemsEightBitForm)
{
    struct TCase {
        QString Pane;
        std::string File;
    };
    // The expected bytes are UTF-8, so the test needs a system whose eight-bit encoding is that.
    // The literals are split before "b" and "c" because both are hex digits and would otherwise be
    // read as part of the escape in front of them.
    const TCase Cases[] = {
        // A no-break space stays one; a lone surrogate becomes the
        // replacement character where it stands.
        {QStringLiteral("a\u00A0b") + QChar(0xD800) + QStringLiteral("c \u00E9 ") +
             QString::fromUtf8("\xF0\x9F\x98\x80"),
         "a\xC2\xA0"
         "b\xEF\xBF\xBD"
         "c \xC3\xA9 \xF0\x9F\x98\x80\r\n"},
        // Line and paragraph separators end lines, as line breaks do.
        {QStringLiteral("a\u2028b\u2029\u00E9\u2028"), "a\r\nb\r\n\xC3\xA9\r\n"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.File);
        Form.Memo1->setPlainText(Case.Pane);
        const QString Name = PathOf(QStringLiteral("characters.pcb"));
        // Calls the writer directly, without a dialog, so every round can overwrite the same file
        // with no question asked.
        Form.SaveListingTo(QFile::encodeName(Name).toStdString());
        EXPECT_EQ(Bytes(Name), Case.File);
    }
}

TEST_F(TForm1Save, ClearThenSaveWritesAnEmptyFile)
{
    Click(Form.Button3);
    SaveAsOnly(PathOf(QStringLiteral("empty.pcb")));
    // Tells an empty file from no file: saving a cleared pane must still create one.
    ASSERT_TRUE(QFile::exists(PathOf(QStringLiteral("empty.pcb"))));
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("empty.pcb"))), "");
}

TEST_F(TForm1Save, AsksBeforeReplacingAFileAndOnlyYesReplacesIt)
{
    struct TCase {
        const char* Answer; // nullptr: Escape
        bool Replaced;
    };
    const TCase Cases[] = {{"&Yes", true}, {"&No", false}, {nullptr, false}};
    // Has bare line feeds, unlike anything the window writes, so even a rewrite of the same lines
    // would show in the bytes.
    const std::string Old = "old content\nwithout CR\n";
    Click(Form.Button1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Answer ? Case.Answer : "Escape");
        const QString Name = PathOf(QStringLiteral("existing.pcb"));
        // Has to come before the click, since the question opens only for an existing file. It
        // also puts the old content back after the round answered with Yes.
        Put(Name, Old);
        TBoxSeen Box;
        AnswerModals({SaveAs(Name),
                      Case.Answer ? PressInBox(Box, QString::fromLatin1(Case.Answer)) : EscapeFromBox(Box)},
                     [&] { Click(Form.Button2); });
        EXPECT_EQ(Box.Title, QStringLiteral("Confirm"));
        EXPECT_EQ(Box.Text, QStringLiteral("File exists, Replace?"));
        EXPECT_EQ(Box.Icon, QMessageBox::Question);
        // The order of the buttons counts in this comparison. Yes is the default and No is what
        // Escape chooses, so Escape must leave the file alone just as No does.
        EXPECT_EQ(Box.Buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
        EXPECT_EQ(Box.DefaultButton, QStringLiteral("&Yes"));
        EXPECT_EQ(Box.EscapeButton, QStringLiteral("&No"));
        EXPECT_EQ(Bytes(Name),
                  Case.Replaced ? "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n" : Old);
    }
}

TEST_F(TForm1Save, AFolderThatDoesNotExistShowsInvalidFilename)
{
    const QString Name = PathOf(QStringLiteral("missing/pads.pcb"));
    TBoxSeen Box;
    AnswerModals({SaveAs(Name), PressInBox(Box, QStringLiteral("OK"))}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Box.Title, TestTitle());
    EXPECT_EQ(Box.Text, QStringLiteral("Invalid filename."));
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    // The save must report the missing folder and not create it.
    EXPECT_FALSE(QDir(PathOf(QStringLiteral("missing"))).exists());
    EXPECT_EQ(Pane(), QStringLiteral("Memo1"));
}

TEST_F(TForm1Save, TheDialogFirstOffersPcbFilesAndNoNameAndACancelLeavesNoTrace)
{
    TDialogSeen First;
    // Types a name and picks another type before cancelling, so that the second dialog would show
    // them if a cancel were remembered.
    AnswerModals({LookAndCancel(First, PathOf(QStringLiteral("cancelled")), AllFiles)},
                 [&] { Click(Form.Button2); });
    EXPECT_EQ(First.Filters, (QStringList{PcbFiles, AllFiles, KicadFiles, GedaFiles}));
    EXPECT_EQ(First.SelectedFilter, PcbFiles);
    EXPECT_EQ(First.TypedName, QString());

    TDialogSeen Second;
    AnswerModals({LookAndCancel(Second)}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Second.SelectedFilter, PcbFiles);
    EXPECT_EQ(Second.TypedName, QString());
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

TEST_F(TForm1Save, TheDialogOffersTheLastSavedPathAndTypeUntilTheNextSave)
{
    // The name has an extension of its own, so it's saved as typed and the offer can be compared
    // with this very path.
    const QString Notes = PathOf(QStringLiteral("notes.txt"));
    SaveAsOnly(Notes, AllFiles);
    EXPECT_EQ(Bytes(Notes), "Memo1\r\n");

    // A cancelled dialog with another name and type typed into it ...
    TDialogSeen Second;
    AnswerModals({LookAndCancel(Second, PathOf(QStringLiteral("other")), PcbFiles)},
                 [&] { Click(Form.Button2); });
    EXPECT_EQ(Second.SelectedFiles, QStringList{Notes});
    EXPECT_EQ(Second.SelectedFilter, AllFiles);

    // ... changes neither; accepting the offer asks about the existing file.
    TDialogSeen Third;
    TBoxSeen Box;
    AnswerModals({LookAndCancel(Third)}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Third.SelectedFiles, QStringList{Notes});
    EXPECT_EQ(Third.SelectedFilter, AllFiles);
    EXPECT_EQ(Third.TypedName, QStringLiteral("notes.txt"));

    Form.Memo1->setPlainText(QStringLiteral("second"));
    // No name is typed here, so the new bytes in notes.txt show that the offered path was the one
    // accepted.
    AnswerModals({SaveAs(QString()), PressInBox(Box, QStringLiteral("&Yes"))}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Box.Title, QStringLiteral("Confirm"));
    EXPECT_EQ(Bytes(Notes), "second\r\n");
}

TEST_F(TForm1Save, TheDialogKeepsItsViewAndSizeFromOneSaveToTheNext)
{
    // What the user set in a dialog that was cancelled, apart from the name
    // and type, is there in the next one, as in one dialog kept for the run.
    const QSize Larger(900, 700);
    QFileDialog::ViewMode Chosen = QFileDialog::List;
    const auto ChangeAndCancel = [&](QWidget* Modal) {
        auto* const Dialog = qobject_cast<QFileDialog*>(Modal);
        ASSERT_NE(Dialog, nullptr);
        // Picks whichever view isn't current, so the change is real whatever view the dialog
        // starts with.
        Chosen = Dialog->viewMode() == QFileDialog::Detail ? QFileDialog::List : QFileDialog::Detail;
        Dialog->setViewMode(Chosen);
        Dialog->resize(Larger);
        Dialog->reject();
    };
    QFileDialog::ViewMode Mode = QFileDialog::Detail;
    // Starts out invalid, so the size check fails if the second dialog was never looked at.
    QSize Size;
    const auto LookAndCancelHere = [&](QWidget* Modal) {
        auto* const Dialog = qobject_cast<QFileDialog*>(Modal);
        ASSERT_NE(Dialog, nullptr);
        Mode = Dialog->viewMode();
        Size = Dialog->size();
        Dialog->reject();
    };
    AnswerModals({ChangeAndCancel}, [&] { Click(Form.Button2); });
    AnswerModals({LookAndCancelHere}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Mode, Chosen);
    EXPECT_EQ(Size, Larger);
}

TEST_F(TForm1Save, LeavesNothingForTheNextRun)
{
    // Qt's file dialog writes what it remembers into the user's Qt settings
    // file when it is destroyed, and reads it back in the next run.
    const QString SettingsFile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/QtProject.conf");
    const bool Existed = QFile::exists(SettingsFile);
    // Read only if the file exists, because Bytes reports a missing file as a failure.
    const std::string Before = Existed ? Bytes(SettingsFile) : std::string();
    {
        // A window of its own in an inner block: it is destroyed at the closing brace, so the
        // checks below see what its destruction leaves behind. The fixture's window would still be
        // alive at that point.
        TForm1 Other;
        Other.show();
        AnswerModals({SaveAs(PathOf(QStringLiteral("other")))}, [&] { Click(Other.Button2); });
    }
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("other.pcb"))), "Memo1\r\n");
    // Both directions count: a settings file that wasn't there must not appear, and one that was
    // must remain, with the same bytes.
    ASSERT_EQ(QFile::exists(SettingsFile), Existed) << SettingsFile.toStdString();
    if (Existed) {
        EXPECT_EQ(Bytes(SettingsFile), Before);
    }
}

// Written uses the filter strings as marks. PcbFiles stands for the listing, even where the type
// chosen in the dialog was another one.
struct TTypeCase {
    QString Type;    // the file type chosen in the dialog
    QString Typed;   // the name typed
    QString Saved;   // the file that gets it
    QString Written; // what it gets: the file type of its footprint, or the listing
};

TEST_F(TForm1Save, TheNamesExtensionChoosesTheFootprintOrTheListingAndANameWithoutOneGetsTheTypes)
{
    const QString Edited =
        QStringLiteral("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nFP\n50.5 -86.25 62 62 1 42 1 13\n"
                       "0\nENDPCB");
    const std::string Listing =
        "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nFP\r\n50.5 -86.25 62 62 1 42 1 13\r\n"
        "0\r\nENDPCB\r\n";
    // Any extension overrides the chosen type, and one that belongs to neither footprint format
    // means the listing. "DIP.8" counts as having the extension "8", so it gets no suffix and
    // holds the listing although the KiCad type was chosen.
    const TTypeCase Cases[] = {
        {KicadFiles, QStringLiteral("a"), QStringLiteral("a.kicad_mod"), KicadFiles},
        {GedaFiles, QStringLiteral("b"), QStringLiteral("b.fp"), GedaFiles},
        {PcbFiles, QStringLiteral("c"), QStringLiteral("c.pcb"), PcbFiles},
        {AllFiles, QStringLiteral("d"), QStringLiteral("d.pcb"), PcbFiles},
        // A name with an extension keeps it, and the extension decides.
        {PcbFiles, QStringLiteral("e.fp"), QStringLiteral("e.fp"), GedaFiles},
        {AllFiles, QStringLiteral("f.kicad_mod"), QStringLiteral("f.kicad_mod"), KicadFiles},
        {KicadFiles, QStringLiteral("g.pcb"), QStringLiteral("g.pcb"), PcbFiles},
        {GedaFiles, QStringLiteral("h.txt"), QStringLiteral("h.txt"), PcbFiles},
        {KicadFiles, QStringLiteral("DIP.8"), QStringLiteral("DIP.8"), PcbFiles},
    };
    Form.Memo1->setPlainText(Edited);
    for (const TTypeCase& Case : Cases) {
        SCOPED_TRACE(Case.Type.toStdString() + " " + Case.Typed.toStdString());
        SaveAsOnly(PathOf(Case.Typed), Case.Type);
        ASSERT_TRUE(QFile::exists(PathOf(Case.Saved)));
        if (Case.Written == PcbFiles) {
            EXPECT_EQ(Bytes(PathOf(Case.Saved)), Listing);
        } else {
            // The footprint is named after the file without folder and last extension:
            // "f.kicad_mod" gives "f".
            const std::string Name = QFileInfo(Case.Saved).completeBaseName().toStdString();
            const TLibraryFootprint Expected = LibraryFootprint(Case.Written, Name, Edited);
            // After a reader error the expected text would be empty and the comparison below would
            // mean nothing.
            ASSERT_EQ(Expected.Error, "");
            EXPECT_EQ(Bytes(PathOf(Case.Saved)), Expected.Text);
        }
        // Matters for names typed without an extension: "a" must become a.kicad_mod only. For the
        // others typed and saved name are the same, and the file has to exist.
        EXPECT_FALSE(QFile::exists(PathOf(Case.Typed)) && Case.Typed != Case.Saved);
    }
    EXPECT_EQ(Pane(), Edited);
}

TEST_F(TForm1Save, CreatedListingsSaveAsTheFootprintOfTheirPads)
{
    // These calls have to stay ahead of the loop, whose variable Type hides the helper of that
    // name.
    Type(Form.Edit3, QStringLiteral("30"));
    Type(Form.Edit4, QStringLiteral("4"));
    Type(Form.Edit5, QStringLiteral("2"));
    Type(Form.Edit1, QStringLiteral("0.5"));
    Click(Form.Button1);
    for (const QString& Type : {KicadFiles, GedaFiles}) {
        SCOPED_TRACE(Type.toStdString());
        // The same bare name serves both rounds: the type adds a different extension each time, so
        // no file exists yet and no question opens.
        SaveAsOnly(PathOf(QStringLiteral("ring")), Type);
        const QString Saved =
            PathOf(Type == KicadFiles ? QStringLiteral("ring.kicad_mod") : QStringLiteral("ring.fp"));
        // Works from the text now in the pane, so the test checks that file and pane agree without
        // fixing the pads' numbers.
        const TLibraryFootprint Expected = LibraryFootprint(Type, "ring", Pane());
        ASSERT_EQ(Expected.Error, "");
        EXPECT_EQ(Bytes(Saved), Expected.Text);
    }
}

TEST_F(TForm1Save, FootprintsAreNumberedAsTheWindowsNumberingSays)
{
    // A DIP-16: around the part from 5, as the choices above the pane say.
    Type(Form.Edit3, QStringLiteral("45"));
    Type(Form.Edit4, QStringLiteral("8"));
    Type(Form.Edit5, QStringLiteral("2"));
    Type(Form.Edit7, QStringLiteral("300"));
    Click(Form.Button1);
    Form.ComboBox1->setCurrentText(QStringLiteral("around"));
    Form.SpinEdit1->setValue(5);
    for (const QString& Type : {KicadFiles, GedaFiles}) {
        SCOPED_TRACE(Type.toStdString());
        SaveAsOnly(PathOf(QStringLiteral("dip")), Type);
        const QString Saved =
            PathOf(Type == KicadFiles ? QStringLiteral("dip.kicad_mod") : QStringLiteral("dip.fp"));
        TFootprintOptions Around;
        Around.Numbering = TNumberingOrder::Around;
        Around.FirstNumber = 5;
        const TLibraryFootprint Expected = LibraryFootprint(Type, "dip", Pane(), Around);
        ASSERT_EQ(Expected.Error, "");
        EXPECT_EQ(Bytes(Saved), Expected.Text);
        EXPECT_NE(Bytes(Saved), LibraryFootprint(Type, "dip", Pane()).Text);
    }
}

TEST_F(TForm1Save, AFootprintThatABoardHouseWouldNotMakeIsSavedOnlyWhenTheUserSaysSo)
{
    // 1.27 thousandths where 1.27 mm was meant: the pads overlap.
    Type(Form.Edit4, QStringLiteral("2"));
    Type(Form.Edit6, QStringLiteral("1.27"));
    Click(Form.Button1);
    const QString Told =
        QStringLiteral("A board house would not make this footprint as it stands:\n"
                       "the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 1.5494 mm.");
    for (const QString& Type : {KicadFiles, GedaFiles}) {
        SCOPED_TRACE(Type.toStdString());
        const QString Saved =
            PathOf(Type == KicadFiles ? QStringLiteral("close.kicad_mod") : QStringLiteral("close.fp"));
        TBoxSeen Cancelled;
        AnswerModals(
            {SaveAs(PathOf(QStringLiteral("close")), Type), PressInBox(Cancelled, QStringLiteral("&Cancel"))},
            [&] { Click(Form.Button2); });
        EXPECT_EQ(Cancelled.Text, Told);
        EXPECT_EQ(Cancelled.Icon, QMessageBox::Warning);
        EXPECT_EQ(Cancelled.Buttons, (QStringList{QStringLiteral("&Save"), QStringLiteral("&Cancel")}));
        EXPECT_EQ(Cancelled.DefaultButton, QStringLiteral("&Cancel"));
        EXPECT_EQ(Cancelled.EscapeButton, QStringLiteral("&Cancel"));
        EXPECT_TRUE(QDir(Folder.path()).isEmpty());

        TBoxSeen Confirmed;
        AnswerModals(
            {SaveAs(PathOf(QStringLiteral("close")), Type), PressInBox(Confirmed, QStringLiteral("&Save"))},
            [&] { Click(Form.Button2); });
        EXPECT_EQ(Confirmed.Text, Told);
        const TLibraryFootprint Expected = LibraryFootprint(Type, "close", Pane());
        ASSERT_EQ(Expected.Error, "");
        EXPECT_EQ(Bytes(Saved), Expected.Text);
        QFile::remove(Saved);
    }
}

TEST_F(TForm1Save, APaneThatCannotBeConvertedShowsTheReadersErrorAndWritesNothing)
{
    struct TCase {
        QString Pane;
        QString Type;
    };
    // Each pane fails in its own way: no listing at all, a pad line with seven numbers where the
    // default one has eight, a pad with 40 where the default has 62, and no text.
    const TCase Cases[] = {
        {QStringLiteral("Memo1"), KicadFiles},
        {QStringLiteral("PCB FILE 4\nFP\n0 0 62 62 1 42 1\n0\nENDPCB"), GedaFiles},
        {QStringLiteral("PCB FILE 4\nFP\n0 0 40 40 1 42 1 13\n0\nENDPCB"), KicadFiles},
        {QString(), GedaFiles},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Pane.toStdString());
        Form.Memo1->setPlainText(Case.Pane);
        const TLibraryFootprint Expected = LibraryFootprint(Case.Type, "old", Case.Pane);
        // Makes sure the pane really is one the reader rejects, before the window is held to the
        // same error.
        ASSERT_NE(Expected.Error, "");

        const QString Name = PathOf(QStringLiteral("new"));
        TBoxSeen Box;
        AnswerModals({SaveAs(Name, Case.Type), PressInBox(Box, QStringLiteral("OK"))},
                     [&] { Click(Form.Button2); });
        EXPECT_EQ(Box.Title, TestTitle());
        EXPECT_EQ(Box.Text, QString::fromStdString(ErrorBoxText(Expected.Error)));
        EXPECT_EQ(Box.Icon, QMessageBox::Critical);
        // Not even a partial file may remain. This also needs the folder empty at the start of
        // each round.
        EXPECT_TRUE(QDir(Folder.path()).isEmpty());

        // An existing file stays as it was.
        const QString Old =
            PathOf(Case.Type == KicadFiles ? QStringLiteral("old.kicad_mod") : QStringLiteral("old.fp"));
        Put(Old, "old footprint\n");
        TBoxSeen Confirm;
        TBoxSeen Error;
        // Three answers, because the window asks about replacing before it reports that the pane
        // can't be converted. Even after Yes the old file has to survive.
        AnswerModals({SaveAs(Old, Case.Type), PressInBox(Confirm, QStringLiteral("&Yes")),
                      PressInBox(Error, QStringLiteral("OK"))},
                     [&] { Click(Form.Button2); });
        EXPECT_EQ(Error.Text, QString::fromStdString(ErrorBoxText(Expected.Error)));
        EXPECT_EQ(Bytes(Old), "old footprint\n");
        // Hidden entries are listed too, so a temporary file left beside the old one would be
        // noticed.
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{QFileInfo(Old).fileName()});
        // Clears the folder for the next round, which expects it empty after its first save.
        QFile::remove(Old);
    }
}

TEST_F(TForm1Save, TheDialogOffersTheLastFootprintTypeAndItsExtensionForTheNextName)
{
    Click(Form.Button1);
    SaveAsOnly(PathOf(QStringLiteral("first")), GedaFiles);
    const QString First = PathOf(QStringLiteral("first.fp"));
    // DefaultPane stands in for the text Button1 has put into the pane; the footprint's name comes
    // from the typed file name.
    EXPECT_EQ(Bytes(First), LibraryFootprint(GedaFiles, "first", DefaultPane).Text);

    TDialogSeen Seen;
    AnswerModals({LookAndCancel(Seen)}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Seen.SelectedFiles, QStringList{First});
    EXPECT_EQ(Seen.SelectedFilter, GedaFiles);
    EXPECT_EQ(Seen.TypedName, QStringLiteral("first.fp"));

    // A new name without extension, the type left as offered.
    SaveAsOnly(PathOf(QStringLiteral("second")));
    // The typed name had no extension and no type was chosen, so ".fp" can only come from the type
    // remembered from the first save.
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("second.fp"))),
              LibraryFootprint(GedaFiles, "second", DefaultPane).Text);

    // Back to the listing's type, whose extension comes back with it.
    SaveAsOnly(PathOf(QStringLiteral("third")), PcbFiles);
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("third.pcb"))),
              "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n");
}

} // namespace
