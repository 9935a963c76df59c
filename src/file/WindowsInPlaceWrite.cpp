#include "WindowsInPlaceWrite.h"

#include "HandleIo.h"
#include "InOutError.h"
#include "WindowsHandle.h"

#include <algorithm>
#include <string>

namespace {

[[noreturn]] void FailWithLastError()
{
    throw EInOutError(static_cast<int>(::GetLastError()));
}

// Makes the file's content Content, from its start.
void Overwrite(HANDLE File, std::string_view Content)
{
    if (!::SetFilePointerEx(File, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) FailWithLastError();
    WriteToHandle(File, Content.data(), Content.size());
    if (!::SetEndOfFile(File) || !::FlushFileBuffers(File)) FailWithLastError();
}

} // namespace

void WriteInPlace(HANDLE File, std::string_view Content)
{
    // The file is open for writing only: it is opened again for reading, as
    // far as this user may read it.
    const TWindowsHandle Reader(
        ::ReOpenFile(File, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0));
    if (!Reader.IsOpen()) FailWithLastError();
    const std::string Old = ReadFromHandle(Reader.Get());

    // Room for the larger of the two, so that a full disk refuses the save
    // before the file is touched (a smaller allocation would cut the file).
    FILE_ALLOCATION_INFO Allocation{};
    Allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(std::max(Content.size(), Old.size()));
    if (!::SetFileInformationByHandle(File, FileAllocationInfo, &Allocation, sizeof Allocation)) {
        const DWORD Error = ::GetLastError();
        if (Error == ERROR_DISK_FULL || Error == ERROR_HANDLE_DISK_FULL)
            throw EInOutError(static_cast<int>(Error));
    }
    try {
        Overwrite(File, Content);
    } catch (const EInOutError&) {
        try {
            Overwrite(File, Old);
        } catch (const EInOutError&) {
            // The write's own error is the one reported.
        }
        throw;
    }
}
