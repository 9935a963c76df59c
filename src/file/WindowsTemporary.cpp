#include "WindowsTemporary.h"

#include "InOutError.h"
#include "TemporarySuffix.h"

#include <algorithm>

namespace {

constexpr int MaxAttempts = 100;
// The longest name that NTFS and FAT keep in a folder.
constexpr std::size_t MaxName = 255;

[[noreturn]] void FailWithLastError()
{
    throw EInOutError(static_cast<int>(::GetLastError()));
}

// ".Name.XXXXXX", cut to the longest name a folder keeps.
std::wstring TemporaryName(const std::wstring& Name)
{
    const std::string Suffix = TemporarySuffix(::GetCurrentProcessId());
    const std::size_t Frame = 2 + TemporarySuffixLength; // the leading and the inner '.'
    return L"." + Name.substr(0, std::min(Name.size(), MaxName - Frame)) + L"." +
           std::wstring(Suffix.begin(), Suffix.end());
}

// Whether the system removes the file open as Handle when its last handle
// closes.
bool RemoveOnClose(HANDLE Handle, bool Remove)
{
    FILE_DISPOSITION_INFO Disposition{};
    Disposition.DeleteFile = Remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(Handle, FileDispositionInfo, &Disposition, sizeof Disposition) != 0;
}

} // namespace

TWindowsTemporary::TWindowsTemporary(const std::wstring& Folder, const std::wstring& Name)
{
    for (int Attempt = 0; Attempt < MaxAttempts; ++Attempt) {
        Path_ = PathBeside(Folder, Name);
        // Made as a plain create makes a file, taking the folder's
        // inheritable access list; shared with no one while it is written.
        File_.Reset(::CreateFileW(Path_.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (File_.IsOpen()) {
            // Where the file system cannot, the save's own failure handling
            // is all there is.
            RemovedOnClose_ = RemoveOnClose(File_.Get(), true);
            return;
        }
        const DWORD Error = ::GetLastError();
        if (Error != ERROR_FILE_EXISTS && Error != ERROR_ALREADY_EXISTS) break;
    }
    Path_.clear();
    FailWithLastError();
}

std::wstring TWindowsTemporary::PathBeside(const std::wstring& Folder, const std::wstring& Name)
{
    return Folder + L"\\" + TemporaryName(Name);
}

TWindowsTemporary::~TWindowsTemporary()
{
    File_.Reset();
    if (!Path_.empty()) ::DeleteFileW(Path_.c_str());
}

void TWindowsTemporary::Complete(bool Shown)
{
    if (!::FlushFileBuffers(File_.Get())) FailWithLastError();
    if (Shown) {
        // The attributes that a plain create gives (times of zero stay).
        FILE_BASIC_INFO Basic{};
        Basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
        if (!::SetFileInformationByHandle(File_.Get(), FileBasicInfo, &Basic, sizeof Basic))
            FailWithLastError();
    }
    if (RemovedOnClose_ && !RemoveOnClose(File_.Get(), false)) FailWithLastError();
    if (!File_.Close()) FailWithLastError();
}
