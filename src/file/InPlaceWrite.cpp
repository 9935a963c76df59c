#include "InPlaceWrite.h"

#include "FileHandle.h"
#include "InOutError.h"
#include "TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Copies Size bytes from offset Offset of From to the same offset of To.
// Written counts the bytes that reached To. Throws EInOutError.
void CopyRange(int From, int To, off_t Offset, off_t Size, off_t& Written)
{
    constexpr std::size_t ChunkSize = std::size_t{1} << 20;
    const std::unique_ptr<char[]> Chunk = std::make_unique_for_overwrite<char[]>(ChunkSize);
    const off_t End = Offset + Size;
    while (Offset < End) {
        const ssize_t Read = ::pread(
            From, Chunk.get(), static_cast<std::size_t>(std::min<off_t>(End - Offset, ChunkSize)), Offset);
        if (Read < 0 && errno == EINTR) continue;
        if (Read < 0) throw EInOutError(errno);
        if (Read == 0) throw EInOutError(EIO); // the source ended early
        for (ssize_t Done = 0; Done < Read;) {
            const ssize_t Count =
                ::pwrite(To, Chunk.get() + Done, static_cast<std::size_t>(Read - Done), Offset);
            if (Count < 0 && errno == EINTR) continue;
            if (Count <= 0) throw EInOutError(Count < 0 ? errno : EIO);
            Done += Count;
            Offset += Count;
            Written = std::max(Written, Offset);
        }
    }
}

// Reserves the room for Size bytes of content, keeping the file's size.
// False where the file system reserves nothing. Throws EInOutError when the
// room is not there.
bool Reserve(int Fd, const struct stat& Old, off_t Size)
{
    if (Size == 0 || ::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, Size) == 0) return true;
    const int Error = errno;
    if (Error == EOPNOTSUPP || Error == ENOSYS) return false;
    // What was reserved beyond the end goes back to the file system; cutting
    // a file to its own size does that. The missing room is what is reported.
    [[maybe_unused]] const int Trimmed = ::ftruncate(Fd, Old.st_size);
    throw EInOutError(Error);
}

// The old content, copied to a file in memory. Not open, with Error set,
// when the file cannot be read. Throws EInOutError when no memory is left.
TFileHandle KeepAside(int Fd, const struct stat& Old, int& Error)
{
    // The file is open for writing only: it is opened again for reading,
    // as far as this user may read it.
    const std::string Self = "/proc/self/fd/" + std::to_string(Fd);
    const TFileHandle Reader(::open(Self.c_str(), O_RDONLY | O_CLOEXEC));
    if (!Reader.IsOpen()) {
        Error = errno;
        return TFileHandle();
    }
    TFileHandle Copy = CreateMemoryFile("old content");
    off_t Copied = 0;
    CopyRange(Reader.Get(), Copy.Get(), 0, Old.st_size, Copied);
    return Copy;
}

// Puts back what the failed write changed: the first Written bytes, the
// part beyond Size when the file had been cut to Size, and the old size.
void PutBack(int Fd, const struct stat& Old, int Backup, off_t Written, bool Cut, off_t Size) noexcept
{
    try {
        off_t Restored = 0;
        CopyRange(Backup, Fd, 0, std::min(Written, Old.st_size), Restored);
        if (Cut) CopyRange(Backup, Fd, Size, Old.st_size - Size, Restored);
        if (::ftruncate(Fd, Old.st_size) == 0) ::fsync(Fd);
    } catch (const EInOutError&) {
        // The write's own error is the one reported.
    }
}

} // namespace

void WriteInPlace(int Fd, const struct stat& Old, int Content, off_t Size)
{
    const bool Reserved = Reserve(Fd, Old, Size);
    int ReadError = 0;
    const TFileHandle Backup = Old.st_size == 0 ? TFileHandle() : KeepAside(Fd, Old, ReadError);
    if (!Reserved && Old.st_size > 0 && !Backup.IsOpen()) throw EInOutError(ReadError);

    off_t Written = 0;
    bool Cut = false;
    try {
        CopyRange(Content, Fd, 0, Size, Written);
        // Cut to the new size, as a plain truncating write would, even when
        // that is the size already.
        if (::ftruncate(Fd, Size) != 0) throw EInOutError(errno);
        Cut = Size < Old.st_size;
        if (::fsync(Fd) != 0) throw EInOutError(errno);
    } catch (const EInOutError&) {
        if (Backup.IsOpen()) PutBack(Fd, Old, Backup.Get(), Written, Cut, Size);
        throw;
    }
}
