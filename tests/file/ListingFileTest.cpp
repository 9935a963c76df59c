#include "ListingFile.h"
#include "CollectingSink.h"
#include "FileTestSupport.h"
#include "GenerationTestHelpers.h"
#include "ListingText.h"
#include "PadPlacement.h"
#include "WriteSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Written out as a literal rather than taken from the generator, so a change in GeneratePadListing
// or in the line ends shows as a difference.
const std::string DefaultListingBytes = "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";

// Lines carry no line break of their own. An empty vector gives a listing without lines, saved as
// 0 bytes, while {""} gives one empty line, saved as the two bytes CR LF.
TPadListing MakeListing(const std::vector<std::string>& Lines)
{
    TPadListing Listing;
    for (const std::string& Line : Lines) Listing.Add(Line);
    return Listing;
}

TPadListing DefaultListing()
{
    TPadListing Listing;
    GeneratePadListing(Array({}), Listing);
    return Listing;
}

// The lines of Text, which holds a '\n' between lines, as the pane does.
TPadListing LinesOf(std::string_view Text)
{
    TPadListing Listing;
    // The loop has no end condition of its own: it leaves after adding the piece behind the last
    // break. Text ending in '\n' therefore yields one more, empty line, and empty text yields a
    // single empty line.
    for (std::size_t Start = 0;;) {
        const std::size_t Break = Text.find('\n', Start);
        // For the last line Break is npos, and npos - Start still exceeds what is left, so substr
        // stops at the end of Text. With "a\nb" the first pass adds "a" from 0 to 1 and the second
        // adds "b" from 2 on.
        Listing.Add(Text.substr(Start, Break - Start));
        if (Break == std::string_view::npos) return Listing;
        Start = Break + 1;
    }
}

// The outcome of a save as "saved" or "<errno> <message>".
std::string Save(const std::string& Path, const TPadListing& Listing)
{
    try {
        WriteLinesFile(Path, Listing);
        return "saved";
    } catch (const EInOutError& Error) {
        return std::to_string(Error.ErrorCode) + " " + Error.what();
    }
}

using TListingFileTest = TFolderTest;

// One save: what was there before, what is saved and the exact bytes expected afterwards.
struct TContentCase {
    const char* Name;
    std::optional<std::string> Old; // the file's content before, if it exists
    TPadListing Listing;
    std::string Expected;
};

TEST_F(TListingFileTest, WritesEachLineWithCrLfAndNothingElse)
{
    // No lines and one empty line must stay distinct: 0 bytes against 2. The 10000 byte file must
    // shrink to the 6 bytes of "a\r\nb\r\n". The hand-edited lines show that bytes inside a line
    // pass unchanged: a line that ends in CR comes out as CR CR LF, and a NUL survives because the
    // source string is given its length 8 and the expected one has the s suffix.
    const std::vector<TContentCase> Cases = {
        {"default listing", std::nullopt, DefaultListing(), DefaultListingBytes},
        {"the pane at start-up", std::nullopt, MakeListing({"Memo1"}), "Memo1\r\n"},
        {"empty pane", std::nullopt, MakeListing({}), ""},
        {"empty pane over a file", "PCB FILE 4\r\nENDPCB\r\n", MakeListing({}), ""},
        {"one empty line", std::nullopt, MakeListing({""}), "\r\n"},
        {"shorter over longer", std::string(10000, 'x'), MakeListing({"a", "b"}), "a\r\nb\r\n"},
        {"default over another listing", "PCB FILE 4\r\nFP\r\n1 2 3 4 5 6 7 8\r\n0\r\nENDPCB\r\n",
         DefaultListing(), DefaultListingBytes},
        {"hand-edited", std::nullopt,
         MakeListing({"", "  spaced  ", "tab\there", "cr\rinside", "ends in cr\r",
                      std::string("nul\0byte", 8), "\xe4\xf6\xfc\xdf", "\xff\x7f\x01", "PCB FILE 4 "}),
         "\r\n  spaced  \r\ntab\there\r\ncr\rinside\r\nends in cr\r\r\nnul\0byte\r\n"
         "\xe4\xf6\xfc\xdf\r\n\xff\x7f\x01\r\nPCB FILE 4 \r\n"s},
    };
    const std::string Target = Path("pads.pcb");
    for (const TContentCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Without an old content the name must not exist before the save; the unlink at the end of
        // the previous pass sees to that.
        if (Case.Old) WriteFile(Target, *Case.Old);
        EXPECT_EQ(Save(Target, Case.Listing), "saved");
        EXPECT_EQ(ReadFile(Target), Case.Expected);
        // No temporary file stays behind.
        EXPECT_EQ(Entries(), Names{"pads.pcb"});
        ::unlink(Target.c_str());
    }
}

// Covers a listing large enough to be written in several parts, built in the form in which the
// pane holds its text.
TEST_F(TListingFileTest, PaneTextRoundTripsThroughTheFile)
{
    // More than one write chunk, and one line longer than a whole chunk.
    std::string Text = "PCB FILE 4\n";
    // The 300000 rounds add three lines apiece. Coordinates grow in length and one of them turns
    // negative from the second round on, so line breaks do not fall at regular distances.
    for (int Pad = 0; Pad < 300000; ++Pad) {
        Text += "FP\n" + std::to_string(Pad * 37) + " " + std::to_string(-Pad) + " 62 62 1 42 1 13\n0\n";
    }
    // 9 << 20 is 9437184 characters without a break.
    Text += std::string(9 << 20, 'L') + "\nENDPCB";
    // Text has no break after ENDPCB, but the file ends its last line too, so one '\n' is added
    // before the conversion.
    const std::string Expected = WithCrLf(Text + "\n");

    const TPadListing Listing = LinesOf(Text);
    // One header line, 300000 times three pad lines, the long line and ENDPCB: 1 + 900000 + 1 + 1
    // = 900003.
    EXPECT_EQ(Listing.Count(), 900003u);
    const std::string Target = Path("pads.pcb");
    EXPECT_EQ(Save(Target, Listing), "saved");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, many megabytes long,
    // on a mismatch.
    EXPECT_TRUE(ReadFile(Target) == Expected);
    EXPECT_EQ(Entries(), Names{"pads.pcb"});
}

// Holds whether the save writes into the old file or puts a new one in its place: the mode seen
// under the name must not change.
TEST_F(TListingFileTest, ExistingFileKeepsItsPermissionBits)
{
    const std::string Target = Path("pads.pcb");
    // 0666 has bits that a umask such as 022 takes away, so a replacement merely created with the
    // old bits and left at that would fail here.
    for (const mode_t Bits : {0600, 0640, 0604, 0751, 0666}) {
        // The trace prints the bits in decimal: 0640 appears as 416.
        SCOPED_TRACE(Bits);
        WriteFile(Target, "old\r\n");
        ASSERT_EQ(::chmod(Target.c_str(), Bits), 0);
        EXPECT_EQ(Save(Target, MakeListing({"new"})), "saved");
        EXPECT_EQ(ReadFile(Target), "new\r\n");
        EXPECT_EQ(Mode(Target), Bits);
        ::unlink(Target.c_str());
    }
}

// Compares the saved file with one made by a plain open under the same umask, so the expected mode
// comes both from the formula and from the system.
TEST_F(TListingFileTest, NewFileGetsTheModeOfAPlainCreate)
{
    for (const mode_t Mask : {022, 027, 077, 0, 002}) {
        SCOPED_TRACE(Mask);
        // The umask belongs to the whole process. It is put back before the first ASSERT, which
        // leaves the test on failure and would otherwise let the changed mask reach later tests.
        const mode_t Previous = ::umask(Mask);
        EXPECT_EQ(Save(Path("pads.pcb"), DefaultListing()), "saved");
        // O_EXCL makes the open fail if the name already exists, so the mode compared below is
        // that of a file created just now.
        const int Plain = ::open(Path("plain.pcb").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ::umask(Previous);
        ASSERT_GE(Plain, 0);
        ::close(Plain);
        // With mask 027 this is 0666 & ~027 = 0640, with mask 0 the full 0666.
        EXPECT_EQ(Mode(Path("pads.pcb")), 0666 & ~Mask);
        EXPECT_EQ(Mode(Path("pads.pcb")), Mode(Path("plain.pcb")));
        ::unlink(Path("pads.pcb").c_str());
        ::unlink(Path("plain.pcb").c_str());
    }
}

// The new content must not turn the file into one of the saving user, here root.
TEST_F(TListingFileTest, ExistingFileKeepsItsOwnerAndGroup)
{
    if (!IsRoot()) GTEST_SKIP() << "only root may give a file to another user";
    const std::string Target = Path("pads.pcb");
    WriteFile(Target, "old\r\n");
    ASSERT_EQ(::chown(Target.c_str(), Nobody, Nobody), 0);
    // Set after the owner, since a chown may clear the set-id bits.
    ASSERT_EQ(::chmod(Target.c_str(), 02664), 0);
    EXPECT_EQ(Save(Target, DefaultListing()), "saved");
    EXPECT_EQ(ReadFile(Target), DefaultListingBytes);
    EXPECT_EQ(Status(Target).st_uid, Nobody);
    EXPECT_EQ(Status(Target).st_gid, Nobody);
    // Changing the owner clears the set-group-id bit; it must come back.
    EXPECT_EQ(Mode(Target), 02664u);
}

// One chain of links. A link's text is stored as given, so a relative one is read from the folder
// that holds the link.
struct TLinkCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Links; // name, link text; the first is saved to
    std::string File;                                       // the file at the end of the chain
};

TEST_F(TListingFileTest, SymbolicLinksAreFollowedAndKept)
{
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    const std::vector<TLinkCase> Cases = {
        {"relative, same folder", {{"link.pcb", "real.pcb"}}, "real.pcb"},
        {"relative, into a folder", {{"link.pcb", "sub/real.pcb"}}, "sub/real.pcb"},
        {"absolute", {{"link.pcb", Path("sub/real.pcb")}}, "sub/real.pcb"},
        // The second link is read from its own folder, not from the first's.
        {"chain", {{"link.pcb", "sub/link2.pcb"}, {"sub/link2.pcb", "real.pcb"}}, "sub/real.pcb"},
        {"chain back up", {{"sub/link.pcb", "../link2.pcb"}, {"link2.pcb", "real.pcb"}}, "real.pcb"},
    };
    for (const TLinkCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFile(Path(Case.File), "old\r\n");
        ASSERT_EQ(::chmod(Path(Case.File).c_str(), 0640), 0);
        for (const auto& [Name, Text] : Case.Links) ASSERT_EQ(::symlink(Text.c_str(), Path(Name).c_str()), 0);

        EXPECT_TRUE(FileExists(Path(Case.Links.front().first)));
        EXPECT_EQ(Save(Path(Case.Links.front().first), DefaultListing()), "saved");
        EXPECT_EQ(ReadFile(Path(Case.File)), DefaultListingBytes);
        EXPECT_EQ(Mode(Path(Case.File)), 0640u);
        for (const auto& [Name, Text] : Case.Links) {
            EXPECT_TRUE(S_ISLNK(Status(Path(Name)).st_mode)) << Name;
            EXPECT_EQ(fs::read_symlink(Path(Name)).string(), Text);
            ::unlink(Path(Name).c_str());
        }
        ::unlink(Path(Case.File).c_str());
        EXPECT_EQ(Entries(), Names{"sub"});
        EXPECT_EQ(Entries("sub"), Names{});
    }
}

TEST_F(TListingFileTest, DanglingLinkNeedsNoConfirmationAndGetsItsTarget)
{
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("sub/new.pcb", Path("link.pcb").c_str()), 0);
    EXPECT_FALSE(FileExists(Path("link.pcb")));
    EXPECT_EQ(Save(Path("link.pcb"), MakeListing({"Memo1"})), "saved");
    EXPECT_TRUE(S_ISLNK(Status(Path("link.pcb")).st_mode));
    EXPECT_EQ(ReadFile(Path("sub/new.pcb")), "Memo1\r\n");
    EXPECT_TRUE(FileExists(Path("link.pcb")));
}

TEST_F(TListingFileTest, ExistenceAsTheConfirmationSeesIt)
{
    WriteFile(Path("file.pcb"), "x");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("file.pcb", Path("link.pcb").c_str()), 0);
    ASSERT_EQ(::symlink("missing.pcb", Path("dangling.pcb").c_str()), 0);
    ASSERT_EQ(::symlink("loop.pcb", Path("loop.pcb").c_str()), 0);
    const std::vector<std::pair<std::string, bool>> Cases = {
        {Path("missing.pcb"), false},       {Path("file.pcb"), true},           {Path("folder"), true},
        {Path("link.pcb"), true},           {Path("dangling.pcb"), false},      {Path("loop.pcb"), true},
        {Path("nofolder/pads.pcb"), false}, {Path("file.pcb/pads.pcb"), false}, {"", false},
    };
    for (const auto& [Name, Exists] : Cases) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(FileExists(Name), Exists);
    }
}

// Each refused save must leave the folder's names, the inner folder and the existing file as they
// were.
TEST_F(TListingFileTest, FailuresReportTheConditionAndChangeNothing)
{
    WriteFile(Path("file.pcb"), "old\r\n");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("loop.pcb", Path("loop.pcb").c_str()), 0);
    ASSERT_EQ(::symlink("nofolder/x.pcb", Path("dangling.pcb").c_str()), 0);
    // The numbers are Linux errno values, and the message depends on the number: 2 and 20 share a
    // text, while numbers without one of their own read "I/O error" and the number. The dangling
    // link fails because the folder it points into is missing. 256 letters are one more than the
    // 255 a file name may have here.
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {Path("nofolder/pads.pcb"), "2 Invalid filename"},
        {Path("nofolder/deeper/pads.pcb"), "2 Invalid filename"},
        {Path("dangling.pcb"), "2 Invalid filename"},
        {"", "2 Invalid filename"},
        {Path("file.pcb/pads.pcb"), "20 Invalid filename"},
        {Path("folder"), "21 File access denied"},
        {Path("folder/"), "21 File access denied"},
        {Path("folder/.."), "21 File access denied"},
        {Path(std::string(256, 'a')), "36 I/O error 36"},
        {Path(std::string(300, 'a') + "/pads.pcb"), "36 I/O error 36"},
        {Path("loop.pcb"), "40 I/O error 40"},
    };
    // Taken once after the set-up, so a stray file from one case would also show in the cases
    // after it.
    const Names Before = Entries();
    for (const auto& [Name, Expected] : Cases) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Save(Name, DefaultListing()), Expected);
        EXPECT_EQ(Entries(), Before);
        EXPECT_EQ(Entries("folder"), Names{});
        EXPECT_EQ(ReadFile(Path("file.pcb")), "old\r\n");
    }
}

TEST_F(TListingFileTest, NamesUpToTheLongestAllowedAreSaved)
{
    // The temporary file's name is longer than the target's unless shortened.
    for (const std::size_t Length : {200, 247, 248, 255}) {
        SCOPED_TRACE(Length);
        const std::string Name(Length, 'n');
        // The first save creates the file and the second goes over it, so both situations are met
        // at each length.
        EXPECT_EQ(Save(Path(Name), MakeListing({"Memo1"})), "saved");
        EXPECT_EQ(Save(Path(Name), DefaultListing()), "saved");
        EXPECT_EQ(ReadFile(Path(Name)), DefaultListingBytes);
        // A shortened temporary name that stayed behind would appear here beside the full one.
        EXPECT_EQ(Entries(), Names{Name});
        ::unlink(Path(Name).c_str());
    }
}

TEST_F(TListingFileTest, FolderRemovedWhileTheDialogIsOpen)
{
    ASSERT_EQ(::mkdir(Path("chosen").c_str(), 0755), 0);
    EXPECT_FALSE(FileExists(Path("chosen/pads.pcb")));
    ASSERT_EQ(::rmdir(Path("chosen").c_str()), 0);
    EXPECT_EQ(Save(Path("chosen/pads.pcb"), DefaultListing()), "2 Invalid filename");
    EXPECT_EQ(Entries(), Names{});
}

TEST_F(TListingFileTest, FileReplacedByAFolderAfterTheConfirmation)
{
    const std::string Target = Path("pads.pcb");
    WriteFile(Target, "old\r\n");
    EXPECT_TRUE(FileExists(Target));
    ASSERT_EQ(::unlink(Target.c_str()), 0);
    ASSERT_EQ(::mkdir(Target.c_str(), 0755), 0);
    EXPECT_EQ(Save(Target, DefaultListing()), "21 File access denied");
    EXPECT_TRUE(S_ISDIR(Status(Target).st_mode));
    EXPECT_EQ(Entries(), Names{"pads.pcb"});
    EXPECT_EQ(Entries("pads.pcb"), Names{});
}

// Writing to /dev/full fails with ENOSPC, number 28 on Linux, which stands in for a full disk
// without the need for one.
TEST_F(TListingFileTest, FullDeviceReportsItsErrorNumber)
{
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(Save("/dev/full", DefaultListing()), "28 I/O error 28");
    // Still a character device: a save by renaming would have left a plain file under the name.
    EXPECT_TRUE(S_ISCHR(Status("/dev/full").st_mode));
}

TEST_F(TListingFileTest, FifoIsWrittenInPlace)
{
    const std::string Fifo = Path("pipe.pcb");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0644), 0);
    // Nobody reading: refused at once rather than waiting.
    EXPECT_EQ(Save(Fifo, DefaultListing()), "6 I/O error 6");

    // Far more than the pipe holds, so the writer must wait for the reader.
    TPadListing Listing;
    GeneratePadListing(Array({.Columns = 40000}), Listing);
    // A reader that never reads, so that the FIFO has one from the start.
    const int Idle = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Idle, 0);
    const pid_t Reader = ::fork();
    ASSERT_GE(Reader, 0);
    if (Reader == 0) {
        const int In = ::open(Fifo.c_str(), O_RDONLY);
        std::string Received;
        char Buffer[65536];
        ssize_t Count;
        while ((Count = ::read(In, Buffer, sizeof Buffer)) > 0)
            Received.append(Buffer, static_cast<std::size_t>(Count));
        WriteFile(Path("received"), Received);
        ::_exit(0);
    }
    EXPECT_EQ(Save(Fifo, Listing), "saved");
    // Should the save have failed before the reader got in, let it finish.
    ::close(::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK));
    ::close(Idle);
    int ExitStatus = 0;
    ASSERT_EQ(::waitpid(Reader, &ExitStatus, 0), Reader);
    EXPECT_TRUE(ReadFile(Path("received")) == WithCrLf(Listing.Text()));
    EXPECT_TRUE(S_ISFIFO(Status(Fifo).st_mode));
    EXPECT_EQ(Entries(), (Names{"pipe.pcb", "received"}));
}

TEST_F(TListingFileTest, FileLockedByAnotherWriterIsRefused)
{
    const std::string Target = Path("pads.pcb");
    WriteFile(Target, "old\r\n");
    // flock locks belong to the open file description, so this second open conflicts with the save
    // although both are in the same process.
    const int Other = ::open(Target.c_str(), O_RDONLY);
    ASSERT_GE(Other, 0);
    ASSERT_EQ(::flock(Other, LOCK_EX), 0);
    EXPECT_EQ(Save(Target, DefaultListing()), "11 I/O error 11");
    ::close(Other);
    EXPECT_EQ(ReadFile(Target), "old\r\n");
    EXPECT_EQ(Entries(), Names{"pads.pcb"});
    // Closing Other dropped its lock, so the same save now goes through.
    EXPECT_EQ(Save(Target, DefaultListing()), "saved");
}

// Limit is the largest file size in bytes that the child may write; Pads is chosen so that the
// listing exceeds it.
struct TSizeLimitCase {
    rlim_t Limit;
    std::size_t Pads;
};

TEST_F(TListingFileTest, WriteFailingHalfWayKeepsTheOldFile)
{
    // From the first byte to the second of several write chunks.
    const std::vector<TSizeLimitCase> Cases = {{0, 10}, {1, 10}, {4096, 1000}, {9 << 20, 400000}};
    const std::string Old = "PCB FILE 4\r\nFP\r\n1 2 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";
    for (const TSizeLimitCase& Case : Cases) {
        SCOPED_TRACE(Case.Limit);
        TPadListing Listing;
        GeneratePadListing(Array({.Columns = static_cast<std::int32_t>(Case.Pads)}), Listing);
        ASSERT_GT(Listing.Text().size(), Case.Limit);
        for (const bool Exists : {true, false}) {
            SCOPED_TRACE(Exists ? "over an existing file" : "new file");
            const std::string Target = Path("pads.pcb");
            if (Exists) WriteFile(Target, Old);
            const std::string Outcome = InChild([&] {
                // Set up as the programs are, so that the limit's signal
                // leaves the save to report the error.
                IgnoreWriteSignals();
                const rlimit Limit{Case.Limit, Case.Limit};
                if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) return std::string("no limit");
                return Save(Target, Listing);
            });
            EXPECT_EQ(Outcome, "27 I/O error 27");
            if (Exists) {
                EXPECT_EQ(ReadFile(Target), Old);
                EXPECT_EQ(Entries(), Names{"pads.pcb"});
            } else {
                EXPECT_EQ(Entries(), Names{});
            }
            ::unlink(Target.c_str());
        }
    }
}

TEST_F(TListingFileTest, TooManyOpenFiles)
{
    const std::string Target = Path("pads.pcb");
    WriteFile(Target, "old\r\n");
    // Each limit stops a different open: the folder, the old file, the new one.
    for (const int Spare : {0, 1, 2, 8}) {
        SCOPED_TRACE(Spare);
        const std::string Outcome = InChild([&] {
            // open hands out the lowest free number, so opening and closing once tells where the
            // next descriptors will go.
            const int Lowest = ::open("/dev/null", O_RDONLY);
            ::close(Lowest);
            rlimit Limit{};
            ::getrlimit(RLIMIT_NOFILE, &Limit);
            // The limit is one above the highest number allowed. With Lowest 3 and Spare 2,
            // descriptors 3 and 4 can still be opened and the third open fails with number 24.
            Limit.rlim_cur = static_cast<rlim_t>(Lowest + Spare);
            if (::setrlimit(RLIMIT_NOFILE, &Limit) != 0) return std::string("no limit");
            return Save(Target, DefaultListing());
        });
        if (Spare < 8) {
            EXPECT_EQ(Outcome, "24 Too many open files");
            EXPECT_EQ(ReadFile(Target), "old\r\n");
        } else {
            EXPECT_EQ(Outcome, "saved");
            EXPECT_EQ(ReadFile(Target), DefaultListingBytes);
        }
        EXPECT_EQ(Entries(), Names{"pads.pcb"});
    }
}

// Renaming a new file onto one name would leave the other with the old content, so a file with two
// names has to be written in place.
TEST_F(TListingFileTest, HardLinkedFileShowsTheNewContentUnderEveryName)
{
    const std::string First = Path("pads.pcb");
    const std::string Second = Path("copy.pcb");
    WriteFile(First, "old\r\n");
    ASSERT_EQ(::link(First.c_str(), Second.c_str()), 0);
    EXPECT_EQ(Save(First, DefaultListing()), "saved");
    EXPECT_EQ(ReadFile(First), DefaultListingBytes);
    EXPECT_EQ(ReadFile(Second), DefaultListingBytes);
    // Both names still belong to one file.
    EXPECT_EQ(Status(First).st_nlink, 2u);
    EXPECT_EQ(Entries(), (Names{"copy.pcb", "pads.pcb"}));
}

// One save by an ordinary user, with the rights on folder and file and what must be found
// afterwards. A null Content means that no file is expected.
struct TPermissionCase {
    const char* Name;
    mode_t FolderMode;
    mode_t FileMode; // 0: no file there
    std::string Expected;
    const char* Content;       // the file afterwards
    bool SameFile;             // written in place rather than replaced
    bool OthersFile = false;   // the file belongs to another user (root)
    bool SharedFolder = false; // the folder belongs to root, sticky like /tmp
};

TEST_F(TListingFileTest, PermissionsAsAnOrdinaryUser)
{
    // Longer than the new content: written in place, the file must be cut short.
    const char* const Old = "an older, longer listing\r\n";
    const std::vector<TPermissionCase> Cases = {
        {"writable file", 0755, 0644, "saved", "Memo1\r\n", false},
        {"read-only file", 0755, 0444, "13 File access denied", Old, true},
        {"folder forbids new files, file writable", 0555, 0644, "saved", "Memo1\r\n", true},
        {"folder forbids new files, no file", 0555, 0, "13 File access denied", nullptr, false},
        {"folder forbids new files, file read-only", 0555, 0444, "13 File access denied", Old, true},
        {"folder not searchable", 0600, 0644, "13 File access denied", Old, true},
        // Another user's file that all may write: replacing it would change
        // its owner, and a sticky folder refuses the rename; the user may
        // write it, so it is written in place.
        {"another user's file, writable by all", 0755, 0666, "saved", "Memo1\r\n", true, true},
        {"another user's file in a sticky shared folder", 01777, 0666, "saved", "Memo1\r\n", true, true,
         true},
        {"another user's read-only file in a sticky shared folder", 01777, 0644, "13 File access denied", Old,
         true, true, true},
    };
    // Cases that need root are counted and passed over, so the rest still run; the skip is
    // reported at the end.
    int NeedRoot = 0;
    for (const TPermissionCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string User = Path("user");
        const std::string Target = User + "/pads.pcb";
        if ((Case.OthersFile || Case.SharedFolder) && !IsRoot()) {
            ++NeedRoot;
            continue;
        }
        ASSERT_EQ(::mkdir(User.c_str(), 0755), 0);
        if (!Case.SharedFolder) GiveToUser(User);
        ino_t Before = 0;
        if (Case.FileMode != 0) {
            WriteFile(Target, Old);
            if (!Case.OthersFile) GiveToUser(Target);
            ASSERT_EQ(::chmod(Target.c_str(), Case.FileMode), 0);
            // Renaming a new file into place changes the inode number and writing in place does
            // not, which is how SameFile is checked.
            Before = Status(Target).st_ino;
        }
        // Set last, because a folder of mode 0555 would refuse an ordinary user the files created
        // above.
        ASSERT_EQ(::chmod(User.c_str(), Case.FolderMode), 0);

        EXPECT_EQ(InChild([&] {
                      // Root passes most permission checks, so the save runs without root's
                      // rights. DropPrivileges gives an empty text on success; otherwise its text
                      // becomes the outcome and fails the comparison.
                      const std::string Dropped = DropPrivileges();
                      return Dropped.empty() ? Save(Target, MakeListing({"Memo1"})) : Dropped;
                  }),
                  Case.Expected);

        // Opens the folder again so that its content can be read and removed below.
        ASSERT_EQ(::chmod(User.c_str(), 0755), 0);
        if (Case.Content != nullptr) {
            EXPECT_EQ(ReadFile(Target), Case.Content);
            EXPECT_EQ(Mode(Target), Case.FileMode);
            EXPECT_EQ(Status(Target).st_ino == Before, Case.SameFile);
            EXPECT_EQ(Status(Target).st_uid, Case.OthersFile ? 0u : Nobody);
            EXPECT_EQ(Entries("user"), Names{"pads.pcb"});
        } else {
            EXPECT_EQ(Entries("user"), Names{});
        }
        fs::remove_all(User);
    }
    if (NeedRoot > 0)
        GTEST_SKIP() << NeedRoot << " cases left out: only root may give a file to another user";
}

struct TPieceCase {
    const char* Name;
    std::vector<std::string> Pieces;
};

// The result must depend on the text alone, not on where the pieces handed to Append happen to
// end.
TEST(ListingLineWriter, MakesEveryLineBreakCrLfWhereverThePiecesEnd)
{
    // 400000 lines, the second of each pair being 0 to 39 characters long, so breaks fall at
    // shifting offsets.
    const std::string Lines = [] {
        std::string Text;
        for (int Line = 0; Line < 200'000; ++Line)
            Text += "FP " + std::to_string(Line) + "\n" + std::string(Line % 40, 'x') + "\n";
        return Text;
    }();
    // The lines of 16, 15 and 17 characters put breaks on, before and after a sixteen byte
    // boundary. The uneven split is seamless: 1000001 + 17 = 1000018, where the last piece starts.
    const std::vector<TPieceCase> Cases = {
        {"nothing", {}},
        {"empty pieces", {"", "", ""}},
        {"one line", {"Memo1\n"}},
        {"a piece ends before its line's break", {"Memo", "1", "\n", "\n"}},
        {"breaks only", {"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"}},
        {"sixteen bytes and more", {"0123456789abcdef\n0123456789abcde\n0123456789abcdefg\n"}},
        {"large, in one piece", {Lines}},
        {"large, in uneven pieces",
         {Lines.substr(0, 1'000'001), Lines.substr(1'000'001, 17), Lines.substr(1'000'018)}},
        {"a line longer than a chunk", {std::string(5 << 20, 'L') + "\n"}},
    };
    for (const TPieceCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TCollectingSink Sink;
        std::string Text;
        {
            TListingLineWriter Writer(Sink);
            for (const std::string& Piece : Case.Pieces) {
                Writer.Append(Piece);
                Text += Piece;
            }
            // The sink is compared only after Finish, since the writer may still hold gathered
            // text until then.
            Writer.Finish();
        }
        EXPECT_TRUE(Sink.Text == WithCrLf(Text));
        // Every chunk but the last is more than a mebibyte, which a gathering
        // sink passes on as it is.
        for (std::size_t Index = 0; Index + 1 < Sink.Chunks.size(); ++Index)
            EXPECT_GT(Sink.Chunks[Index], std::size_t{1} << 20);
    }
}

} // namespace
