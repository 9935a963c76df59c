#include "TextFile.h"

#include "HandleIo.h"
#include "WindowsHandle.h"
#include "WindowsPath.h"

#include <io.h>
#include <windows.h>

std::string ReadTextStream(int Fd)
{
    const auto Handle = reinterpret_cast<HANDLE>(::_get_osfhandle(Fd));
    if (Handle == INVALID_HANDLE_VALUE) throw EInOutError(ERROR_INVALID_HANDLE);
    return ReadFromHandle(Handle);
}

std::string ReadTextFile(const std::string& Path)
{
    const TWindowsHandle File(::CreateFileW(WindowsPath(Path).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!File.IsOpen()) throw EInOutError(static_cast<int>(::GetLastError()));
    return ReadFromHandle(File.Get());
}
