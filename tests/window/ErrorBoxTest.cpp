/*
 * Checks how the program's title is made from the executable's path, and what the user meets when
 * a guarded action runs out of memory. The second test throws inside RunGuarded while AnswerModals
 * presses OK, then reads what the box showed from a TBoxSeen and uses the same window again.
 */
#include "ErrorBox.h"
#include "GuardedHandler.h"
#include "ModalAnswerer.h"
#include "Unit1.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

struct TTitleCase {
    const char* ExecutablePath;
    const char* Title;
};

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstPointAndLowerCasedAfterItsFirstCharacter)
{
    // The folder goes first, so the point in "user.name" cuts nothing. The first character keeps
    // its case: "PADARRAY" gives "Padarray", but "pAdArRaY" gives "padarray". A leading point
    // leaves an empty title.
    const TTitleCase Cases[] = {
        {"/usr/bin/padarray", "padarray"},
        {"/opt/tools/PadArray.bin", "Padarray"},
        {"/opt/tools/PADARRAY", "Padarray"},
        {"/home/user/pAdArRaY", "padarray"},
        {"padarray.tar.gz", "padarray"},
        {"/home/user.name/bin/Pads", "Pads"},
        {"/tmp/a", "a"},
        {"/tmp/.hidden", ""},
        {"/tmp/\u00C4RGER.x", "\u00C4rger"},
        {"/tmp/Tool-2_B", "Tool-2_b"},
    };
    for (const TTitleCase& Case : Cases)
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(Case.ExecutablePath)), QString::fromUtf8(Case.Title))
            << Case.ExecutablePath;
}

TEST(ErrorBox, SaysOutOfMemoryPlainlyAndTheWindowGoesOnWithTheStateLeft)
{
    TForm1 Form;
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    TBoxSeen Box;
    AnswerModals({PressInBox(Box, QStringLiteral("OK"))}, [&] {
        RunGuarded(&Form, [&] {
            Form.Memo1->setPlainText(QStringLiteral("PCB FILE 4\nFP"));
            throw std::bad_alloc();
        });
    });
    EXPECT_EQ(Box.Title, QStringLiteral("window_tests"));
    EXPECT_EQ(Box.Text, QStringLiteral("Out of memory."));
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(Form.Memo1->toPlainText(), QStringLiteral("PCB FILE 4\nFP"));
    AnswerModals({}, [&] { QTest::mouseClick(Form.Button1, Qt::LeftButton); });
    // The new listing replaces the two lines left by the failed action instead of following them.
    EXPECT_EQ(Form.Memo1->toPlainText(), QStringLiteral("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB"));
}

} // namespace
