#include "FileTestSupport.h"
#include "FormFixture.h"
#include "ModalAnswerer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

const QString PcbFiles = QStringLiteral("pcb files (*.pcb)");
const QString AllFiles = QStringLiteral("all files (*)");

// The window and a fresh folder for the files it saves.
class TForm1Save : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
    }

    QString PathOf(const QString& Name) const { return Folder.filePath(Name); }

    static std::string Bytes(const QString& Path)
    {
        EXPECT_TRUE(QFile::exists(Path)) << Path.toStdString();
        return ReadFile(QFile::encodeName(Path).toStdString());
    }

    static void Put(const QString& Path, const std::string& Content)
    {
        std::ofstream File(QFile::encodeName(Path).toStdString(), std::ios::binary);
        File << Content;
    }

    // Presses Save and answers the dialog with Name, and nothing else.
    void SaveAsOnly(const QString& Name, const QString& FileType = QString())
    {
        AnswerModals({SaveAs(Name, FileType)}, [&] { Click(Form.Button2); });
    }

    QTemporaryDir Folder;
};

TEST_F(TForm1Save, WritesMemo1RightAfterStartUpAddingTheDefaultSuffix)
{
    SaveAsOnly(PathOf(QStringLiteral("start")));
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("start.pcb"))), "Memo1\r\n");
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
        Form.SaveListingTo(QFile::encodeName(Name).toStdString());
        EXPECT_EQ(Bytes(Name), Case.File);
    }
}

TEST_F(TForm1Save, ClearThenSaveWritesAnEmptyFile)
{
    Click(Form.Button3);
    SaveAsOnly(PathOf(QStringLiteral("empty.pcb")));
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
    const std::string Old = "old content\nwithout CR\n";
    Click(Form.Button1);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Answer ? Case.Answer : "Escape");
        const QString Name = PathOf(QStringLiteral("existing.pcb"));
        Put(Name, Old);
        TBoxSeen Box;
        AnswerModals({SaveAs(Name),
                      Case.Answer ? PressInBox(Box, QString::fromLatin1(Case.Answer)) : EscapeFromBox(Box)},
                     [&] { Click(Form.Button2); });
        EXPECT_EQ(Box.Title, QStringLiteral("Confirm"));
        EXPECT_EQ(Box.Text, QStringLiteral("File exists, Replace?"));
        EXPECT_EQ(Box.Icon, QMessageBox::Question);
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
    EXPECT_FALSE(QDir(PathOf(QStringLiteral("missing"))).exists());
    EXPECT_EQ(Pane(), QStringLiteral("Memo1"));
}

TEST_F(TForm1Save, TheDialogFirstOffersPcbFilesAndNoNameAndACancelLeavesNoTrace)
{
    TDialogSeen First;
    AnswerModals({LookAndCancel(First, PathOf(QStringLiteral("cancelled")), AllFiles)},
                 [&] { Click(Form.Button2); });
    EXPECT_EQ(First.Filters, (QStringList{PcbFiles, AllFiles}));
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
        Chosen = Dialog->viewMode() == QFileDialog::Detail ? QFileDialog::List : QFileDialog::Detail;
        Dialog->setViewMode(Chosen);
        Dialog->resize(Larger);
        Dialog->reject();
    };
    QFileDialog::ViewMode Mode = QFileDialog::Detail;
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
    const std::string Before = Existed ? Bytes(SettingsFile) : std::string();
    {
        TForm1 Other;
        Other.show();
        AnswerModals({SaveAs(PathOf(QStringLiteral("other")))}, [&] { Click(Other.Button2); });
    }
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("other.pcb"))), "Memo1\r\n");
    ASSERT_EQ(QFile::exists(SettingsFile), Existed) << SettingsFile.toStdString();
    if (Existed) {
        EXPECT_EQ(Bytes(SettingsFile), Before);
    }
}

} // namespace
