#include "SafeReplace.h"

#include "ExtendedAttributes.h"
#include "FileHandle.h"
#include "FileLock.h"
#include "FilePlace.h"
#include "FileSink.h"
#include "InPlaceWrite.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Saving replaces the file as a whole: the new content goes to a fresh file
// beside the old one (without a name where the file system allows), reaches
// the disk, takes the old file's owner, group, permissions and extended
// attributes, and only then takes its name. A save that fails at any point
// leaves the old file as it was. Where a replacement cannot stand in for the
// file (a FIFO or device, a file with hard links, a file whose owner or
// attributes a new file cannot take, a folder that takes no new file or
// refuses the rename) the file is written in place, under a lock, as far as
// this user may write it, and a regular file keeps its old content should
// that write fail.
//
// The system resolves the chosen name: it opens the file, following links as
// it lets this user follow them, and the file replaced is the one that it
// reached, beside itself, so that links stay links.

namespace {

// What a save writes, and how long its writes wait for a reader.
struct TSave {
    const TContentWriter& Writer;
    std::chrono::milliseconds StallLimit;
};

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
    if (::stat(Path.c_str(), &Status) != 0) throw EInOutError(errno);
    throw EInOutError(S_ISDIR(Status.st_mode) ? EISDIR : ENOTDIR);
}

// Runs the save's writer into the file open on Fd and returns the size
// written.
off_t Fill(int Fd, const TSave& Save)
{
    TFileSink Sink(Fd, Save.StallLimit);
    Save.Writer(Sink);
    Sink.Flush();
    return static_cast<off_t>(Sink.Size());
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

// Gives the temporary file the old file's permissions, owner, group and
// extended attributes; false when it cannot take them all.
bool TakeAttributes(int Fd, int OldFd, const struct stat& Old)
{
    // Changing the owner clears the set-id bits, so the mode comes after it.
    if (!KeepOwner(Fd, Old) || !CopyExtendedAttributes(OldFd, Fd)) return false;
    if (::fchmod(Fd, Old.st_mode & 07777) != 0) throw EInOutError(errno);
    // Cutting the file, as a write does, has the system clear the set-id
    // bits just as it would for a write by this user to the old file: it
    // keeps them only for a writer with CAP_FSETID, and the set-group-ID bit
    // of a file that its group may not execute also for a member of its group.
    if (::ftruncate(Fd, 0) != 0) throw EInOutError(errno);
    return true;
}

// Whether a rename over an existing file was refused for a reason that
// writing the file itself does not share: a folder whose sticky bit protects
// another user's file, a mount point, another file system.
bool RenameRefused(int ErrorCode)
{
    return ErrorCode == EPERM || ErrorCode == EACCES || ErrorCode == EBUSY || ErrorCode == EXDEV;
}

// Writes a FIFO or device: straight through, with no old content to keep.
void WriteStream(TFileHandle& File, const TSave& Save)
{
    Fill(File.Get(), Save);
    if (!File.Close()) throw EInOutError(errno);
}

// Writes the regular file open as File in place with content from Content.
void WriteRegularInPlace(TFileHandle& File, const struct stat& Old, int Content, off_t Size)
{
    WriteInPlace(File.Get(), Old, Content, Size);
    if (!File.Close()) throw EInOutError(errno);
}

// Writes the regular file open as File in place, its new content held in
// memory first, so that the file is touched only once it is complete.
void WriteRegularInPlace(TFileHandle& File, const struct stat& Old, const TSave& Save)
{
    const TFileHandle Content = CreateMemoryFile("new content");
    const off_t Size = Fill(Content.Get(), Save);
    WriteRegularInPlace(File, Old, Content.Get(), Size);
}

// Replaces the regular file open as File (of status Old, at Place) with a new
// one, or writes it in place where a new one cannot stand in for it.
void ReplaceRegular(TFileHandle& File, const struct stat& Old, const TFilePlace& Place, const TSave& Save)
{
    const int FolderFd = Place.Folder.Handle.Get();
    TTemporary Temporary = CreateTemporary(FolderFd, Place.Name, 0600);
    if (!Temporary.Handle.IsOpen()) {
        // The folder takes no new file, but the file itself may be written.
        if (Temporary.Error == EACCES || Temporary.Error == EPERM)
            return WriteRegularInPlace(File, Old, Save);
        throw EInOutError(Temporary.Error);
    }
    try {
        if (!TakeAttributes(Temporary.Handle.Get(), File.Get(), Old)) {
            Discard(Temporary, FolderFd);
            return WriteRegularInPlace(File, Old, Save);
        }
        const off_t Size = Fill(Temporary.Handle.Get(), Save);
        if (::fsync(Temporary.Handle.Get()) != 0) throw EInOutError(errno);
        // The old file stays locked until its replacement has its name. Should
        // the name lead elsewhere by now, the file is written where it went.
        const int Error = StillThere(Place, Old) ? TakeName(Temporary, FolderFd, Place.Name, true) : EXDEV;
        if (Error != 0) {
            if (!RenameRefused(Error)) throw EInOutError(Error);
            WriteRegularInPlace(File, Old, Temporary.Handle.Get(), Size);
            Discard(Temporary, FolderFd);
            return;
        }
    } catch (...) {
        Discard(Temporary, FolderFd);
        throw;
    }
    // The content is in place under its name; make the new name durable too.
    SyncFolder(Place.Folder);
}

// Saves to the file open as File, reached through the chosen name.
void SaveOver(TFileHandle& File, const TSave& Save)
{
    struct stat Old;
    if (::fstat(File.Get(), &Old) != 0) throw EInOutError(errno);
    LockForWriting(File.Get());
    if (!S_ISREG(Old.st_mode)) return WriteStream(File, Save);
    // Removed since it was opened: what is written would be lost.
    if (Old.st_nlink == 0) throw EInOutError(ENOENT);
    // Every name of a file with hard links must show the new content; a
    // replacement would leave the other names with the old one.
    const std::optional<TFilePlace> Place = Old.st_nlink == 1 ? FindPlace(File.Get(), Old) : std::nullopt;
    if (!Place) return WriteRegularInPlace(File, Old, Save);
    ReplaceRegular(File, Old, *Place, Save);
}

// Saves through a link whose file does not exist yet. The system creates the
// file where the link leads, if it lets this user follow the link there, and
// the save then replaces that empty file; a save that fails removes it again.
void SaveThroughDanglingLink(const std::string& Path, const TSave& Save)
{
    TFileHandle Created(::open(Path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!Created.IsOpen()) throw EInOutError(errno);
    struct stat New;
    if (::fstat(Created.Get(), &New) != 0) throw EInOutError(errno);
    std::optional<TFilePlace> Place = S_ISREG(New.st_mode) ? FindPlace(Created.Get(), New) : std::nullopt;
    try {
        SaveOver(Created, Save);
    } catch (...) {
        struct stat Now;
        if (Place && StillThere(*Place, New) &&
            ::fstatat(Place->Folder.Handle.Get(), Place->Name.c_str(), &Now, AT_SYMLINK_NOFOLLOW) == 0 &&
            Now.st_size == 0)
            ::unlinkat(Place->Folder.Handle.Get(), Place->Name.c_str(), 0);
        throw;
    }
}

// Saves to a name under which nothing exists.
void SaveNew(const std::string& Path, const TSave& Save)
{
    struct stat Link;
    if (::lstat(Path.c_str(), &Link) == 0) {
        if (S_ISLNK(Link.st_mode)) return SaveThroughDanglingLink(Path, Save);
        // A file came to be there meanwhile.
        TFileHandle Existing(::open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!Existing.IsOpen()) throw EInOutError(errno);
        return SaveOver(Existing, Save);
    }
    const TSplitPath Target = SplitPath(Path);
    if (Target.Name.empty() || Target.Name == "." || Target.Name == "..") FailOnFolderName(Path);
    const TFolder Folder = OpenFolder(Target.Folder);
    const int FolderFd = Folder.Handle.Get();
    // Made as a plain create makes a file: the umask and the folder's default
    // access list apply.
    TTemporary Temporary = CreateTemporary(FolderFd, Target.Name, 0666);
    if (!Temporary.Handle.IsOpen()) throw EInOutError(Temporary.Error);
    try {
        Fill(Temporary.Handle.Get(), Save);
        if (::fsync(Temporary.Handle.Get()) != 0) throw EInOutError(errno);
        if (const int Error = TakeName(Temporary, FolderFd, Target.Name, false); Error != 0)
            throw EInOutError(Error);
    } catch (...) {
        Discard(Temporary, FolderFd);
        throw;
    }
    SyncFolder(Folder);
}

} // namespace

void SafeReplace(const std::string& Path, const TContentWriter& Writer, std::chrono::milliseconds StallLimit)
{
    const TSave Save{Writer, StallLimit};
    // Opening the file for writing asks the system whether this user may
    // write it, through every link on the way; renaming over it would not.
    // A FIFO without a reader fails at once rather than waiting for one.
    TFileHandle Existing(::open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (Existing.IsOpen()) return SaveOver(Existing, Save);
    if (errno != ENOENT) throw EInOutError(errno);
    SaveNew(Path, Save);
}
