#include "WindowsFolderTest.h"

#include "HandleIo.h"
#include "WindowsHandle.h"
#include "WindowsText.h"

#include <algorithm>

#include <windows.h>

namespace {

// Removes the folder Path and all it holds, read-only files too.
void RemoveTree(const std::wstring& Path)
{
    WIN32_FIND_DATAW Found;
    const HANDLE Search = ::FindFirstFileW((Path + L"\\*").c_str(), &Found);
    if (Search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring Name = Found.cFileName;
            if (Name == L"." || Name == L"..") continue;
            const std::wstring Inner = Path + L"\\" + Name;
            ::SetFileAttributesW(Inner.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                RemoveTree(Inner);
            else
                ::DeleteFileW(Inner.c_str());
        } while (::FindNextFileW(Search, &Found));
        ::FindClose(Search);
    }
    ::RemoveDirectoryW(Path.c_str());
}

} // namespace

std::string ReadWide(const std::wstring& Path)
{
    const TWindowsHandle File(::CreateFileW(Path.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    if (!File.IsOpen()) return "(cannot open: " + std::to_string(::GetLastError()) + ")";
    return ReadFromHandle(File.Get());
}

void WriteWide(const std::wstring& Path, const std::string& Content)
{
    const TWindowsHandle File(
        ::CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(File.IsOpen()) << ::GetLastError();
    WriteToHandle(File.Get(), Content.data(), Content.size());
}

bool UnderWine()
{
    const HMODULE System = ::GetModuleHandleW(L"ntdll.dll");
    return System != nullptr && ::GetProcAddress(System, "wine_get_version") != nullptr;
}

void TWindowsFolderTest::SetUp()
{
    wchar_t Temporary[MAX_PATH + 1];
    ASSERT_NE(::GetTempPathW(MAX_PATH + 1, Temporary), 0u);
    static int Count = 0;
    WideFolder = std::wstring(Temporary) + L"padarray-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(++Count);
    ASSERT_TRUE(::CreateDirectoryW(WideFolder.c_str(), nullptr)) << ::GetLastError();
    Folder = Utf8Text(WideFolder);
}

// In the long form, for the paths beyond MAX_PATH.
void TWindowsFolderTest::TearDown()
{
    RemoveTree(L"\\\\?\\" + WideFolder);
}

std::wstring TWindowsFolderTest::Wide(const std::string& Name) const
{
    return WideFolder + L"\\" + WideText(Name);
}

Names TWindowsFolderTest::Entries() const
{
    Names Result;
    WIN32_FIND_DATAW Found;
    const HANDLE Search = ::FindFirstFileW((WideFolder + L"\\*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE) return Result;
    do {
        const std::wstring Name = Found.cFileName;
        if (Name != L"." && Name != L"..") Result.push_back(Utf8Text(Name));
    } while (::FindNextFileW(Search, &Found));
    ::FindClose(Search);
    std::sort(Result.begin(), Result.end());
    return Result;
}
