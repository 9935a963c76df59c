// The keyboard in the window: keys with Ctrl or Alt that the window does not
// use type nothing, the editing keys work as before, and Ctrl+S saves.

#include "FormFixture.h"
#include "ModalAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTextCursor>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One key press; a key given without modifiers, such as {Qt::Key_End}, is pressed plain.
struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

class TForm1Keys : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        // setFocus gives a widget the keyboard focus only in an active window, so being exposed is
        // not enough for the tests here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // The pane holds Text with the cursor at its end and a fresh undo history.
    void StartPane(const QString& Text)
    {
        Form.Memo1->setFocus();
        // setPlainText clears the undo history, so Ctrl+Z in a test cannot go back past Text. It
        // also puts the cursor at the start, which is why the move to the end comes after it.
        Form.Memo1->setPlainText(Text);
        Form.Memo1->moveCursor(QTextCursor::End);
    }

    static void Press(QWidget* Control, const std::vector<TKey>& Keys)
    {
        for (const TKey& Key : Keys) QTest::keyClick(Control, Key.Key, Key.Modifiers);
    }
};

struct TUnusedKeyCase {
    const char* Name;
    TKey Key;
};

// GoogleTest finds this by its name and argument types, and prints the case's name instead of its
// raw bytes when a test fails.
void PrintTo(const TUnusedKeyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TForm1UnusedKeys : public TForm1Keys, public testing::WithParamInterface<TUnusedKeyCase> {};

TEST_P(TForm1UnusedKeys, TypeNothingIntoThePaneOrAFieldAndOpenNothing)
{
    const TKey Key = GetParam().Key;
    StartPane(QStringLiteral("kept"));
    // The list of answers is empty because none of these keys should open a dialog.
    AnswerModals({}, [&] {
        Press(Form.Memo1, {Key});
        Form.Edit4->setFocus();
        // The cursor goes behind the "1" with nothing selected, so a key that typed something
        // would lengthen the text.
        Form.Edit4->end(false);
        Press(Form.Edit4, {Key});
    });
    EXPECT_EQ(Pane(), QStringLiteral("kept"));
    EXPECT_EQ(Form.Edit4->text(), QStringLiteral("1"));
    // The pane still takes plain typing where its cursor was.
    Form.Memo1->setFocus();
    // Plain typing landing at the end shows more than that the pane still works: a key that had
    // moved the cursor or selected text would give something other than "kept!".
    QTest::keyClicks(Form.Memo1, QStringLiteral("!"));
    EXPECT_EQ(Pane(), QStringLiteral("kept!"));
}

constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

// Digits, signs, Space, Return and Tab stand beside the letters, as each could put a character of
// its own into the text. The lambda makes the case's name the end of the test's name, so names
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, TForm1UnusedKeys,
    testing::Values(
        TUnusedKeyCase{"AltS", {Qt::Key_S, Alt}}, TUnusedKeyCase{"AltC", {Qt::Key_C, Alt}},
        TUnusedKeyCase{"AltShiftS", {Qt::Key_S, Alt | Shift}}, TUnusedKeyCase{"AltDigit", {Qt::Key_1, Alt}},
        TUnusedKeyCase{"AltMinus", {Qt::Key_Minus, Alt}}, TUnusedKeyCase{"AltSpace", {Qt::Key_Space, Alt}},
        TUnusedKeyCase{"CtrlAltS", {Qt::Key_S, Ctrl | Alt}},
        TUnusedKeyCase{"CtrlShiftS", {Qt::Key_S, Ctrl | Shift}}, TUnusedKeyCase{"CtrlB", {Qt::Key_B, Ctrl}},
        TUnusedKeyCase{"CtrlReturn", {Qt::Key_Return, Ctrl}}, TUnusedKeyCase{"CtrlTab", {Qt::Key_Tab, Ctrl}},
        TUnusedKeyCase{"MetaS", {Qt::Key_S, Qt::MetaModifier}}),
    [](const testing::TestParamInfo<TUnusedKeyCase>& Info) { return std::string(Info.param.Name); });

struct TEditingCase {
    const char* Name;
    std::vector<TKey> Keys; // pressed in a pane holding "alpha beta", cursor at the end
    const char* Typed;      // then typed
    const char* Expected;
};

void PrintTo(const TEditingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TForm1EditingKeys : public TForm1Keys, public testing::WithParamInterface<TEditingCase> {};

// The text typed after the keys makes a cursor or a selection visible in the result. After
// Ctrl+Left the cursor stands before "beta", so "x" gives "alpha xbeta"; with Shift added "beta"
// is selected, and "x" replaces it to give "alpha x".
TEST_P(TForm1EditingKeys, WorkInThePaneAsBefore)
{
    StartPane(QStringLiteral("alpha beta"));
    Press(Form.Memo1, GetParam().Keys);
    QTest::keyClicks(Form.Memo1, QString::fromLatin1(GetParam().Typed));
    EXPECT_EQ(Pane(), QString::fromLatin1(GetParam().Expected));
}

// In CopyAndPaste, Ctrl+End drops the selection before the paste, so the copy is appended; without
// it the paste would replace the selected text with itself. CutAndPaste pastes twice into the
// emptied pane and so ends with the same text.
INSTANTIATE_TEST_SUITE_P(
    Keys, TForm1EditingKeys,
    testing::Values(
        TEditingCase{"SelectAll", {{Qt::Key_A, Ctrl}}, "x", "x"},
        TEditingCase{"CopyAndPaste",
                     {{Qt::Key_A, Ctrl}, {Qt::Key_C, Ctrl}, {Qt::Key_End, Ctrl}, {Qt::Key_V, Ctrl}},
                     "",
                     "alpha betaalpha beta"},
        TEditingCase{"CutAndPaste",
                     {{Qt::Key_A, Ctrl}, {Qt::Key_X, Ctrl}, {Qt::Key_V, Ctrl}, {Qt::Key_V, Ctrl}},
                     "",
                     "alpha betaalpha beta"},
        TEditingCase{"Cut", {{Qt::Key_Left, Ctrl | Shift}, {Qt::Key_X, Ctrl}}, "", "alpha "},
        TEditingCase{"Undo", {{Qt::Key_Backspace, Ctrl}, {Qt::Key_Z, Ctrl}}, "", "alpha beta"},
        TEditingCase{"RedoWithCtrlShiftZ",
                     {{Qt::Key_Backspace, Ctrl}, {Qt::Key_Z, Ctrl}, {Qt::Key_Z, Ctrl | Shift}},
                     "",
                     "alpha "},
        TEditingCase{"PreviousWord", {{Qt::Key_Left, Ctrl}}, "x", "alpha xbeta"},
        TEditingCase{"NextWord", {{Qt::Key_Home, Ctrl}, {Qt::Key_Right, Ctrl}}, "x", "alpha xbeta"},
        TEditingCase{"StartOfDocument", {{Qt::Key_Home, Ctrl}}, "x", "xalpha beta"},
        TEditingCase{"EndOfDocument", {{Qt::Key_Home, Ctrl}, {Qt::Key_End, Ctrl}}, "x", "alpha betax"},
        TEditingCase{"DeletePreviousWord", {{Qt::Key_Backspace, Ctrl}}, "", "alpha "},
        TEditingCase{"DeleteNextWord", {{Qt::Key_Home, Ctrl}, {Qt::Key_Delete, Ctrl}}, "", "beta"},
        TEditingCase{"SelectPreviousWord", {{Qt::Key_Left, Ctrl | Shift}}, "x", "alpha x"},
        TEditingCase{"SelectToStart", {{Qt::Key_Home, Ctrl | Shift}}, "x", "x"}),
    [](const testing::TestParamInfo<TEditingCase>& Info) { return std::string(Info.param.Name); });

TEST_F(TForm1Keys, CtrlYRedoesWhereThePlatformBindsItAndTypesNothingElsewhere)
{
    StartPane(QStringLiteral("alpha beta"));
    Press(Form.Memo1, {{Qt::Key_Backspace, Ctrl}, {Qt::Key_Z, Ctrl}, {Qt::Key_Y, Ctrl}});
    // Whether Ctrl+Y means redo differs between platforms, so the expected text follows Qt's own
    // bindings. Ctrl+Backspace leaves "alpha " and Ctrl+Z brings "beta" back; a redo removes it
    // again, and otherwise the text stays whole, with no "y" in it.
    const bool Redoes =
        QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(Pane(), Redoes ? QStringLiteral("alpha ") : QStringLiteral("alpha beta"));
}

TEST_F(TForm1Keys, EditingKeysWorkInTheFields)
{
    Form.Edit6->setFocus();
    Form.Edit6->end(false);
    // End drops the selection made by Ctrl+A, so the copied "100" is pasted behind the old one.
    Press(Form.Edit6, {{Qt::Key_A, Ctrl}, {Qt::Key_C, Ctrl}, {Qt::Key_End}, {Qt::Key_V, Ctrl}});
    EXPECT_EQ(Form.Edit6->text(), QStringLiteral("100100"));
    // A single undo takes back the whole paste, not one character of it.
    Press(Form.Edit6, {{Qt::Key_Z, Ctrl}});
    EXPECT_EQ(Form.Edit6->text(), QStringLiteral("100"));
    // Delete removes the "1", Shift+End selects the remaining "00", and the typed "254" replaces
    // that selection.
    Press(Form.Edit6, {{Qt::Key_Home}, {Qt::Key_Delete}, {Qt::Key_End, Shift}});
    QTest::keyClicks(Form.Edit6, QStringLiteral("254"));
    EXPECT_EQ(Form.Edit6->text(), QStringLiteral("254"));
}

// The window and a fresh folder for the files it saves.
class TForm1SaveKey : public TForm1Keys {
protected:
    QString PathOf(const QString& Name) const { return Folder.filePath(Name); }

    static std::string Bytes(const QString& Path)
    {
        std::ifstream File(QFile::encodeName(Path).toStdString(), std::ios::binary);
        // A file that cannot be opened fails the test here with its path, rather than only as an
        // empty string that differs from the expected bytes.
        EXPECT_TRUE(File.is_open()) << Path.toStdString();
        return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    }

    // Deleted from the disk with its contents when the fixture is destroyed, so each test starts
    // with an empty folder.
    QTemporaryDir Folder;
};

TEST_F(TForm1SaveKey, CtrlSSavesFromThePaneAsTheSaveButtonDoes)
{
    ASSERT_TRUE(Folder.isValid());
    StartPane(QStringLiteral("typed\nby hand"));
    AnswerModals({SaveAs(PathOf(QStringLiteral("keyed")))},
                 [&] { QTest::keyClick(Form.Memo1, Qt::Key_S, Ctrl); });
    // The name chosen was "keyed", and the save added ".pcb". Each line ends in "\r\n" in the
    // file, the last one too, though the pane's text has no break after it.
    EXPECT_EQ(Bytes(PathOf(QStringLiteral("keyed.pcb"))), "typed\r\nby hand\r\n");
    EXPECT_EQ(Pane(), QStringLiteral("typed\nby hand"));

    // The next save offers the path that this one chose, as after the button.
    TDialogSeen Seen;
    AnswerModals({LookAndCancel(Seen)}, [&] { Click(Form.Button2); });
    EXPECT_EQ(Seen.SelectedFiles, QStringList{PathOf(QStringLiteral("keyed.pcb"))});
}

TEST_F(TForm1SaveKey, CtrlSSavesFromAFieldAndAsksBeforeReplacing)
{
    ASSERT_TRUE(Folder.isValid());
    const QString Path = PathOf(QStringLiteral("there.pcb"));
    {
        // The inner block closes the stream, so that "old" is on the disk before the save looks
        // for the file.
        std::ofstream File(QFile::encodeName(Path).toStdString(), std::ios::binary);
        File << "old";
    }
    Form.Edit6->setFocus();
    TBoxSeen Box;
    // The answers stand in the order the dialogs open: first the file dialog, then the question
    // about replacing.
    AnswerModals({SaveAs(Path), PressInBox(Box, QStringLiteral("&Yes"))},
                 [&] { QTest::keyClick(Form.Edit6, Qt::Key_S, Ctrl); });
    EXPECT_EQ(Box.Text, QStringLiteral("File exists, Replace?"));
    // The pane's text is saved although the key was pressed in a field; this test never sets the
    // pane, so it holds what the window started with.
    EXPECT_EQ(Bytes(Path), "Memo1\r\n");
    EXPECT_EQ(Form.Edit6->text(), QStringLiteral("100"));
}

TEST_F(TForm1SaveKey, CtrlSShowsAFailureInTheErrorBox)
{
    ASSERT_TRUE(Folder.isValid());
    StartPane(QStringLiteral("kept"));
    TBoxSeen Box;
    // The folder "missing" is never created, so no file can be opened at this path.
    AnswerModals({SaveAs(PathOf(QStringLiteral("missing/pads.pcb"))), PressInBox(Box, QStringLiteral("OK"))},
                 [&] { QTest::keyClick(Form.Memo1, Qt::Key_S, Ctrl); });
    EXPECT_EQ(Box.Title, TestTitle());
    EXPECT_EQ(Box.Text, QStringLiteral("Invalid filename."));
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
    // The failed save leaves the pane's text as it was, so the user can save it elsewhere.
    EXPECT_EQ(Pane(), QStringLiteral("kept"));
}

} // namespace
