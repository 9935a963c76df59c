/*
 * Drives SafeReplace through successes, refusals and failures half-way, with the content coming
 * from a writer callback that puts bytes into a TByteSink. Replace and Outcome turn a save into
 * "saved" or an error text, and the tests then compare file content, identity, mode, links and
 * leftover names with the state before. The rule behind them is that a failed save shows the old
 * content or no file. Limits, signals, other users and mounts are handled in child processes,
 * which hand their result back as one text; such a text can hold several steps of a case, so the
 * order of its parts matters.
 */
#include "SafeReplace.h"
#include "FileTestSupport.h"
#include "WriteSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Catches only EInOutError. An exception of the writer's own passes through, so the test of a
// failing writer calls SafeReplace directly.
std::string Outcome(const TContentWriter& Writer, const std::string& Path,
                    std::chrono::milliseconds StallLimit = DefaultStallLimit)
{
    try {
        SafeReplace(Path, Writer, StallLimit);
        return "saved";
    } catch (const EInOutError& Error) {
        return std::to_string(Error.ErrorCode) + " " + Error.what();
    }
}

// The outcome of saving Content to Path as "saved" or "<errno> <message>".
std::string Replace(const std::string& Path, std::string_view Content,
                    std::chrono::milliseconds StallLimit = DefaultStallLimit)
{
    // The lambda holds a view, not a copy; Content has to live until the save returns, which it
    // does because the call is synchronous.
    return Outcome([Content](TByteSink& Sink) { Sink.Write(Content); }, Path, StallLimit);
}

// Size bytes in which every position shows its own character.
std::string Bytes(std::size_t Size, char First = 'a')
{
    // The characters repeat after 23 positions: with 'a', index 22 is 'w' and index 23 is 'a'
    // again. Losing a block of 4096 bytes still shows, as 4096 = 178 * 23 + 2 shifts what follows
    // by two characters.
    std::string Result(Size, '\0');
    for (std::size_t I = 0; I < Size; ++I) Result[I] = static_cast<char>(First + I % 23);
    return Result;
}

const std::string OldContent = "PCB FILE 4\r\nthe old listing\r\nENDPCB\r\n";

bool SameFile(const struct stat& A, const struct stat& B)
{
    // Inode numbers are unique only within one file system, so the device is compared as well.
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// A child's signal state as the save found it, or what changed.
std::string SignalStateAfter(const sigset_t& MaskBefore)
{
    // Returns an empty text when nothing changed, so a test can append it to an outcome and expect
    // nothing there.
    sigset_t Mask, Pending;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &Mask);
    ::sigpending(&Pending);
    std::string Changes;
    for (const int Signal : {SIGXFSZ, SIGPIPE}) {
        if (sigismember(&Mask, Signal) != sigismember(&MaskBefore, Signal))
            Changes += " mask of " + std::to_string(Signal) + " changed;";
        // A signal that was blocked beforehand may have been pending already, so it is not counted
        // as left by the save.
        if (sigismember(&Pending, Signal) && !sigismember(&MaskBefore, Signal))
            Changes += " " + std::to_string(Signal) + " left pending;";
    }
    return Changes;
}

using TSafeReplaceTest = TFolderTest;

// Pieces holds the size of each Write call, in order; the bytes come from one continuous pattern.
struct TPiecesCase {
    const char* Name;
    std::vector<std::size_t> Pieces;
};

// Piece sizes from 0 bytes to two mebibytes must add up to the same file, both for a new name and
// over an old file.
TEST_F(TSafeReplaceTest, WritesWhatTheWriterPutsOutInAnyPieces)
{
    // The mixed case comes to 4 MiB and 12 bytes, the middle-sized one to 300 * 10007 = 3002100
    // bytes, so neither total is a round block size.
    const std::vector<TPiecesCase> Cases = {
        {"nothing", {}},
        {"one empty piece", {0}},
        {"one piece", {100}},
        {"single bytes", std::vector<std::size_t>(5000, 1)},
        {"small and large mixed", {3, 0, 2 << 20, 7, 1 << 20, 1, (1 << 20) - 1, 2}},
        {"many of middle size", std::vector<std::size_t>(300, 10007)},
    };
    const std::string Target = Path("pads.pcb");
    for (const TPiecesCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::size_t Total = 0;
        for (const std::size_t Size : Case.Pieces) Total += Size;
        const std::string Expected = Bytes(Total);
        for (const bool Exists : {false, true}) {
            SCOPED_TRACE(Exists ? "over a file" : "new file");
            if (Exists) WriteFile(Target, OldContent);
            // The writer must run exactly once: running it again could repeat its side effects.
            int Calls = 0;
            EXPECT_EQ(Outcome(
                          [&](TByteSink& Sink) {
                              ++Calls;
                              std::size_t Offset = 0;
                              for (const std::size_t Size : Case.Pieces) {
                                  // For the sizes 3, 0 and 2 << 20 the offsets are 0, 3 and 3, so
                                  // an empty piece moves nothing.
                                  Sink.Write(std::string_view(Expected).substr(Offset, Size));
                                  Offset += Size;
                              }
                          },
                          Target),
                      "saved");
            EXPECT_EQ(Calls, 1);
            EXPECT_TRUE(ReadFile(Target) == Expected);
            EXPECT_EQ(Entries(), Names{"pads.pcb"});
            ::unlink(Target.c_str());
        }
    }
}

// Sets up four situations: no file, a file with one name, a file with two names and a link to a
// missing file. In all of them the writer's exception must come out and the folder must look as
// before.
TEST_F(TSafeReplaceTest, WriterThatFailsLeavesTheOldFileAndNothingElse)
{
    ASSERT_EQ(::mkdir(Path("user").c_str(), 0755), 0);
    const std::string Target = Path("user/pads.pcb");
    enum TKind { NewFile, SingleName, HardLinked, LinkToNoFile };
    for (const TKind Kind : {NewFile, SingleName, HardLinked, LinkToNoFile}) {
        SCOPED_TRACE(Kind);
        if (Kind == SingleName || Kind == HardLinked) WriteFile(Target, OldContent);
        if (Kind == HardLinked) {
            ASSERT_EQ(::link(Target.c_str(), Path("user/copy.pcb").c_str()), 0);
        }
        // The file that the save makes where the link leads goes again.
        const std::string Saved = Kind == LinkToNoFile ? Path("user/link.pcb") : Target;
        if (Kind == LinkToNoFile) {
            // The text is read from the link's folder, so it leads to Target, which does not exist
            // yet.
            ASSERT_EQ(::symlink("pads.pcb", Saved.c_str()), 0);
        }
        // Taken after the set-up, so for the dangling link it holds the link's name alone.
        const Names Before = Entries("user");
        int Calls = 0;
        try {
            // Called without Outcome, because the runtime_error itself has to arrive here.
            SafeReplace(Saved, [&](TByteSink& Sink) {
                ++Calls;
                // Enough to have reached the file before the failure.
                Sink.Write(Bytes(3 << 20));
                throw std::runtime_error("the writer gave up");
            });
            // Reached only if the save swallowed the writer's exception.
            ADD_FAILURE() << "saved";
        } catch (const std::runtime_error& Error) {
            EXPECT_STREQ(Error.what(), "the writer gave up");
        }
        EXPECT_EQ(Calls, 1);
        // No temporary file stays behind, and a file made at the end of the link is gone again.
        EXPECT_EQ(Entries("user"), Before);
        if (Kind == SingleName || Kind == HardLinked) {
            EXPECT_EQ(ReadFile(Target), OldContent);
        }
        if (Kind == HardLinked) {
            // With two names the content shows under both, so the old bytes must survive whichever
            // name is read.
            EXPECT_EQ(ReadFile(Path("user/copy.pcb")), OldContent);
        }
        ::unlink(Target.c_str());
        ::unlink(Path("user/copy.pcb").c_str());
        ::unlink(Path("user/link.pcb").c_str());
    }
}

// Sets fs.protected_symlinks to 1 for the test and back afterwards.
class TProtectedLinkTest : public TFolderTest {
protected:
    static constexpr const char* Setting = "/proc/sys/fs/protected_symlinks";

    // Previous stays empty unless the setting could be read, and TearDown goes by that. The value
    // is read back after writing, since the write may have no effect in a restricted environment.
    void SetUp() override
    {
        TFolderTest::SetUp();
        if (!IsRoot()) GTEST_SKIP() << "setting fs.protected_symlinks needs root";
        Previous = ReadFile(Setting);
        if (Previous.empty()) GTEST_SKIP() << "no fs.protected_symlinks here";
        WriteFile(Setting, "1\n");
        if (ReadFile(Setting) != "1\n") GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
    }

    // The framework runs this after a skipped SetUp too. The setting holds for the system and not
    // just this process, so it is put back before the folder goes.
    void TearDown() override
    {
        if (!Previous.empty()) WriteFile(Setting, Previous);
        TFolderTest::TearDown();
    }

    std::string Previous;
};

// One save through a link in a shared folder, given by who owns the link and who saves.
struct TLinkOwnerCase {
    const char* Name;
    uid_t LinkOwner; // who made the link in the shared folder
    uid_t Saver;     // who saves through it; 0: root, in this process
    bool TargetExists;
    std::string Expected;
};

// With the setting on, Linux refuses to follow a link in a sticky folder that all may write,
// unless the link belongs to the follower or to the folder's owner. The save has to refuse in the
// same cases, even when root is saving.
TEST_F(TProtectedLinkTest, AnotherUsersLinkInASharedFolderIsRefusedAsTheSystemRefusesIt)
{
    // Shared belongs to root here. A link made by Nobody is thus refused both to root and to
    // OtherUser with number 13, while a link of the saver's own is followed, also when the target
    // is still missing.
    const std::vector<TLinkOwnerCase> Cases = {
        {"another user's link to my file", Nobody, 0, true, "13 File access denied"},
        {"another user's link to a name of mine with no file yet", Nobody, 0, false, "13 File access denied"},
        {"another user's link, an ordinary user saving", Nobody, OtherUser, true, "13 File access denied"},
        {"my own link to my file", 0, 0, true, "saved"},
        {"my own link, an ordinary user", OtherUser, OtherUser, true, "saved"},
        {"my own link to a name with no file yet", OtherUser, OtherUser, false, "saved"},
    };
    const std::string Shared = Path("shared");
    const std::string Home = Path("home");
    const std::string Link = Shared + "/board.pcb";
    const std::string File = Home + "/board.pcb";
    const std::string Mine = "the victim's own board\r\n";
    const std::string New = "PCB FILE 4\r\nENDPCB\r\n";
    for (const TLinkOwnerCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Shared like the system's temporary folder: sticky, writable by all.
        ASSERT_EQ(::mkdir(Shared.c_str(), 0755), 0);
        // mkdir applies the umask to its mode, so the sticky bit and the write rights for all are
        // set separately.
        ASSERT_EQ(::chmod(Shared.c_str(), 01777), 0);
        ASSERT_EQ(::mkdir(Home.c_str(), 0755), 0);
        // Home belongs to the saver, so a refusal comes from the link and not from missing rights
        // in the target's folder.
        GiveToUser(Home, Case.Saver);
        if (Case.TargetExists) {
            WriteFile(File, Mine);
            GiveToUser(File, Case.Saver);
        }
        ASSERT_EQ(::symlink(File.c_str(), Link.c_str()), 0);
        GiveToUser(Link, Case.LinkOwner);

        // Root saves in this process; another user needs a child, since dropped rights should not
        // affect the tests that follow.
        const std::string Result = Case.Saver == 0 ? Replace(Link, New) : InChild([&] {
            const std::string Dropped = DropPrivileges(Case.Saver);
            return Dropped.empty() ? Replace(Link, New) : Dropped;
        });
        EXPECT_EQ(Result, Case.Expected);

        if (Case.Expected == "saved") {
            EXPECT_EQ(ReadFile(File), New);
        } else if (Case.TargetExists) {
            EXPECT_EQ(ReadFile(File), Mine);
        } else {
            // symlink_status does not follow links, so anything at all under the name would be
            // noticed.
            EXPECT_FALSE(fs::exists(fs::symlink_status(File)));
        }
        EXPECT_TRUE(S_ISLNK(Status(Link).st_mode));
        // The link must keep its text and its owner, whether the save went through or not.
        EXPECT_EQ(fs::read_symlink(Link).string(), File);
        EXPECT_EQ(Status(Link).st_uid, Case.LinkOwner);
        EXPECT_EQ(Entries("shared"), Names{"board.pcb"});
        EXPECT_EQ(Entries("home"),
                  (Case.TargetExists || Case.Expected == "saved") ? Names{"board.pcb"} : Names{});
        fs::remove_all(Shared);
        fs::remove_all(Home);
    }
}

// Checks that one save ends with an error, that signal mask and pending signals are as before, and
// that the same process can then save again.
TEST_F(TSafeReplaceTest, SizeLimitEndsTheSaveWithAnErrorAndTheToolGoesOn)
{
    const std::string Target = Path("pads.pcb");
    for (const bool Exists : {true, false}) {
        SCOPED_TRACE(Exists ? "over a file" : "new file");
        if (Exists) WriteFile(Target, OldContent);
        // The process set up as the programs set themselves up; the save
        // leaves that as it found it.
        const std::string Result = InChild([&] {
            IgnoreWriteSignals();
            sigset_t MaskBefore;
            ::pthread_sigmask(SIG_BLOCK, nullptr, &MaskBefore);
            rlimit Limit{};
            ::getrlimit(RLIMIT_FSIZE, &Limit);
            const rlim_t Unlimited = Limit.rlim_cur;
            // Only the soft limit is lowered, so it can be raised again further down. The 65536
            // bytes saved next are sixteen times the 4096 allowed.
            Limit.rlim_cur = 4096;
            if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) return std::string("no limit");
            std::string Report = Replace(Target, Bytes(64 << 10));
            // Looked at right after the failed save, before another save could hide a change.
            Report += ";" + SignalStateAfter(MaskBefore);
            Limit.rlim_cur = Unlimited;
            ::setrlimit(RLIMIT_FSIZE, &Limit);
            return Report + " then " + Replace(Path("after.pcb"), "next");
        });
        // Nothing stands between ";" and " then", which means that SignalStateAfter found no
        // change. Number 27 is EFBIG.
        EXPECT_EQ(Result, "27 I/O error 27; then saved");
        EXPECT_EQ(Entries(), Exists ? (Names{"after.pcb", "pads.pcb"}) : Names{"after.pcb"});
        if (Exists) {
            EXPECT_EQ(ReadFile(Target), OldContent);
        }
        ::unlink(Target.c_str());
        ::unlink(Path("after.pcb").c_str());
    }
}

// The writer hands the sink to a thread that was running before the save
// began: a thread that the save itself never touched.
std::string ReplaceFromAnotherThread(const std::string& Path, std::string_view Content)
{
    // Mutex guards Given, Done and Error, which the two threads use to hand the sink over and the
    // result back.
    std::mutex Mutex;
    std::condition_variable Changed;
    TByteSink* Given = nullptr;
    bool Done = false;
    std::exception_ptr Error;
    // Started before the save, then asleep until Given is set. It ends only once the save has
    // called the writer, so this helper needs a target whose save gets that far.
    std::thread Writing([&] {
        std::unique_lock Lock(Mutex);
        Changed.wait(Lock, [&] { return Given != nullptr; });
        try {
            Given->Write(Content);
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is carried
            // to the saving thread.
            Error = std::current_exception();
        }
        Done = true;
        Changed.notify_all();
    });
    const std::string Result = Outcome(
        [&](TByteSink& Sink) {
            std::unique_lock Lock(Mutex);
            // The pointer is good only during this call; the writer therefore waits for Done
            // before it returns.
            Given = &Sink;
            Changed.notify_all();
            // Waiting releases Mutex, which the other thread needs in order to wake up and write.
            Changed.wait(Lock, [&] { return Done; });
            // Thrown again inside the writer, so the save sees the failure as if the writer itself
            // had met it.
            if (Error) std::rethrow_exception(Error);
        },
        Path);
    Writing.join();
    return Result;
}

// SIGXFSZ goes to the thread that writes. Ignoring a signal holds for the whole process, while a
// signal mask changed by the save would cover just its own thread.
TEST_F(TSafeReplaceTest, ASinkWrittenFromAnotherThreadEndsAtTheSizeLimitWithAnError)
{
    const std::string Target = Path("pads.pcb");
    WriteFile(Target, OldContent);
    const std::string Result = InChild([&] {
        IgnoreWriteSignals();
        rlimit Limit{};
        ::getrlimit(RLIMIT_FSIZE, &Limit);
        // 3 << 20 bytes against a limit of 4096, so the file's limit is met however the sink
        // gathers its data.
        Limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) return std::string("no limit");
        return ReplaceFromAnotherThread(Target, Bytes(3 << 20));
    });
    EXPECT_EQ(Result, "27 I/O error 27");
    EXPECT_EQ(ReadFile(Target), OldContent);
    EXPECT_EQ(Entries(), Names{"pads.pcb"});
}

// A write to a FIFO without readers raises SIGPIPE and, if that is ignored, fails with EPIPE,
// number 32. The save must report that number and leave the signal state alone.
TEST_F(TSafeReplaceTest, ReaderLeavingAFifoEndsTheSaveWithAnError)
{
    const std::string Fifo = Path("pipe.pcb");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    const int Reader = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    // The reader takes a little of what arrives and goes away.
    std::thread Leaving([Reader] {
        pollfd Wait{Reader, POLLIN, 0};
        // Waits up to 20 seconds for the first bytes, so the reader leaves after the save has
        // begun and not before.
        if (::poll(&Wait, 1, 20000) == 1) {
            char Buffer[1000];
            [[maybe_unused]] const ssize_t Count = ::read(Reader, Buffer, sizeof Buffer);
        }
        ::close(Reader);
    });
    const std::string Result = InChild([&] {
        // Only the reader above holds the FIFO open for reading.
        ::close(Reader);
        IgnoreWriteSignals();
        sigset_t MaskBefore;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &MaskBefore);
        // 4 MiB do not fit into the pipe, so the save is still writing when the reader goes away.
        const std::string Report = Replace(Fifo, Bytes(4 << 20));
        return Report + ";" + SignalStateAfter(MaskBefore);
    });
    Leaving.join();
    // The text ends at ";" because the signal state did not change.
    EXPECT_EQ(Result, "32 I/O error 32;");
    EXPECT_TRUE(S_ISFIFO(Status(Fifo).st_mode));
    EXPECT_EQ(Entries(), Names{"pipe.pcb"});
}

// A reader that holds the FIFO open but takes nothing gives no error by itself; the stall limit
// has to end the save.
TEST_F(TSafeReplaceTest, FifoThatTakesNothingEndsTheSaveAfterAWhile)
{
    const std::string Fifo = Path("pipe.pcb");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    // A reader that never reads.
    const int Idle = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Idle, 0);
    const std::string Result = InChild([&] {
        // A save that waited for good would end here.
        ::alarm(60);
        // The pipe fills long before 1 MiB is written; after 200 milliseconds without progress the
        // save gives up with ETIMEDOUT, number 110.
        return Replace(Fifo, Bytes(1 << 20), std::chrono::milliseconds(200));
    });
    ::close(Idle);
    EXPECT_EQ(Result, "110 I/O error 110");
    EXPECT_TRUE(S_ISFIFO(Status(Fifo).st_mode));
    EXPECT_EQ(Entries(), Names{"pipe.pcb"});
}

// The stall limit counts from the last progress, not from the start of the save.
TEST_F(TSafeReplaceTest, FifoReadInBurstsWithPausesIsWaitedFor)
{
    const std::string Fifo = Path("pipe.pcb");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    const int Reader = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    const std::string Content = Bytes(1 << 20);
    std::string Received;
    // Two pauses, each shorter than the wait that ends the save, together
    // longer.
    constexpr std::chrono::milliseconds StallLimit(1000);
    // Two pauses of 600 milliseconds make 1200, more than the limit of 1000, while a single one
    // stays below it.
    constexpr std::chrono::milliseconds Pause(600);
    std::thread Slow([&] {
        // With false it stops once Received holds 65536 bytes or nothing comes for 100
        // milliseconds; with true it reads until the writer has closed the FIFO. Received grows
        // across the calls, so a second call with false can stop after its first read.
        const auto Drain = [&](bool ToTheEnd) {
            char Buffer[65536];
            for (;;) {
                pollfd Wait{Reader, POLLIN, 0};
                if (::poll(&Wait, 1, ToTheEnd ? 20000 : 100) != 1) return;
                const ssize_t Count = ::read(Reader, Buffer, sizeof Buffer);
                // 0 means that the writer has closed its end; a closed end also wakes poll, so the
                // last round does not wait for the timeout.
                if (Count <= 0) return;
                Received.append(Buffer, static_cast<std::size_t>(Count));
                if (!ToTheEnd && Received.size() >= 65536) return;
            }
        };
        for (int Count = 0; Count < 2; ++Count) {
            std::this_thread::sleep_for(Pause);
            Drain(false);
        }
        Drain(true);
    });
    EXPECT_EQ(Replace(Fifo, Content, StallLimit), "saved");
    // Received belongs to the other thread until this join.
    Slow.join();
    ::close(Reader);
    EXPECT_TRUE(Received == Content);
}

// In a child with mounts of its own: a small file system at Folder, of Type
// ("tmpfs", or "ext2" on a loop-mounted image); "" or why there is none.
std::string MountSmallDisk(const std::string& Folder, const std::string& Type)
{
    // Mounts made after this are seen in the child alone and go away with it, so a failed test
    // leaves no mount behind. A text that is not empty says why it could not be done.
    if (const std::string Private = EnterPrivateMounts(); !Private.empty()) return Private;
    if (Type == "tmpfs") {
        // 512 KiB hold the old file of about 20000 bytes and also the new 200000 bytes, once the
        // filler is gone.
        if (::mount("tmpfs", Folder.c_str(), "tmpfs", 0, "size=512k,mode=0755") != 0) return "no tmpfs";
        return "";
    }
    const std::string Image = Folder + ".img";
    // The image lies beside Folder, not in it, as the mount covers Folder. The option -m 0 keeps
    // no blocks back for root, so a disk that is full for a user is full for root too.
    const std::string Make = "truncate -s 2M '" + Image + "' && mkfs.ext2 -q -F -b 1024 -m 0 '" + Image +
                             "' >/dev/null 2>&1 && mount -o loop '" + Image + "' '" + Folder +
                             "' 2>/dev/null";
    if (std::system(Make.c_str()) != 0) return "no loop-mounted ext2 image";
    return "";
}

// Fills the file system that holds Folder.
void Fill(const std::string& Folder)
{
    const int Filler = ::open((Folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string Block(4096, 'f');
    // Writes whole blocks until one fails; a short write counts as progress and the next round
    // tries again.
    while (::write(Filler, Block.data(), Block.size()) > 0) {
    }
    // Halves the size from 2048 down to 1, so that at the end not even a single byte finds room.
    for (std::size_t Size = 2048; Size > 0; Size /= 2) {
        while (::write(Filler, Block.data(), Size) > 0) {
        }
    }
    ::close(Filler);
}

// One file on a small disk, with the owners and modes that make the save write in place.
struct TFullDiskCase {
    const char* Name;
    const char* Type;   // file system
    std::string Folder; // holding the file, under the disk
    mode_t FolderMode;
    uid_t FolderOwner;
    uid_t FileOwner;
    mode_t FileMode;
    bool SecondLink;
    uid_t Saver; // 0: root
};

// Check turns a case into a text made by SaveOnAFullDisk in a child, so the mounts stay out of
// this process.
class TFullDiskTest : public TFolderTest {
protected:
    void SetUp() override
    {
        TFolderTest::SetUp();
        if (!IsRoot()) GTEST_SKIP() << "mounting a small file system needs root";
    }

    // Runs each case on a fresh small disk that the save finds full.
    void Check(const std::vector<TFullDiskCase>& Cases);
};

// A file written in place on a full disk: the save fails with the disk's
// error and every name of the file shows the old content; with room again
// the same save succeeds in place. Reported by the child as one text.
std::string SaveOnAFullDisk(const TFullDiskCase& Case, const std::string& Disk, const std::string& Old)
{
    // The prefix lets Check tell a missing facility from a failed save.
    if (const std::string Mounted = MountSmallDisk(Disk, Case.Type); !Mounted.empty())
        return "skip: " + Mounted;
    const std::string Holder = Disk + "/" + Case.Folder;
    if (::mkdir(Holder.c_str(), 0755) != 0 ||
        ::chown(Holder.c_str(), Case.FolderOwner, Case.FolderOwner) != 0 ||
        ::chmod(Holder.c_str(), Case.FolderMode) != 0)
        return "no folder";
    const std::string Target = Holder + "/pads.pcb";
    const std::string Copy = Holder + "/copy.pcb";
    // Written before the disk is filled, so the old content itself has its room.
    WriteFile(Target, Old);
    if (::chown(Target.c_str(), Case.FileOwner, Case.FileOwner) != 0 ||
        ::chmod(Target.c_str(), Case.FileMode) != 0)
        return "no file";
    if (Case.SecondLink && ::link(Target.c_str(), Copy.c_str()) != 0) return "no link";
    // Device and inode from before the save, against which a replaced file is recognised.
    struct stat Before {};
    ::stat(Target.c_str(), &Before);
    Fill(Disk);

    // Ten times the old size and starting from another letter, so old and new content cannot be
    // taken for each other.
    const std::string Larger = Bytes(200000, 'A');
    // An ordinary user saves in a further child, which leaves this one root and able to remove the
    // filler and save again.
    const auto Save = [&] {
        return Case.Saver == 0 ? Replace(Target, Larger) : InChild([&] {
            const std::string Dropped = DropPrivileges(Case.Saver);
            return Dropped.empty() ? Replace(Target, Larger) : Dropped;
        });
    };
    // Describes the file as text: old, new or another content with its size, then what else
    // differs, such as a second name with other content, a new inode or stray files.
    const auto Names = [&] {
        std::string Result = Case.SecondLink ? " both names: " : " the name: ";
        const std::string Content = ReadFile(Target);
        Result += Content == Old      ? "old"
                  : Content == Larger ? "new"
                                      : "other (" + std::to_string(Content.size()) + ")";
        if (Case.SecondLink && ReadFile(Copy) != Content) Result += ", the second other";
        struct stat After {};
        ::stat(Target.c_str(), &After);
        if (!SameFile(Before, After)) Result += ", replaced";
        for (const fs::directory_entry& Entry : fs::directory_iterator(Holder)) {
            const std::string Name = Entry.path().filename().string();
            if (Name != "pads.pcb" && Name != "copy.pcb") Result += ", " + Name + " left";
        }
        return Result;
    };
    // The save and the look at the result are separate statements, which fixes their order.
    std::string Report = Save();
    Report += ";" + Names();
    ::unlink((Disk + "/filler").c_str());
    // With the filler gone, the same save to the same file must succeed.
    Report += "; with room " + Save();
    return Report + ";" + Names();
}

// Removes the empty mount point and the image after each case, before a skip can leave the
// function.
void TFullDiskTest::Check(const std::vector<TFullDiskCase>& Cases)
{
    // More than one block, less than the new content.
    const std::string Old = "PCB FILE 4\r\n" + Bytes(20000, '0') + "\r\nENDPCB\r\n";
    const std::string Disk = Path("disk");
    for (const TFullDiskCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_EQ(::mkdir(Disk.c_str(), 0755), 0);
        // When the child ends, its mounts end too, which is why the folder can be removed right
        // after.
        const std::string Report = InChild([&] { return SaveOnAFullDisk(Case, Disk, Old); });
        ::rmdir(Disk.c_str());
        ::unlink((Disk + ".img").c_str());
        // rfind with position 0 tests just the start of the text; substr(6) drops the six
        // characters of "skip: ".
        if (Report.rfind("skip: ", 0) == 0) GTEST_SKIP() << Report.substr(6);
        const std::string Which = Case.SecondLink ? " both names: " : " the name: ";
        // For a file with two names the whole text reads "28 I/O error 28; both names: old; with
        // room saved; both names: new".
        EXPECT_EQ(Report, "28 I/O error 28;" + Which + "old; with room saved;" + Which + "new");
    }
}

// A second name, a folder closed to the user and another user's file in a sticky folder rule out a
// renamed replacement, so the one copy of the old content is at stake.
TEST_F(TFullDiskTest, FileWrittenInPlaceKeepsItsOldContentWhenTheDiskIsFull)
{
    // The room for the new content is reserved first, which fails.
    Check({
        {"a second hard link", "tmpfs", "mine", 0755, 0, 0, 0644, true, 0},
        {"a folder the user may not write", "tmpfs", "theirs", 0755, 0, Nobody, 0644, false, Nobody},
        {"another user's file in a shared folder", "tmpfs", "shared", 01777, 0, 0, 0666, false, Nobody},
    });
}

// The old bytes are partly overwritten when the error comes, so the expected "old" proves that
// they were restored, in content and in length.
TEST_F(TFullDiskTest, FileWrittenInPlaceWhereNoRoomCanBeReservedGetsItsOldContentBack)
{
    // ext2 reserves nothing in advance: the write fails half-way and the old
    // content is put back.
    Check({
        {"a second hard link", "ext2", "mine", 0755, 0, 0, 0644, true, 0},
        {"a folder the user may not write", "ext2", "theirs", 0755, 0, Nobody, 0644, false, Nobody},
    });
}

// The extended attributes of Path, values included.
std::map<std::string, std::string> Attributes(const std::string& Path)
{
    // Uses the calls that do not follow links. Access control lists appear among the attributes
    // too, so comparing two such maps compares the lists as well.
    std::map<std::string, std::string> Result;
    std::string List(65536, '\0');
    const ssize_t Size = ::llistxattr(Path.c_str(), List.data(), List.size());
    // A failed listing becomes an entry of its own, so it cannot pass for a file without
    // attributes.
    if (Size < 0) return {{"error", std::strerror(errno)}};
    for (std::size_t Start = 0; Start < static_cast<std::size_t>(Size);) {
        // The names stand one after another, each ended by a NUL. For "user.a" and "user.bc" the
        // starts are 0 and 7, and the loop ends at 15.
        const std::string Name(List.c_str() + Start);
        Start += Name.size() + 1;
        std::string Value(65536, '\0');
        const ssize_t Length = ::lgetxattr(Path.c_str(), Name.c_str(), Value.data(), Value.size());
        // A value that cannot be read is entered as empty, and its name stays in the map.
        Value.resize(Length < 0 ? 0 : static_cast<std::size_t>(Length));
        Result[Name] = Value;
    }
    return Result;
}

bool RunCommand(const std::string& Command)
{
    // True only if the shell command ends with status 0.
    return std::system((Command + " 2>&1").c_str()) == 0;
}

// What User gets when opening Path for reading: its content or the error.
std::string ReadAs(uid_t User, const std::string& Path)
{
    return InChild([&] {
        const std::string Dropped = DropPrivileges(User);
        if (!Dropped.empty()) return Dropped;
        // Opened here first so that a refusal comes back as the system's error text; the content
        // is read after that.
        const int Fd = ::open(Path.c_str(), O_RDONLY);
        if (Fd < 0) return std::string(std::strerror(errno));
        ::close(Fd);
        return ReadFile(Path);
    });
}

struct TAttributeCase {
    const char* Name;
    uid_t Owner;                // of the folder and the file
    mode_t FileMode;            // before the access control list
    const char* FileAcl;        // setfacl -m on the file, or nullptr
    const char* FolderAcl;      // setfacl -d -m on the folder, or nullptr
    bool UserAttribute;         // user.origin on the file
    bool TrustedAttribute;      // trusted.origin, which only root sees
    bool SameInode;             // written in place rather than replaced
    std::string NobodyReads;    // what user 65534 (of the file's group) gets
    std::string OtherUserReads; // what user 65533 gets
};

// A replacement is a new file, so lists, attributes, owner and mode have to be carried over from
// the old one. What two other users can read afterwards tests the effect as well as the
// attributes.
TEST_F(TSafeReplaceTest, ReplacementKeepsWhoMayReadAndWriteTheFile)
{
    if (!IsRoot()) GTEST_SKIP() << "files of several users need root";
    if (!RunCommand("command -v setfacl >/dev/null"))
        GTEST_SKIP() << "setfacl is not installed (Debian package acl)";
    // Tries an attribute on a throw-away file, because not every file system takes user
    // attributes.
    WriteFile(Path("probe"), "");
    if (::setxattr(Path("probe").c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system takes no user extended attributes";
    ::unlink(Path("probe").c_str());
    const std::string New = "PCB FILE 4\r\nnew\r\nENDPCB\r\n";
    // Taken from strerror, as ReadAs does, so the comparison does not depend on the wording.
    const std::string Denied = std::strerror(EACCES);
    // In the first case user 65534 is denied as a member of the file's group while 65533 is let in
    // by name. In the second the mode 0640 lets the group read and shuts 65533 out. The write-only
    // file is closed to its own owner for reading.
    const std::vector<TAttributeCase> Cases = {
        // The group owns the file but its entry denies it; a named user may write.
        {"named user allowed, owning group denied", 0, 0640, "u:65533:rw-,g::---,m::rw-", nullptr, true, true,
         false, Denied, New},
        // The folder's default list would let user 65533 in; the file's did not.
        {"default list of the folder, none on the file", 0, 0640, nullptr, "u:65533:rw-", false, false, false,
         New, Denied},
        {"an ordinary user's own file with a list", Nobody, 0600, "u:65533:r--", nullptr, true, false, false,
         New, New},
        // Its attributes cannot be read to be carried over: written in place.
        {"an ordinary user's write-only file", Nobody, 0200, nullptr, nullptr, true, false, true, Denied,
         Denied},
    };
    for (const TAttributeCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Holder = Path("board");
        const std::string Target = Holder + "/pads.pcb";
        ASSERT_EQ(::mkdir(Holder.c_str(), 0755), 0);
        GiveToUser(Holder, Case.Owner);
        WriteFile(Target, OldContent);
        // The group of the file is the one of user 65534.
        ASSERT_EQ(::chown(Target.c_str(), Case.Owner, Nobody), 0);
        // Follows the chown, which may clear mode bits, and comes before setfacl, since chmod on a
        // file with a list changes the list's mask.
        ASSERT_EQ(::chmod(Target.c_str(), Case.FileMode), 0);
        if (Case.FileAcl) {
            ASSERT_TRUE(RunCommand("setfacl -m '" + std::string(Case.FileAcl) + "' '" + Target + "'"));
        }
        // Set after the file was made, so the old file did not inherit the list but a replacement
        // created in the folder would.
        if (Case.FolderAcl) {
            ASSERT_TRUE(RunCommand("setfacl -d -m '" + std::string(Case.FolderAcl) + "' '" + Holder + "'"));
        }
        if (Case.UserAttribute) {
            ASSERT_EQ(::setxattr(Target.c_str(), "user.origin", "board 7", 7, 0), 0);
        }
        if (Case.TrustedAttribute) {
            ASSERT_EQ(::setxattr(Target.c_str(), "trusted.origin", "tool", 4, 0), 0);
        }
        // Taken by root after the whole set-up, so trusted attributes are included.
        const std::map<std::string, std::string> Before = Attributes(Target);
        const struct stat StatusBefore = Status(Target);

        // A file of root is saved by root in this process, others by their owner in a child.
        EXPECT_EQ(Case.Owner == 0 ? Replace(Target, New) : InChild([&] {
                      const std::string Dropped = DropPrivileges(Case.Owner);
                      return Dropped.empty() ? Replace(Target, New) : Dropped;
                  }),
                  "saved");

        EXPECT_EQ(ReadFile(Target), New);
        EXPECT_EQ(Attributes(Target), Before);
        // 07777 drops the file type and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(Mode(Target), StatusBefore.st_mode & 07777);
        EXPECT_EQ(SameFile(Status(Target), StatusBefore), Case.SameInode);
        EXPECT_EQ(ReadAs(Nobody, Target), Case.NobodyReads);
        EXPECT_EQ(ReadAs(OtherUser, Target), Case.OtherUserReads);
        EXPECT_EQ(Entries("board"), Names{"pads.pcb"});
        fs::remove_all(Holder);
    }
}

// SIGKILL cannot be caught, so no clean-up code runs. What the folder shows is what the save had
// on disk under a name at that moment.
TEST_F(TSafeReplaceTest, SaveKilledHalfWayLeavesNoFileBehind)
{
    const std::string Target = Path("pads.pcb");
    for (const bool Exists : {true, false}) {
        SCOPED_TRACE(Exists ? "over a file" : "new file");
        if (Exists) WriteFile(Target, OldContent);
        const std::string Result = InChild([&] {
            SafeReplace(Target, [](TByteSink& Sink) {
                // More than is gathered before it reaches the file.
                Sink.Write(Bytes(8 << 20));
                ::raise(SIGKILL);
            });
            return std::string("saved");
        });
        // InChild reports the signal's number as the status, which shows that the save did not
        // simply return.
        EXPECT_EQ(Result, "child ended with status " + std::to_string(SIGKILL));
        if (Exists) {
            EXPECT_EQ(Entries(), Names{"pads.pcb"});
            EXPECT_EQ(ReadFile(Target), OldContent);
        } else {
            EXPECT_EQ(Entries(), Names{});
        }
        ::unlink(Target.c_str());
    }
}

// The Record kinds use fcntl locks of a process, the Description kinds fcntl locks of an open file
// description, the Flock kinds flock.
enum class TLockKind {
    RecordWrite,
    RecordRead,
    RecordOneByte,
    DescriptionWrite,
    DescriptionRead,
    FlockExclusive,
    FlockShared
};

// A lock on a file, held by another process until destroyed.
class THeldLock {
public:
    // Forks a holder, since record locks do not conflict within one process. Ready carries its
    // answer to this process, and Release tells it when to let go. The constructor returns once
    // the lock is held or has failed, which Locked tells.
    THeldLock(const std::string& Path, TLockKind Kind)
    {
        int Ready[2], Release[2];
        if (::pipe(Ready) != 0 || ::pipe(Release) != 0) return;
        Holder_ = ::fork();
        // The holder closes its own copy of Release[1]; otherwise its read below would not see the
        // end of the pipe when the parent closes the other copy.
        if (Holder_ == 0) {
            ::close(Ready[0]);
            ::close(Release[1]);
            const int Fd = ::open(Path.c_str(), O_RDWR);
            // Zeroed, so a length of 0 makes the lock reach to the end of the file; the
            // description locks also need the process field to be 0.
            struct flock Range {};
            Range.l_whence = SEEK_SET;
            Range.l_type =
                Kind == TLockKind::RecordRead || Kind == TLockKind::DescriptionRead ? F_RDLCK : F_WRLCK;
            // Locks just the byte at offset 5, to show that a lock on part of the file is enough
            // for a refusal.
            if (Kind == TLockKind::RecordOneByte) {
                Range.l_start = 5;
                Range.l_len = 1;
            }
            bool Locked = false;
            // The attempts do not wait: a lock that cannot be had at once is answered with 'n'.
            switch (Kind) {
            case TLockKind::RecordWrite:
            case TLockKind::RecordRead:
            case TLockKind::RecordOneByte:
                Locked = ::fcntl(Fd, F_SETLK, &Range) == 0;
                break;
            case TLockKind::DescriptionWrite:
            case TLockKind::DescriptionRead:
                Locked = ::fcntl(Fd, F_OFD_SETLK, &Range) == 0;
                break;
            case TLockKind::FlockExclusive:
                Locked = ::flock(Fd, LOCK_EX | LOCK_NB) == 0;
                break;
            case TLockKind::FlockShared:
                Locked = ::flock(Fd, LOCK_SH | LOCK_NB) == 0;
                break;
            }
            const char Answer = Locked ? 'y' : 'n';
            [[maybe_unused]] const ssize_t Sent = ::write(Ready[1], &Answer, 1);
            char Ignored;
            // Blocks until the parent closes its end, when read returns 0. The lock is held for as
            // long as that takes and goes with the process.
            [[maybe_unused]] const ssize_t Got = ::read(Release[0], &Ignored, 1);
            ::_exit(0);
        }
        ::close(Ready[1]);
        ::close(Release[0]);
        Release_ = Release[1];
        char Answer = 'n';
        // Stays false if the fork failed or the holder ended without an answer.
        Locked_ = Holder_ > 0 && ::read(Ready[0], &Answer, 1) == 1 && Answer == 'y';
        ::close(Ready[0]);
    }
    ~THeldLock() { Release(); }
    // A copy would close the same descriptor and wait for the same process a second time.
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

    bool Locked() const { return Locked_; }

    // Closing the pipe lets the holder end, and waiting for it makes sure the lock is gone before
    // this returns.
    void Release()
    {
        if (Holder_ <= 0) return;
        ::close(Release_);
        ::waitpid(Holder_, nullptr, 0);
        // Makes a second call do nothing, so the destructor may follow an explicit Release.
        Holder_ = -1;
    }

private:
    pid_t Holder_ = -1;
    int Release_ = -1;
    bool Locked_ = false;
};

struct TLockCase {
    const char* Name;
    TLockKind Kind;
};

// Shared and read locks refuse the save as well, since a reader in the middle of the file must not
// see it change.
TEST_F(TSafeReplaceTest, LocksThatOtherProgramsHoldRefuseTheSave)
{
    const std::vector<TLockCase> Cases = {
        {"record write lock (fcntl)", TLockKind::RecordWrite},
        {"record read lock (fcntl)", TLockKind::RecordRead},
        {"record lock on one byte (fcntl)", TLockKind::RecordOneByte},
        {"open file description write lock", TLockKind::DescriptionWrite},
        {"open file description read lock", TLockKind::DescriptionRead},
        {"exclusive flock", TLockKind::FlockExclusive},
        {"shared flock", TLockKind::FlockShared},
    };
    const std::string Target = Path("pads.pcb");
    for (const TLockCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFile(Target, OldContent);
        THeldLock Lock(Target, Case.Kind);
        // Without this check a lock that was not obtained would look like a save that ignored it.
        ASSERT_TRUE(Lock.Locked());
        EXPECT_EQ(Replace(Target, "new\r\n"), "11 I/O error 11");
        EXPECT_EQ(ReadFile(Target), OldContent);
        EXPECT_EQ(Entries(), Names{"pads.pcb"});
        Lock.Release();
        // The same save succeeds after the release, so the lock alone caused the refusal.
        EXPECT_EQ(Replace(Target, "new\r\n"), "saved");
        EXPECT_EQ(ReadFile(Target), "new\r\n");
    }
}

// A mode before a write and the modes expected after it, for the file's owner and for root.
struct TSetIdCase {
    mode_t Before;
    mode_t AfterByOwner; // an ordinary user saving his own file
    mode_t AfterByRoot;
};

// The mode that a plain write of one byte by User leaves on a file of Mode.
mode_t ModeAfterPlainWrite(const std::string& Path, mode_t Mode, uid_t User)
{
    WriteFile(Path, OldContent);
    GiveToUser(Path, User);
    // Follows the change of owner, which may clear set-id bits.
    EXPECT_EQ(::chmod(Path.c_str(), Mode), 0);
    EXPECT_EQ(InChild([&] {
                  // Rights are dropped before the file is opened and written, so the kernel treats
                  // the write as User's.
                  const std::string Dropped = User == 0 ? "" : DropPrivileges(User);
                  const int Fd = ::open(Path.c_str(), O_WRONLY);
                  const bool Written = Fd >= 0 && ::write(Fd, "x", 1) == 1;
                  ::close(Fd);
                  return Dropped.empty() && Written ? "written" : "not written";
              }),
              "written");
    // Qualified because the parameter Mode hides the function of that name.
    const mode_t After = ::Mode(Path);
    ::unlink(Path.c_str());
    return After;
}

// The table is first checked against a real one-byte write on this system and then used for the
// save, so both must agree with it.
TEST_F(TSafeReplaceTest, SetIdBitsEndAsAPlainWriteLeavesThem)
{
    if (!IsRoot()) GTEST_SKIP() << "comparing an ordinary user with root needs root";
    // When an ordinary user writes, 04755 and 02755 both become 0755. 02644 stays, as set-group-id
    // without group execute is not cleared by a write, and root's writes keep the bits.
    const std::vector<TSetIdCase> Cases = {
        {04755, 0755, 04755},  {02755, 0755, 02755}, {06755, 0755, 06755},
        {02644, 02644, 02644}, {04644, 0644, 04644}, {0755, 0755, 0755},
    };
    ASSERT_EQ(::mkdir(Path("user").c_str(), 0755), 0);
    GiveToUser(Path("user"));
    const std::string Target = Path("user/tool.pcb");
    for (const TSetIdCase& Case : Cases) {
        SCOPED_TRACE(Case.Before);
        // The file belongs to whoever saves it, so the two rounds differ in the saver's rights and
        // not in a foreign owner.
        for (const uid_t Saver : {Nobody, uid_t{0}}) {
            SCOPED_TRACE(Saver);
            const mode_t Expected = Saver == 0 ? Case.AfterByRoot : Case.AfterByOwner;
            EXPECT_EQ(ModeAfterPlainWrite(Path("user/plain.pcb"), Case.Before, Saver), Expected);
            WriteFile(Target, OldContent);
            GiveToUser(Target, Saver);
            ASSERT_EQ(::chmod(Target.c_str(), Case.Before), 0);
            EXPECT_EQ(InChild([&] {
                          const std::string Dropped = Saver == 0 ? "" : DropPrivileges(Saver);
                          return Dropped.empty() ? Replace(Target, "new\r\n") : Dropped;
                      }),
                      "saved");
            EXPECT_EQ(ReadFile(Target), "new\r\n");
            EXPECT_EQ(Mode(Target), Expected);
            ::unlink(Target.c_str());
        }
    }
}

} // namespace
