#include "TextFile.h"

#include "HandleIo.h"
#include "WindowsHandle.h"
#include "WindowsPath.h"

#include <windows.h>

std::string ReadTextStream(int Fd)
{
    return ReadFromHandle(HandleOf(Fd));
}

std::string ReadTextFile(const std::string& Path)
{
    const TWindowsHandle File(::CreateFileW(WindowsPath(Path).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!File.IsOpen()) throw EInOutError(static_cast<int>(::GetLastError()));
    return ReadFromHandle(File.Get());
}
