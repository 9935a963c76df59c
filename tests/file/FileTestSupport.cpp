/*
 * Reads and writes whole files, changes owners and users, and runs test code in forked children. A
 * test passes its body to InChild, and inside it may call DropPrivileges or EnterPrivateMounts,
 * whose effects end with the child and leave the test process as it was. The fixture makes a new
 * folder before each test and removes it afterwards, even if the test took away permissions
 * inside.
 */
#include "FileTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Content;
    Content << In.rdbuf();
    // A file that cannot be opened reads as an empty text.
    return Content.str();
}

void WriteFile(const std::string& Path, const std::string& Content)
{
    std::ofstream(Path, std::ios::binary) << Content;
}

struct stat Status(const std::string& Path)
{
    struct stat Result {};
    // A failed call is recorded and the zeroed structure returned, since ASSERT_EQ cannot be used
    // in a function that returns a value.
    EXPECT_EQ(::lstat(Path.c_str(), &Result), 0) << Path;
    return Result;
}

mode_t Mode(const std::string& Path)
{
    // Drops the file type bits: a regular file's 0100644 becomes 0644.
    return Status(Path).st_mode & 07777;
}

bool IsRoot()
{
    return ::geteuid() == 0;
}

void GiveToUser(const std::string& Path, uid_t User)
{
    if (IsRoot()) {
        ASSERT_EQ(::lchown(Path.c_str(), User, User), 0) << Path;
    }
}

std::string DropPrivileges(uid_t User)
{
    if (!IsRoot()) return "";
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(User) != 0 || ::setuid(User) != 0) {
        return "cannot drop privileges";
    }
    return "";
}

// Only the returned text crosses back to the parent. Expectations that fail inside Body are
// counted in the child's copy of the test state, so Body must report trouble in its result.
std::string InChild(const std::function<std::string()>& Body)
{
    int Pipe[2];
    if (::pipe(Pipe) != 0) return "no pipe";
    const pid_t Child = ::fork();
    if (Child < 0) return "no fork";
    if (Child == 0) {
        ::close(Pipe[0]);
        // The report goes through a high descriptor, clear of the low ones
        // that a test may limit.
        const int Report = ::fcntl(Pipe[1], F_DUPFD_CLOEXEC, 200);
        ::close(Pipe[1]);
        std::string Result;
        try {
            Result = Body();
        } catch (const std::exception& Error) {
            Result = std::string("exception: ") + Error.what();
        }
        const char* Data = Result.data();
        std::size_t Left = Result.size();
        // A pipe may take only part of a long text, so the rest is offered again.
        while (Left > 0) {
            const ssize_t Written = ::write(Report, Data, Left);
            // Leaves without running exit handlers or flushing buffers copied from the parent.
            if (Written <= 0) ::_exit(1);
            Data += Written;
            Left -= static_cast<std::size_t>(Written);
        }
        ::_exit(0);
    }
    ::close(Pipe[1]);
    std::string Result;
    char Buffer[4096];
    ssize_t Count;
    // Reading comes before waiting: a child with more text than the pipe holds would otherwise
    // block for ever. The loop ends when the last write end is closed, which is why the parent
    // closed its own.
    while ((Count = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0)
        Result.append(Buffer, static_cast<std::size_t>(Count));
    ::close(Pipe[0]);
    int ExitStatus = 0;
    ::waitpid(Child, &ExitStatus, 0);
    // The number reported is the raw wait status, so an exit code of 1 shows as 256.
    if (!WIFEXITED(ExitStatus) || WEXITSTATUS(ExitStatus) != 0) {
        return "child ended with status " + std::to_string(ExitStatus);
    }
    return Result;
}

std::string EnterPrivateMounts()
{
    if (::unshare(CLONE_NEWNS) != 0) return "no mount namespace";
    // A new namespace can still pass mounts on to its origin; making the whole tree private stops
    // that. It must follow unshare, or it would change the parent's mounts.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mounts not private";
    return "";
}

void TFolderTest::SetUp()
{
    // mkdtemp replaces the six X in place, so it needs a writable string.
    std::string Template = (fs::temp_directory_path() / "listingfile.XXXXXX").string();
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Folder = Template;
    // Searchable by all, so that a child running as another user reaches
    // its own folder inside.
    ASSERT_EQ(::chmod(Folder.c_str(), 0755), 0);
}

void TFolderTest::TearDown()
{
    // Folders a test made read-only must take deletions again.
    std::error_code Error;
    for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Folder, Error)) {
        // The mode is changed before the iterator steps into the folder, so a locked one can be
        // opened. Links are left out because chmod would follow them to a target that may lie
        // elsewhere.
        if (Entry.is_directory(Error) && !Entry.is_symlink(Error)) ::chmod(Entry.path().c_str(), 0755);
    }
    fs::remove_all(Folder, Error);
}

Names TFolderTest::Entries(const std::string& Name) const
{
    Names Result;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Name.empty() ? Folder : Path(Name))) {
        Result.push_back(Entry.path().filename().string());
    }
    // A directory lists its entries in no fixed order; sorting lets tests compare whole lists.
    std::sort(Result.begin(), Result.end());
    return Result;
}
