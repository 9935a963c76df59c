#include "TemporaryFile.h"

#include "InOutError.h"
#include "TemporarySuffix.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int MaxAttempts = 100;

// A name for the temporary file: hidden, beside the target, recognisably its
// own, and no longer than the folder allows.
std::string TemporaryName(int Folder, const std::string& Name)
{
    const long Limit = ::fpathconf(Folder, _PC_NAME_MAX);
    const std::size_t MaxName = Limit > 0 ? static_cast<std::size_t>(Limit) : NAME_MAX;
    const std::size_t Frame = 2 + TemporarySuffixLength; // the leading and the inner '.'
    const std::size_t Kept = MaxName > Frame ? std::min(Name.size(), MaxName - Frame) : 0;
    return "." + Name.substr(0, Kept) + "." + TemporarySuffix(static_cast<std::uint64_t>(::getpid()));
}

// The name under which the system reaches an open file again.
std::string DescriptorPath(int Fd)
{
    return "/proc/self/fd/" + std::to_string(Fd);
}

// An unnamed file gets a name through its /proc entry; without /proc it
// could not get one.
bool UnnamedFilesCanBeNamed()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

} // namespace

TTemporary CreateTemporary(int Folder, const std::string& Name, mode_t Mode)
{
    TTemporary Temporary;
    if (UnnamedFilesCanBeNamed()) {
        Temporary.Handle.Reset(::openat(Folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, Mode));
        if (Temporary.Handle.IsOpen()) return Temporary;
        Temporary.Error = errno;
        // Only a file system (or system) without unnamed files has the
        // named one tried instead.
        if (Temporary.Error != EOPNOTSUPP && Temporary.Error != EISDIR && Temporary.Error != EINVAL)
            return Temporary;
    }
    for (int Attempt = 0; Attempt < MaxAttempts; ++Attempt) {
        Temporary.Name = TemporaryName(Folder, Name);
        Temporary.Handle.Reset(::openat(Folder, Temporary.Name.c_str(),
                                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode));
        if (Temporary.Handle.IsOpen()) return Temporary;
        Temporary.Error = errno;
        if (Temporary.Error != EEXIST) break;
    }
    Temporary.Name.clear();
    return Temporary;
}

int TakeName(TTemporary& Temporary, int Folder, const std::string& Name, bool Replacing)
{
    if (Temporary.Name.empty()) {
        const std::string Self = DescriptorPath(Temporary.Handle.Get());
        // A new file takes its name at once, unless another file took it
        // meanwhile.
        if (!Replacing) {
            if (::linkat(AT_FDCWD, Self.c_str(), Folder, Name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
            if (errno != EEXIST) return errno;
        }
        // A link cannot replace a name, a rename can: the file gets a hidden
        // name first.
        for (int Attempt = 0; Temporary.Name.empty(); ++Attempt) {
            const std::string Hidden = TemporaryName(Folder, Name);
            if (::linkat(AT_FDCWD, Self.c_str(), Folder, Hidden.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                Temporary.Name = Hidden;
            } else if (errno != EEXIST || Attempt + 1 == MaxAttempts) {
                return errno;
            }
        }
    }
    if (::renameat(Folder, Temporary.Name.c_str(), Folder, Name.c_str()) != 0) {
        const int Error = errno;
        ::unlinkat(Folder, Temporary.Name.c_str(), 0);
        Temporary.Name.clear();
        return Error;
    }
    // The name is the file's own now.
    Temporary.Name.clear();
    return 0;
}

void Discard(TTemporary& Temporary, int Folder)
{
    if (!Temporary.Name.empty()) ::unlinkat(Folder, Temporary.Name.c_str(), 0);
    Temporary.Name.clear();
    Temporary.Handle.Reset();
}

TFileHandle CreateMemoryFile(const char* Purpose)
{
    TFileHandle File(::memfd_create(Purpose, MFD_CLOEXEC));
    if (!File.IsOpen()) throw EInOutError(errno);
    return File;
}
