/*
 * Ties an open file to its folder entry: FindPlace splits the path from /proc, opens the folder,
 * and has StillThere confirm the name by device and inode, looked up through the folder's
 * descriptor.
 */
#include "FilePlace.h"

#include "InOutError.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

TFolder OpenFolder(const std::string& Name)
{
    TFolder Folder{TFileHandle(::open(Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), true};
    // O_PATH needs no read permission on the folder, but fsync() refuses such a descriptor.
    if (!Folder.Handle.IsOpen() && errno == EACCES) {
        Folder.Handle.Reset(::open(Name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        Folder.CanSync = false;
    }
    if (!Folder.Handle.IsOpen()) throw EInOutError(errno);
    return Folder;
}

void SyncFolder(const TFolder& Folder)
{
    // EINVAL: this file system cannot sync folders.
    if (Folder.CanSync && ::fsync(Folder.Handle.Get()) != 0 && errno != EINVAL) throw EInOutError(errno);
}

std::optional<TFilePlace> FindPlace(int Fd, const struct stat& File)
{
    // The kernel keeps the path by which it reached the open file.
    const std::string Entry = "/proc/self/fd/" + std::to_string(Fd);
    std::string Path(PATH_MAX, '\0');
    const ssize_t Length = ::readlink(Entry.c_str(), Path.data(), Path.size());
    // readlink() cuts a long path silently, so a full buffer counts as unknown.
    if (Length <= 0 || static_cast<std::size_t>(Length) >= Path.size() || Path.front() != '/')
        return std::nullopt;
    Path.resize(static_cast<std::size_t>(Length));
    const std::size_t Slash = Path.rfind('/');
    try {
        // /a/b gives /a and b; /b gives / and b.
        TFilePlace Place{OpenFolder(Slash == 0 ? "/" : Path.substr(0, Slash)), Path.substr(Slash + 1)};
        if (!StillThere(Place, File)) return std::nullopt;
        return Place;
    } catch (const EInOutError& Error) {
        if (Error.ErrorCode == EMFILE || Error.ErrorCode == ENFILE || Error.ErrorCode == ENOMEM) throw;
        return std::nullopt;
    }
}

bool StillThere(const TFilePlace& Place, const struct stat& File)
{
    struct stat Now;
    // A symbolic link now under that name is compared itself, not its target.
    return ::fstatat(Place.Folder.Handle.Get(), Place.Name.c_str(), &Now, AT_SYMLINK_NOFOLLOW) == 0 &&
           Now.st_dev == File.st_dev && Now.st_ino == File.st_ino;
}
