#include "FileTestSupport.h"
#include "FormFixture.h"
#include "GenerationTestHelpers.h"
#include "ListingLines.h"

#include "PadPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <string>

namespace {

// A listing of 120,000 pads: the pane holds it in blocks of many lines.
class TLargeListing : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        Type(Form.Edit1, QStringLiteral("0.5"));
        Type(Form.Edit3, QStringLiteral("30"));
        Type(Form.Edit4, QStringLiteral("400"));
        Type(Form.Edit5, QStringLiteral("300"));
        Click(Form.Button1);
    }

    // The generated listing as the saved file holds it.
    static std::string ExpectedFile()
    {
        TPadListing Listing;
        GeneratePadListing(Array({.Angle = 30, .XOffset = 0.5, .Columns = 400, .Rows = 300}), Listing);
        return SavedBytes(Listing);
    }

    std::string SaveAndRead()
    {
        const std::string Path = Folder.filePath(QStringLiteral("large.pcb")).toStdString();
        Form.SaveListingTo(Path);
        return ReadFile(Path);
    }

    QTemporaryDir Folder;
};

TEST_F(TLargeListing, SavesByteForByteWhatWasGenerated)
{
    const std::string Expected = ExpectedFile();
    ASSERT_EQ(std::count(Expected.begin(), Expected.end(), '\n'), 3 * 120'000 + 2);
    EXPECT_EQ(SaveAndRead(), Expected);
    // Every line is its own line in the pane's text, and the pane shows the
    // listing from its start.
    EXPECT_EQ(Pane().count(u'\n'), 3 * 120'000 + 1);
    EXPECT_EQ(Form.Memo1->textCursor().position(), 0);
    EXPECT_TRUE(
        Form.Memo1->cursorForPosition(QPoint(0, 0)).block().text().startsWith(QStringLiteral("PCB FILE 4")));
}

TEST_F(TLargeListing, SavesAHandEditInTheMiddle)
{
    // Line 200,000 is the pad line of pad 66,667; it lies inside a block of
    // the pane, between two lines of the same block.
    const QString Text = Pane();
    const qsizetype Start = [&] {
        qsizetype Position = 0;
        for (int Line = 0; Line < 200'000; ++Line) Position = Text.indexOf(u'\n', Position) + 1;
        return Position;
    }();
    QTextCursor Cursor(Form.Memo1->document());
    Cursor.setPosition(static_cast<int>(Start));
    Form.Memo1->setTextCursor(Cursor);
    Form.Memo1->setFocus();
    // The user types at the start of the line, ends the line with Enter and
    // removes the break before the next line with Delete after End.
    QTest::keyClicks(Form.Memo1, QStringLiteral("typed"));
    QTest::keyClick(Form.Memo1, Qt::Key_Return);
    QTest::keyClick(Form.Memo1, Qt::Key_End);
    QTest::keyClick(Form.Memo1, Qt::Key_Delete);

    std::string Expected = ExpectedFile();
    std::size_t LineStart = 0;
    for (int Line = 0; Line < 200'000; ++Line) LineStart = Expected.find("\r\n", LineStart) + 2;
    const std::size_t LineEnd = Expected.find("\r\n", LineStart);
    const std::string Original = Expected.substr(LineStart, LineEnd - LineStart);
    // The next line of the listing is the record's closing "0".
    ASSERT_EQ(Expected.substr(LineEnd, 5), "\r\n0\r\n");
    Expected.replace(LineStart, Original.size() + 5, "typed\r\n" + Original + "0\r\n");
    EXPECT_EQ(SaveAndRead(), Expected);
}

TEST_F(TLargeListing, CopiesLinesAsPlainLines)
{
    // What the user copies to another program holds ordinary line breaks.
    Form.Memo1->setFocus();
    QTest::keyClick(Form.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Form.Memo1, Qt::Key_C, Qt::ControlModifier);
    const QString Copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(Copied.count(u'\n'), 3 * 120'000 + 1);
    EXPECT_FALSE(Copied.contains(QChar::LineSeparator));
    EXPECT_FALSE(Copied.contains(QChar::ParagraphSeparator));
    EXPECT_TRUE(Copied.startsWith(QStringLiteral("PCB FILE 4\nFP\n0.5 0 62 62 1 42 1 13\n0\nFP\n")));
}

} // namespace
