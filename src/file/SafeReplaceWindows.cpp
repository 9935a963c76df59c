#include "SafeReplace.h"

#include "HandleIo.h"
#include "WindowsFileSink.h"
#include "WindowsHandle.h"
#include "WindowsInPlaceWrite.h"
#include "WindowsPath.h"
#include "WindowsTemporary.h"

#include <optional>
#include <string>

#include <windows.h>

// Saving replaces the file as a whole: the new content goes to a hidden new
// file beside the old one, reaches the disk, and only then takes the old
// file's place with ReplaceFileW, which gives it the old file's attributes,
// access list and other streams; a new file takes its name with MoveFileExW.
// A save that fails at any point leaves the old file as it was and removes
// what it made. The old file stays open meanwhile, shared for reading and
// removal only: a file that another program holds open for writing is
// refused, and no program opens it for writing until the save is done.
// Where a new file cannot stand in for the old one (a device, a file with
// hard links, a folder that takes no new file or refuses the replacement),
// the file is written in place, and keeps its old content should that
// write fail.

namespace {

[[noreturn]] void FailWithLastError()
{
    throw EInOutError(static_cast<int>(::GetLastError()));
}

// A sink that gathers the whole content in memory, for a file written in
// place only once its content is complete.
class TMemorySink final : public TByteSink {
public:
    void Write(std::string_view Bytes) override { Content.append(Bytes); }
    std::string Content;
};

std::string Gather(const TContentWriter& Writer)
{
    TMemorySink Sink;
    Writer(Sink);
    return std::move(Sink.Content);
}

void Fill(HANDLE File, const TContentWriter& Writer)
{
    TWindowsFileSink Sink(File);
    Writer(Sink);
    Sink.Flush();
}

// The full name of the file open as File, links followed, as the system
// reached it; empty when the system does not tell.
std::wstring FinalPath(HANDLE File)
{
    for (DWORD Size = MAX_PATH;;) {
        std::wstring Path(Size, L'\0');
        const DWORD Length =
            ::GetFinalPathNameByHandleW(File, Path.data(), Size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (Length == 0) return {};
        if (Length < Size) {
            Path.resize(Length);
            return Path;
        }
        Size = Length;
    }
}

// Whether a replacement failed for a reason that writing the file itself
// does not share, with both files under their own names still: no right to
// remove the old file, or another program holds it without sharing removal.
bool ReplacementRefused(DWORD Error)
{
    return Error == ERROR_UNABLE_TO_REMOVE_REPLACED || Error == ERROR_ACCESS_DENIED ||
           Error == ERROR_SHARING_VIOLATION;
}

// Replaces the regular file open as File, whose name is Place, with a new
// one, or writes it in place where a new one cannot stand in for it.
void ReplaceRegular(TWindowsHandle& File, const std::wstring& Place, const TContentWriter& Writer)
{
    const TWindowsPlace Where = SplitWindowsPath(Place);
    std::optional<TWindowsTemporary> Temporary;
    try {
        Temporary.emplace(Where.Folder, Where.Name);
    } catch (const EInOutError& Error) {
        // The folder takes no new file, but the file itself may be written.
        if (Error.ErrorCode != ERROR_ACCESS_DENIED) throw;
        return WriteInPlace(File.Get(), Gather(Writer));
    }
    Fill(Temporary->Handle(), Writer);
    Temporary->Complete(false);
    // With a backup's name, a replacement that fails part way leaves the
    // old file under its name or the backup's, never without one.
    const std::wstring Backup = TWindowsTemporary::PathBeside(Where.Folder, Where.Name);
    if (!::ReplaceFileW(Place.c_str(), Temporary->Path().c_str(), Backup.c_str(), 0, nullptr, nullptr)) {
        const DWORD Error = ::GetLastError();
        if (ReplacementRefused(Error)) {
            const TWindowsHandle Content(::CreateFileW(Temporary->Path().c_str(), GENERIC_READ, 0, nullptr,
                                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            if (!Content.IsOpen()) FailWithLastError();
            return WriteInPlace(File.Get(), ReadFromHandle(Content.Get()));
        }
        // The old file went to the backup's name; it comes back.
        if (Error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
            ::MoveFileExW(Backup.c_str(), Place.c_str(), MOVEFILE_WRITE_THROUGH);
        throw EInOutError(static_cast<int>(Error));
    }
    Temporary->Named();
    // The old file, under the backup's name now, goes as its last handle,
    // this one, closes.
    ::DeleteFileW(Backup.c_str());
    File.Reset();
}

// Saves to the file open as File, reached through the chosen name.
void SaveOver(TWindowsHandle& File, const TContentWriter& Writer)
{
    // A device (NUL, a console, a pipe): straight through.
    if (::GetFileType(File.Get()) != FILE_TYPE_DISK) {
        Fill(File.Get(), Writer);
        if (!File.Close()) FailWithLastError();
        return;
    }
    BY_HANDLE_FILE_INFORMATION Information;
    if (!::GetFileInformationByHandle(File.Get(), &Information)) FailWithLastError();
    // Refused as Windows refuses to open it for writing, also where the open
    // alone lets it through (wine, run by root).
    if ((Information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) throw EInOutError(ERROR_ACCESS_DENIED);
    // Every name of a file with hard links must show the new content; a
    // replacement would leave the other names with the old one.
    const std::wstring Place = Information.nNumberOfLinks == 1 ? FinalPath(File.Get()) : std::wstring();
    if (Place.empty()) return WriteInPlace(File.Get(), Gather(Writer));
    ReplaceRegular(File, Place, Writer);
}

// Saves to a name under which nothing exists.
void SaveNew(const std::wstring& Target, const TContentWriter& Writer)
{
    const TWindowsPlace Where = SplitWindowsPath(Target);
    // A name ending in '\' in a folder that does not exist.
    if (Where.Name.empty()) throw EInOutError(ERROR_PATH_NOT_FOUND);
    TWindowsTemporary Temporary(Where.Folder, Where.Name);
    Fill(Temporary.Handle(), Writer);
    Temporary.Complete(true);
    // A file that came to be there meanwhile is not replaced unasked.
    if (!::MoveFileExW(Temporary.Path().c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH)) FailWithLastError();
    Temporary.Named();
}

} // namespace

void SafeReplace(const std::string& Path, const TContentWriter& Writer,
                 std::chrono::milliseconds /*StallLimit*/)
{
    const std::wstring Target = WindowsPath(Path);
    // Opening the file for writing asks the system whether this user may
    // write it: a read-only file, a folder of that name and missing rights
    // are refused here, before anything is made.
    TWindowsHandle Existing(::CreateFileW(Target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (Existing.IsOpen()) return SaveOver(Existing, Writer);
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) FailWithLastError();
    SaveNew(Target, Writer);
}
