/*
 * Drives the Save button at targets that cannot be written: a pipe that nobody drains and a link
 * that the kernel refuses to follow. Each test builds its target in the fixture's temporary
 * folder, clicks Create to fill the pane, then calls SaveOver, which answers the modal windows in
 * turn and hands back the error box. The pane must still hold its listing after the failure.
 */
#include "FormFixture.h"
#include "ModalAnswerer.h"
#include "PaneText.h"

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Bytes(const std::string& Path)
{
    // A file that cannot be opened gives an empty string, which the link test uses to notice that
    // the setting is missing.
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void Put(const std::string& Path, const std::string& Content)
{
    std::ofstream(Path, std::ios::binary) << Content;
}

// The window and a fresh folder for the files it saves.
class TForm1SaveFailure : public TFormTest {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
    }

    std::string PathOf(const char* Name) const
    {
        return QFile::encodeName(Folder.filePath(QString::fromLatin1(Name))).toStdString();
    }

    // Presses Save, names Path, confirms replacing it and records the error box.
    void SaveOver(const std::string& Path, TBoxSeen& Error)
    {
        TBoxSeen Confirm;
        AnswerModals({SaveAs(QFile::decodeName(Path.c_str())), PressInBox(Confirm, QStringLiteral("&Yes")),
                      PressInBox(Error, QStringLiteral("OK"))},
                     [&] { Click(Form.Button2); });
        EXPECT_EQ(Confirm.Text, QStringLiteral("File exists, Replace?"));
        EXPECT_EQ(Error.Title, TestTitle());
        EXPECT_EQ(Error.Icon, QMessageBox::Critical);
    }

    QTemporaryDir Folder;
};

TEST_F(TForm1SaveFailure, FifoThatTakesNothingEndsTheSaveAndTheWindowAnswersAgain)
{
    const std::string Fifo = PathOf("pipe.pcb");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    // A reader that never reads, and a listing far larger than the pipe holds.
    const int Idle = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the read end open while there is no writer yet. With a reader in place, an
    // open for writing does not wait for one either.
    ASSERT_GE(Idle, 0);
    Type(Form.Edit4, QStringLiteral("5000"));
    Click(Form.Button1);
    TBoxSeen Error;
    SaveOver(Fifo, Error);
    ::close(Idle);
    EXPECT_EQ(Error.Text, QStringLiteral("I/O error 110."));
    // Each pad takes three lines, so 5000 columns in one row give 15000 lines; the block count
    // shows that they outlast the failed save.
    EXPECT_EQ(Form.Memo1->document()->blockCount(), 5000 * 3 / static_cast<int>(LinesPerBlock) + 1);
    Click(Form.Button3);
    EXPECT_EQ(Pane(), QString());
    EXPECT_TRUE(Form.close());
    EXPECT_FALSE(Form.isVisible());
}

constexpr const char* ProtectedSymlinks = "/proc/sys/fs/protected_symlinks";

TEST_F(TForm1SaveFailure, AnotherUsersLinkInASharedFolderIsRefusedInTheErrorBox)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "setting fs.protected_symlinks and owning a link as another user need root";
    const std::string Previous = Bytes(ProtectedSymlinks);
    if (Previous.empty()) GTEST_SKIP() << "no fs.protected_symlinks here";
    Put(ProtectedSymlinks, "1\n");
    // Put does not report a failed write, so only reading the value back tells whether the setting
    // took.
    if (Bytes(ProtectedSymlinks) != "1\n") GTEST_SKIP() << "fs.protected_symlinks cannot be set here";

    // A board of the user's, and a link to it that another user planted in a
    // folder shared like the system's temporary folder.
    const std::string Board = PathOf("board.pcb");
    const std::string Shared = PathOf("shared");
    const std::string Link = Shared + "/board.pcb";
    Put(Board, "the user's own board\r\n");
    ASSERT_EQ(::mkdir(Shared.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Shared.c_str(), 01777), 0);
    ASSERT_EQ(::symlink(Board.c_str(), Link.c_str()), 0);
    // The kernel's rule covers links in sticky, world-writable folders whose owner is neither the
    // one following them nor the folder's owner. lchown changes the link itself; chown would
    // follow it and change Board's owner.
    ASSERT_EQ(::lchown(Link.c_str(), 65534, 65534), 0);

    Click(Form.Button1);
    TBoxSeen Error;
    SaveOver(Link, Error);
    Put(ProtectedSymlinks, Previous);
    EXPECT_EQ(Error.Text, QStringLiteral("File access denied."));
    EXPECT_EQ(Bytes(Board), "the user's own board\r\n");
    EXPECT_EQ(Pane(), DefaultPane);
}

} // namespace
