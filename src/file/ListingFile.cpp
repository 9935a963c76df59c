#include "ListingFile.h"

#include "FileHandle.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Saving replaces the file as a whole: the new content goes to a fresh file
// beside the target, reaches the disk, and only then takes the target's name.
// A save that fails at any point leaves the old file as it was. Where a
// replacement cannot stand in for the file (a device, a FIFO, a file with
// hard links, another user's file whose owner would change, a folder that
// forbids new files or refuses the rename) the file is written in place,
// under an exclusive lock, as far as this user may write it.

namespace {

[[noreturn]] void Fail(int ErrorCode)
{
    throw EInOutError(ErrorCode);
}

[[noreturn]] void FailWithErrno()
{
    Fail(errno);
}

// The most links followed from the chosen name to the file, as the kernel does.
constexpr int MaxLinkHops = 40;

// Follows the chain of symbolic links that ends in Path, so that the file
// behind them is replaced and the links stay. A name that cannot be read as
// a link is returned as it is; opening it later reports what is wrong.
std::string ResolveLinks(const std::string& Path)
{
    std::string Current = Path;
    std::string Target(PATH_MAX, '\0');
    for (int Hop = 0; Hop < MaxLinkHops; ++Hop) {
        const ssize_t Length = ::readlink(Current.c_str(), Target.data(), Target.size());
        if (Length <= 0 || static_cast<std::size_t>(Length) >= Target.size()) break;
        const std::string_view Link(Target.data(), static_cast<std::size_t>(Length));
        const std::size_t Slash = Current.rfind('/');
        if (Link.front() == '/' || Slash == std::string::npos) {
            Current.assign(Link);
        } else {
            // A relative link is read from the folder that holds it.
            Current.resize(Slash + 1);
            Current.append(Link);
        }
    }
    return Current;
}

struct TSplitPath {
    std::string Folder;
    std::string Name;
};

TSplitPath SplitPath(const std::string& Path)
{
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos) return {".", Path};
    return {Slash == 0 ? "/" : Path.substr(0, Slash), Path.substr(Slash + 1)};
}

// A name that ends in '/', "." or "..": it names a folder, or nothing.
[[noreturn]] void FailOnFolderName(const std::string& Path)
{
    struct stat Status;
    if (::stat(Path.c_str(), &Status) != 0) FailWithErrno();
    Fail(S_ISDIR(Status.st_mode) ? EISDIR : ENOTDIR);
}

struct TFolder {
    TFileHandle Handle;
    bool CanSync; // false when the folder may be searched but not read
};

TFolder OpenFolder(const std::string& Name)
{
    TFolder Folder{TFileHandle(::open(Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), true};
    if (!Folder.Handle.IsOpen() && errno == EACCES) {
        Folder.Handle.Reset(::open(Name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        Folder.CanSync = false;
    }
    if (!Folder.Handle.IsOpen()) FailWithErrno();
    return Folder;
}

// Another writer holding the lock refuses the save, as a file opened for
// writing elsewhere would. File systems without locks write unlocked.
void LockForWriting(int Fd)
{
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) FailWithErrno();
}

// The mode bits a new file would get from a plain create.
mode_t CurrentUmask()
{
    // The kernel shows the mask here; umask() could only read it by changing it.
    TFileHandle Status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    if (Status.IsOpen()) {
        char Buffer[4096];
        std::size_t Used = 0;
        ssize_t Count;
        while (Used < sizeof Buffer - 1 &&
               (Count = ::read(Status.Get(), Buffer + Used, sizeof Buffer - 1 - Used)) > 0) {
            Used += static_cast<std::size_t>(Count);
        }
        Buffer[Used] = '\0';
        if (const char* Field = std::strstr(Buffer, "\nUmask:")) {
            char* End = nullptr;
            const unsigned long Mask = std::strtoul(Field + 7, &End, 8);
            if (End != Field + 7) return static_cast<mode_t>(Mask & 0777);
        }
    }
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    return Mask;
}

void WriteAll(int Fd, const char* Data, std::size_t Size)
{
    // One write() moves at most about 2 GiB.
    constexpr std::size_t MaxWrite = std::size_t{1} << 30;
    while (Size > 0) {
        const ssize_t Written = ::write(Fd, Data, std::min(Size, MaxWrite));
        if (Written < 0) {
            if (errno == EINTR) continue;
            FailWithErrno();
        }
        if (Written == 0) Fail(EIO);
        Data += Written;
        Size -= static_cast<std::size_t>(Written);
    }
}

// Every line followed by CR LF, gathered into large chunks.
void WriteLines(int Fd, const TPadListing& Listing)
{
    constexpr std::size_t ChunkSize = std::size_t{8} << 20;
    // Each line with its '\n' in Text() becomes the line with CR LF.
    const std::size_t Total = Listing.Text().size() + Listing.Count();
    if (Total == 0) return;
    const std::size_t Capacity = std::min(Total, ChunkSize);
    const std::unique_ptr<char[]> Chunk = std::make_unique_for_overwrite<char[]>(Capacity);
    std::size_t Used = 0;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) {
        const std::string_view Line = Listing[Index];
        const std::size_t Needed = Line.size() + 2;
        if (Needed > Capacity - Used) {
            WriteAll(Fd, Chunk.get(), Used);
            Used = 0;
            if (Needed > Capacity) {
                WriteAll(Fd, Line.data(), Line.size());
                WriteAll(Fd, "\r\n", 2);
                continue;
            }
        }
        std::memcpy(Chunk.get() + Used, Line.data(), Line.size());
        Used += Line.size();
        Chunk[Used++] = '\r';
        Chunk[Used++] = '\n';
    }
    WriteAll(Fd, Chunk.get(), Used);
}

void WriteInPlace(TFileHandle& File, bool Regular, const TPadListing& Listing)
{
    // Opened without blocking so that a FIFO without a reader fails at once.
    const int Flags = ::fcntl(File.Get(), F_GETFL);
    if (Flags < 0 || ::fcntl(File.Get(), F_SETFL, Flags & ~O_NONBLOCK) != 0) FailWithErrno();
    if (Regular && ::ftruncate(File.Get(), 0) != 0) FailWithErrno();
    WriteLines(File.Get(), Listing);
    if (Regular && ::fsync(File.Get()) != 0) FailWithErrno();
    if (!File.Close()) FailWithErrno();
}

// A name for the temporary file: hidden, beside the target, recognisably its
// own, and no longer than the folder allows.
std::string TemporaryName(int Folder, const std::string& Name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::uint64_t Counter = 0;
    std::uint64_t Random = (++Counter * 0x9E3779B97F4A7C15u) ^
                           (static_cast<std::uint64_t>(::getpid()) << 32) ^
                           static_cast<std::uint64_t>(
                               std::chrono::steady_clock::now().time_since_epoch().count());
    // splitmix64 finaliser: neighbouring inputs give unrelated names.
    Random = (Random ^ (Random >> 30)) * 0xBF58476D1CE4E5B9u;
    Random = (Random ^ (Random >> 27)) * 0x94D049BB133111EBu;
    Random ^= Random >> 31;

    constexpr std::size_t SuffixLength = 6;
    const long Limit = ::fpathconf(Folder, _PC_NAME_MAX);
    const std::size_t MaxName = Limit > 0 ? static_cast<std::size_t>(Limit) : NAME_MAX;
    const std::size_t Frame = 2 + SuffixLength; // the leading and the inner '.'
    const std::size_t Kept = MaxName > Frame ? std::min(Name.size(), MaxName - Frame) : 0;

    std::string Result = "." + Name.substr(0, Kept) + ".";
    for (std::size_t I = 0; I < SuffixLength; ++I) {
        Result.push_back(Letters[Random % (sizeof Letters - 1)]);
        Random /= sizeof Letters - 1;
    }
    return Result;
}

struct TTemporary {
    TFileHandle Handle;
    std::string Name;
    int Error = 0; // errno when Handle is not open
};

// A fresh file in Folder that only its owner may read while it is written.
// On failure the handle is not open and Error tells why.
TTemporary CreateTemporary(int Folder, const std::string& Name)
{
    constexpr int MaxAttempts = 100;
    TTemporary Temporary;
    for (int Attempt = 0; Attempt < MaxAttempts; ++Attempt) {
        Temporary.Name = TemporaryName(Folder, Name);
        Temporary.Handle.Reset(::openat(Folder, Temporary.Name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (Temporary.Handle.IsOpen()) return Temporary;
        Temporary.Error = errno;
        if (Temporary.Error != EEXIST) break;
    }
    return Temporary;
}

// Gives the temporary file the old file's owner and group; false when the
// system does not let this user keep them.
bool KeepOwner(int Fd, const struct stat& Old)
{
    if (::fchown(Fd, Old.st_uid, Old.st_gid) == 0) return true;
    struct stat Now;
    if (::fstat(Fd, &Now) != 0 || Now.st_uid != Old.st_uid) return false;
    return Now.st_gid == Old.st_gid || ::fchown(Fd, static_cast<uid_t>(-1), Old.st_gid) == 0;
}

// Whether a rename over an existing file was refused for a reason that
// writing the file itself does not share: a folder whose sticky bit protects
// another user's file, a mount point, another file system.
bool RenameRefused(int ErrorCode)
{
    return ErrorCode == EPERM || ErrorCode == EACCES || ErrorCode == EBUSY || ErrorCode == EXDEV;
}

// Fills the temporary file, gives it its final owner and mode bits, and
// renames it over Name. On failure the temporary file is gone and Name is
// untouched. Returns false, with the temporary file gone and Name untouched,
// when an existing file (Old) cannot be replaced as it was: its owner or
// group cannot be kept, or the rename over it is refused. The caller then
// writes the file in place.
bool ReplaceWithTemporary(const TFolder& Folder, TTemporary& Temporary, const std::string& Name,
                          const TPadListing& Listing, const struct stat* Old, mode_t Mode)
{
    const int FolderFd = Folder.Handle.Get();
    const auto Discard = [&] {
        Temporary.Handle.Reset();
        ::unlinkat(FolderFd, Temporary.Name.c_str(), 0);
    };
    try {
        // Changing the owner clears set-id bits, so the mode comes after.
        if (Old != nullptr && !KeepOwner(Temporary.Handle.Get(), *Old)) {
            Discard();
            return false;
        }
        WriteLines(Temporary.Handle.Get(), Listing);
        if (::fchmod(Temporary.Handle.Get(), Mode) != 0) FailWithErrno();
        if (::fsync(Temporary.Handle.Get()) != 0) FailWithErrno();
        if (!Temporary.Handle.Close()) FailWithErrno();
        if (::renameat(FolderFd, Temporary.Name.c_str(), FolderFd, Name.c_str()) != 0) {
            if (Old != nullptr && RenameRefused(errno)) {
                Discard();
                return false;
            }
            FailWithErrno();
        }
    } catch (...) {
        Discard();
        throw;
    }
    // The content is in place under its name; make the new name durable too.
    if (Folder.CanSync && ::fsync(FolderFd) != 0 && errno != EINVAL) FailWithErrno();
    return true;
}

} // namespace

bool ListingFileExists(const std::string& Path)
{
    struct stat Status;
    if (::stat(Path.c_str(), &Status) == 0) return true;
    // A dangling link has nothing behind it that a save could destroy (the save
    // creates its target), so there is nothing to confirm.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    // Something may be there that cannot be examined (a link loop): ask.
    return ::lstat(Path.c_str(), &Status) == 0;
}

void WriteListingFile(const std::string& Path, const TPadListing& Listing)
{
    const TSplitPath Target = SplitPath(ResolveLinks(Path));
    if (Target.Name.empty() || Target.Name == "." || Target.Name == "..") FailOnFolderName(Path);
    TFolder Folder = OpenFolder(Target.Folder);

    // Opening the existing file for writing asks the system whether this user
    // may write it; renaming over it would not.
    TFileHandle Existing(::openat(Folder.Handle.Get(), Target.Name.c_str(),
                                  O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!Existing.IsOpen()) {
        if (errno != ENOENT) FailWithErrno();
        TTemporary Temporary = CreateTemporary(Folder.Handle.Get(), Target.Name);
        if (!Temporary.Handle.IsOpen()) Fail(Temporary.Error);
        ReplaceWithTemporary(Folder, Temporary, Target.Name, Listing, nullptr, 0666 & ~CurrentUmask());
        return;
    }

    struct stat Old;
    if (::fstat(Existing.Get(), &Old) != 0) FailWithErrno();
    LockForWriting(Existing.Get());
    if (!S_ISREG(Old.st_mode)) {
        WriteInPlace(Existing, false, Listing);
        return;
    }
    if (Old.st_nlink > 1) {
        // Every name of a file with hard links must show the new content;
        // a replacement would leave the other names with the old one.
        WriteInPlace(Existing, true, Listing);
        return;
    }
    TTemporary Temporary = CreateTemporary(Folder.Handle.Get(), Target.Name);
    if (!Temporary.Handle.IsOpen()) {
        // The folder takes no new file, but the file itself may be written.
        if (Temporary.Error == EACCES || Temporary.Error == EPERM) {
            WriteInPlace(Existing, true, Listing);
            return;
        }
        Fail(Temporary.Error);
    }
    // The old file stays locked until its replacement has its name.
    if (!ReplaceWithTemporary(Folder, Temporary, Target.Name, Listing, &Old, Old.st_mode & 07777))
        WriteInPlace(Existing, true, Listing);
}
