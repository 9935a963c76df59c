#include "ListingPane.h"
#include "CaseName.h"
#include "FileTestSupport.h"
#include "FormFixture.h"
#include "GenerationTestHelpers.h"
#include "ListingLines.h"
#include "PadPlacement.h"
#include "PaneText.h"
#include "SplitPaneLines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pane's text with every line break as '\n', whether it ends a block or
// is a LINE SEPARATOR inside one; every other character as it is (unlike
// toPlainText(), which also makes a NO-BREAK SPACE a space).
QString LinesOf(const QPlainTextEdit& Pane)
{
    QStringList Blocks;
    for (QTextBlock Block = Pane.document()->begin(); Block.isValid(); Block = Block.next())
        Blocks << Block.text().replace(QChar::LineSeparator, u'\n');
    return Blocks.join(u'\n');
}

// The listing whose lines are Text's lines ('\n' between them).
TPadListing ListingOf(const QString& Text)
{
    return SplitPaneLines(Text.toStdString());
}

// Fills the pane with the listing's lines, as Create does.
void ShowListing(TListingPane& Pane, const TPadListing& Listing)
{
    TListingPane::TListingFill Fill(Pane);
    Fill.Append(Listing.Text());
}

void Select(QPlainTextEdit& Pane, int Anchor, int Position)
{
    QTextCursor Cursor(Pane.document());
    Cursor.setPosition(Anchor);
    Cursor.setPosition(Position, QTextCursor::KeepAnchor);
    Pane.setTextCursor(Cursor);
}

// Many numbered lines, each ended by Break.
QString NumberedLines(int Count, const QString& Break)
{
    QString Text;
    for (int Line = 0; Line < Count; ++Line) Text += QStringLiteral("line %1").arg(Line) + Break;
    return Text;
}

struct TPasteCase {
    const char* Name;
    QString Before;
    int Anchor;
    int Position; // the cursor; a selection from Anchor when they differ
    QString Pasted;
    bool Created = false; // Before shown as Create shows a listing
};

std::vector<TPasteCase> PasteCases()
{
    const QString Long = QString(262'143, u'a');
    return {
        {"into an empty pane", QString(), 0, 0, QStringLiteral("one\ntwo")},
        {"after the last line", QStringLiteral("Memo1"), 5, 5, QStringLiteral("\nx\ny\nz\n")},
        {"in the middle of a line, no final break", QStringLiteral("left right"), 4, 4,
         QStringLiteral("AB\nCD")},
        {"at the start", QStringLiteral("kept"), 0, 0, QStringLiteral("first\n")},
        {"CR LF", QStringLiteral("Memo1"), 2, 2, QStringLiteral("a\r\nb\r\n")},
        {"lone CR", QStringLiteral("Memo1"), 5, 5, QStringLiteral("a\rb\r\rc")},
        {"LF CR", QStringLiteral(""), 0, 0, QStringLiteral("a\n\rb\n\r")},
        {"every kind of break", QStringLiteral("x"), 1, 1,
         QStringLiteral("1\r\n2\r3\n\n4\u2029 5\u2028 6\uFDD0 7\uFDD1 8\r")},
        {"only breaks", QStringLiteral("ab"), 1, 1, QStringLiteral("\n\r\n\r\u2029")},
        {"replaces the selection", QStringLiteral("one\ntwo\nthree"), 2, 9, QStringLiteral("X\nY")},
        {"replaces a selection made backwards", QStringLiteral("one\ntwo\nthree"), 13, 4,
         QStringLiteral("Z")},
        {"replaces everything", QStringLiteral("one\ntwo"), 0, 7, QStringLiteral("new\n")},
        {"non-ASCII", QStringLiteral("Memo1"), 3, 3,
         QStringLiteral("Caf\u00E9 \u00FC \u20AC\n") + QString::fromUtf8("\xF0\x9F\x98\x80") +
             QStringLiteral(" \u00A0no-break\n") + QChar(0xD800) + QStringLiteral("lone\t\u0000nul")},
        {"more lines than a block holds", QStringLiteral("top\nbottom"), 3, 3,
         NumberedLines(200, QStringLiteral("\n"))},
        {"many CR LF lines", QString(), 0, 0, NumberedLines(150, QStringLiteral("\r\n"))},
        {"a CR LF across pieces", QString(), 0, 0,
         Long + QStringLiteral("\r\nb\r\n") + Long + QStringLiteral("\r")},
        {"a CR, then a CR LF, across pieces", QString(), 0, 0, Long + QStringLiteral("\r\r\nb\r\r\n")},
        {"a surrogate pair across pieces", QString(), 0, 0,
         Long + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\nend")},
        {"inside a block of a created listing", NumberedLines(300, QStringLiteral("\n")).chopped(1), 1000,
         1000, QStringLiteral("P\nQ\n"), true},
        {"over blocks of a created listing", NumberedLines(300, QStringLiteral("\n")).chopped(1), 500, 2500,
         NumberedLines(70, QStringLiteral("\r\n")), true},
    };
}

class TListingPanePaste : public testing::TestWithParam<TPasteCase> {};

// The pane after a paste holds what a plain QPlainTextEdit holds after
// Qt's own paste of the same text at the same place, the cursor is where
// Qt's leaves it, and one undo takes the paste back.
TEST_P(TListingPanePaste, GivesTheTextOfQtsOwnPaste)
{
    const TPasteCase& Case = GetParam();
    TListingPane Pane{QString()};
    QPlainTextEdit Plain;
    if (Case.Created)
        ShowListing(Pane, ListingOf(Case.Before));
    else
        Pane.setPlainText(Case.Before);
    Plain.setPlainText(Case.Before);
    ASSERT_EQ(LinesOf(Pane), LinesOf(Plain));
    Select(Pane, Case.Anchor, Case.Position);
    Select(Plain, Case.Anchor, Case.Position);

    QGuiApplication::clipboard()->setText(Case.Pasted);
    Pane.paste();
    Plain.paste();

    EXPECT_EQ(LinesOf(Pane), LinesOf(Plain));
    EXPECT_EQ(Pane.toPlainText(), Plain.toPlainText());
    EXPECT_EQ(Pane.textCursor().position(), Plain.textCursor().position());
    EXPECT_FALSE(Pane.textCursor().hasSelection());
    // The pane's lines many to a block, however many lines came in.
    EXPECT_LE(Pane.blockCount(), Plain.blockCount() / static_cast<int>(LinesPerBlock) + 3);

    Pane.undo();
    EXPECT_EQ(LinesOf(Pane), Case.Before);
    Pane.redo();
    Plain.undo();
    Plain.redo();
    EXPECT_EQ(LinesOf(Pane), LinesOf(Plain));
}

INSTANTIATE_TEST_SUITE_P(Cases, TListingPanePaste, testing::ValuesIn(PasteCases()), TCaseName());

TEST(ListingPanePaste, EmptyTextChangesNothing)
{
    TListingPane Pane(QStringLiteral("kept text"));
    Select(Pane, 2, 6);
    QGuiApplication::clipboard()->setText(QString());
    Pane.paste();
    EXPECT_EQ(Pane.toPlainText(), QStringLiteral("kept text"));
    EXPECT_EQ(Pane.textCursor().selectedText(), QStringLiteral("pt t"));
    EXPECT_FALSE(Pane.document()->isUndoAvailable());
}

// A large listing pasted from another program, then saved.
class TListingPaneLargePaste : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        GeneratePadListing(Array({.Angle = 30, .XOffset = 0.5, .Columns = 400, .Rows = 300}), Listing);
    }

    std::string Save()
    {
        const std::string Path = Folder.filePath(QStringLiteral("pasted.pcb")).toStdString();
        Form.SaveListingTo(Path);
        return ReadFile(Path);
    }

    TPadListing Listing;
    QTemporaryDir Folder;
};

TEST_F(TListingPaneLargePaste, SaveWritesThePastedLines)
{
    // As another program would offer it: CR LF after every line.
    QString Text = QString::fromLatin1(Listing.Text().data(), static_cast<qsizetype>(Listing.Text().size()));
    Text.replace(u'\n', QStringLiteral("\r\n"));
    QGuiApplication::clipboard()->setText(Text);
    Click(Form.Button3);
    Form.Memo1->setFocus();
    QTest::keyClick(Form.Memo1, Qt::Key_V, Qt::ControlModifier);

    const QString Expected =
        QString::fromLatin1(Listing.Text().data(), static_cast<qsizetype>(Listing.Text().size()));
    EXPECT_TRUE(LinesOf(*Form.Memo1) == Expected);
    EXPECT_EQ(Form.Memo1->textCursor().position(), Expected.size());
    EXPECT_LE(Form.Memo1->blockCount(), 3 * 120'000 / static_cast<int>(LinesPerBlock) + 3);
    // The pasted text ends in a line break, which adds no empty line.
    EXPECT_TRUE(Save() == SavedBytes(Listing));
}

TEST_F(TListingPaneLargePaste, SaveWritesALineReplacedByAPaste)
{
    ShowListing(*Form.Memo1, Listing);
    // The whole pad line of the first pad, after "PCB FILE 4\nFP\n".
    Select(*Form.Memo1, 14, 14 + static_cast<int>(Listing[2].size()));
    QGuiApplication::clipboard()->setText(QStringLiteral("1 2 62 62 1 42 1 13\r\nFP\r\n3 4 62 62 1 42 1 13"));
    Form.Memo1->paste();

    std::string Expected = SavedBytes(Listing);
    Expected.replace(Expected.find(Listing[2]), Listing[2].size(),
                     "1 2 62 62 1 42 1 13\r\nFP\r\n3 4 62 62 1 42 1 13");
    EXPECT_TRUE(Save() == Expected);
}

struct TCopyCase {
    const char* Name;
    QString Text;
    int Anchor;
    int Position;
    bool Created = false;
};

class TListingPaneCopy : public testing::TestWithParam<TCopyCase> {};

// What the pane copies is plain text only, the text that Qt's own copy from
// a plain QPlainTextEdit offers as plain text.
TEST_P(TListingPaneCopy, OffersOnlyThePlainTextOfQtsOwnCopy)
{
    const TCopyCase& Case = GetParam();
    QPlainTextEdit Plain;
    Plain.setPlainText(Case.Text);
    Select(Plain, Case.Anchor, Case.Position);
    Plain.copy();
    const QString Expected = QGuiApplication::clipboard()->text();

    TListingPane Pane{QString()};
    if (Case.Created)
        ShowListing(Pane, ListingOf(Case.Text));
    else
        Pane.setPlainText(Case.Text);
    Select(Pane, Case.Anchor, Case.Position);
    Pane.copy();
    const QMimeData* const Copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(Copied, nullptr);
    EXPECT_EQ(Copied->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(Copied->text(), Expected);

    // A later edit does not change what was copied, and a new copy sees it.
    QTextCursor(Pane.document()).insertText(QStringLiteral("edit"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Expected);
    Select(Pane, 0, 4);
    Pane.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("edit"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TListingPaneCopy,
    testing::Values(TCopyCase{"a word", QStringLiteral("Memo1 text"), 0, 5},
                    TCopyCase{"lines", QStringLiteral("one\ntwo\nthree"), 1, 11},
                    TCopyCase{"backwards", QStringLiteral("one\ntwo\nthree"), 11, 1},
                    TCopyCase{"separators and no-break spaces",
                              QStringLiteral("a\u2028b\u00A0c\u2029d\uFDD0e\uFDD1f \u00E9") + QChar(0xD83D) +
                                  QChar(0xDE00),
                              0, 15},
                    TCopyCase{"a created listing, all of it",
                              NumberedLines(300, QStringLiteral("\n")).chopped(1), 0, 2489, true},
                    TCopyCase{"a created listing, across blocks",
                              NumberedLines(300, QStringLiteral("\n")).chopped(1), 700, 1900, true}),
    TCaseName());

// Drag and drop uses the same two ways out of and into the pane.
class TOpenPane : public TListingPane {
public:
    using TListingPane::createMimeDataFromSelection;
    using TListingPane::insertFromMimeData;
    using TListingPane::TListingPane;
};

TEST(ListingPaneDrag, OffersPlainTextAndTakesOnlyPlainText)
{
    TOpenPane Pane(QStringLiteral("drag\u00A0me\nalong"));
    Select(Pane, 0, 13);
    const std::unique_ptr<QMimeData> Dragged(Pane.createMimeDataFromSelection());
    EXPECT_EQ(Dragged->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(Dragged->text(), QStringLiteral("drag me\nalong"));

    QMimeData Dropped;
    Dropped.setHtml(QStringLiteral("<b>bold</b>"));
    Dropped.setText(QStringLiteral("plain\r\ntext"));
    Select(Pane, 4, 4);
    Pane.insertFromMimeData(&Dropped);
    EXPECT_EQ(LinesOf(Pane), QStringLiteral("dragplain\ntext\u00A0me\nalong"));
}

struct TFillCase {
    const char* Name;
    std::vector<std::string> Pieces; // whole lines, each followed by '\n'
    int Blocks;
};

class TListingPaneFill : public testing::TestWithParam<TFillCase> {};

// Create's way in: the listing given in pieces gives the pane the lines of
// the whole listing, as setPlainText() would, many lines to a block.
TEST_P(TListingPaneFill, ShowsTheLinesOfAllPieces)
{
    const TFillCase& Case = GetParam();
    std::string Whole;
    for (const std::string& Piece : Case.Pieces) Whole += Piece;
    QString Expected = QString::fromUtf8(Whole);
    if (Expected.endsWith(u'\n')) Expected.chop(1);

    TListingPane Pane(QStringLiteral("Memo1 and more"));
    Select(Pane, 2, 4);
    {
        TListingPane::TListingFill Fill(Pane);
        for (const std::string& Piece : Case.Pieces) Fill.Append(Piece);
    }
    EXPECT_TRUE(LinesOf(Pane) == Expected);
    EXPECT_EQ(Pane.blockCount(), Case.Blocks);
    EXPECT_EQ(Pane.textCursor().position(), 0);
    EXPECT_FALSE(Pane.textCursor().hasSelection());
    EXPECT_FALSE(Pane.document()->isUndoAvailable());
    // Save reads the pane's lines, whatever the pieces were.
    std::string Read;
    Pane.ReadLines([&](std::string_view Text) { Read += Text; });
    EXPECT_TRUE(Read == SplitPaneLines(Expected.toStdString()).Text());
}

std::string ManyLines(int Count, const std::string& Middle = std::string())
{
    std::string Text;
    for (int Line = 0; Line < Count; ++Line)
        Text += (Line == Count / 2 ? Middle : std::string()) + "FP " + std::to_string(Line * 7) + "\n";
    return Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TListingPaneFill,
    testing::Values(TFillCase{"nothing", {}, 1}, TFillCase{"one empty line", {"\n"}, 1},
                    TFillCase{"two empty lines", {"\n\n"}, 1},
                    TFillCase{"empty lines in pieces", {"\n", "\n", "b\n"}, 1},
                    TFillCase{"empty pieces", {"", "a\n", "", "b\n", ""}, 1},
                    TFillCase{"the default listing", {"PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n"}, 1},
                    TFillCase{"128 lines fill one block", {ManyLines(128)}, 1},
                    TFillCase{"129 lines start a second", {ManyLines(129)}, 2},
                    TFillCase{"lines in several pieces",
                              {ManyLines(100), ManyLines(28), ManyLines(1), ManyLines(300)},
                              4},
                    TFillCase{"non-ASCII among ASCII", {ManyLines(200, "Caf\xC3\xA9 \xE2\x82\xAC\n")}, 2},
                    TFillCase{"invalid UTF-8", {ManyLines(10, "bad \xFF\xC3 end\n")}, 1},
                    TFillCase{"a long line of characters beyond the BMP",
                              {ManyLines(3), "x" +
                                                 [] {
                                                     std::string Line;
                                                     for (int Char = 0; Char < 40'000; ++Char)
                                                         Line += "\xF0\x9F\x98\x80";
                                                     return Line;
                                                 }() +
                                                 "\n" + ManyLines(3)},
                              1},
                    TFillCase{"pieces larger than the pane takes at once",
                              {ManyLines(40'000), std::string(300'000, 'L') + "\n" + ManyLines(5)},
                              313}),
    TCaseName());

} // namespace
