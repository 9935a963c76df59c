#include "HandleIo.h"
#include "ListingFile.h"
#include "SafeReplace.h"
#include "TextFile.h"
#include "WindowsFolderTest.h"
#include "WindowsHandle.h"
#include "WindowsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <sddl.h>
#include <windows.h>

namespace {

// The outcome of a save as "saved" or "<error number> <message>".
std::string Save(const std::string& Path, const std::string& Content)
{
    try {
        WriteTextFile(Path, Content);
        return "saved";
    } catch (const EInOutError& Error) {
        return std::to_string(Error.ErrorCode) + " " + Error.what();
    }
}

// The access list of Path, in the security descriptor language.
std::wstring AccessList(const std::wstring& Path)
{
    DWORD Size = 0;
    ::GetFileSecurityW(Path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &Size);
    std::vector<char> Descriptor(Size);
    if (Size == 0 ||
        !::GetFileSecurityW(Path.c_str(), DACL_SECURITY_INFORMATION, Descriptor.data(), Size, &Size))
        return L"(none)";
    LPWSTR Text = nullptr;
    if (!::ConvertSecurityDescriptorToStringSecurityDescriptorW(Descriptor.data(), SDDL_REVISION_1,
                                                                DACL_SECURITY_INFORMATION, &Text, nullptr))
        return L"(unreadable)";
    std::wstring List(Text);
    ::LocalFree(Text);
    return List;
}

bool SetAccessList(const std::wstring& Path, const wchar_t* List)
{
    PSECURITY_DESCRIPTOR Descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(List, SDDL_REVISION_1, &Descriptor, nullptr))
        return false;
    const bool Set = ::SetFileSecurityW(Path.c_str(), DACL_SECURITY_INFORMATION, Descriptor) != 0;
    ::LocalFree(Descriptor);
    return Set;
}

BY_HANDLE_FILE_INFORMATION Information(const std::wstring& Path)
{
    BY_HANDLE_FILE_INFORMATION Result{};
    const TWindowsHandle File(::CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    if (File.IsOpen()) ::GetFileInformationByHandle(File.Get(), &Result);
    return Result;
}

// A fresh folder for each test in the user's temporary folder, removed
// afterwards.
using SafeReplaceWindowsTest = TWindowsFolderTest;

TEST_F(SafeReplaceWindowsTest, NewFileGetsTheContentAndNothingIsLeftBeside)
{
    EXPECT_EQ(Save(Path("a.pcb"), "PCB FILE 4\r\nENDPCB\r\n"), "saved");
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "PCB FILE 4\r\nENDPCB\r\n");
    EXPECT_EQ(Entries(), Names{"a.pcb"});
    // Not hidden, as the temporary it was written as.
    EXPECT_EQ(::GetFileAttributesW(Wide("a.pcb").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(SafeReplaceWindowsTest, ReplacedFileKeepsItsAttributesCreationTimeAndAccessList)
{
    const std::wstring File = Wide("a.pcb");
    WriteWide(File, "old content");
    ASSERT_TRUE(::SetFileAttributesW(File.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const bool HasList = SetAccessList(File.c_str(), L"D:P(A;;FA;;;WD)(A;;FR;;;BU)");
    const std::wstring ListBefore = AccessList(File);
    const BY_HANDLE_FILE_INFORMATION Before = Information(File);

    EXPECT_EQ(Save(Path("a.pcb"), "new"), "saved");
    EXPECT_EQ(ReadWide(File), "new");
    EXPECT_EQ(Entries(), Names{"a.pcb"});
    const BY_HANDLE_FILE_INFORMATION After = Information(File);
    EXPECT_NE(After.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    if (UnderWine()) GTEST_SKIP() << "wine keeps no time of creation and no access list of a file's own";
    EXPECT_EQ(After.ftCreationTime.dwLowDateTime, Before.ftCreationTime.dwLowDateTime);
    EXPECT_EQ(After.ftCreationTime.dwHighDateTime, Before.ftCreationTime.dwHighDateTime);
    ASSERT_TRUE(HasList);
    ASSERT_NE(ListBefore.find(L"(A;;FR;;;BU)"), std::wstring::npos) << ListBefore;
    EXPECT_EQ(AccessList(File), ListBefore);
}

TEST_F(SafeReplaceWindowsTest, FileHeldOpenForWritingIsRefusedAndStaysAsItWas)
{
    WriteWide(Wide("a.pcb"), "old content");
    const TWindowsHandle Writer(::CreateFileW(Wide("a.pcb").c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(Writer.IsOpen());
    EXPECT_EQ(Save(Path("a.pcb"), "new"), "32 I/O error 32");
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "old content");
    EXPECT_EQ(Entries(), Names{"a.pcb"});
}

TEST_F(SafeReplaceWindowsTest, WhileItIsSavedNoOneOpensTheFileForWritingButReadingIsAllowed)
{
    WriteWide(Wide("a.pcb"), "old content");
    DWORD WriteError = 0;
    bool Readable = false;
    EXPECT_EQ(Save(Path("a.pcb"), "unused"), "saved");
    SafeReplace(Path("a.pcb"), [&](TByteSink& Sink) {
        const std::wstring File = Wide("a.pcb");
        const DWORD Everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const TWindowsHandle Writer(
            ::CreateFileW(File.c_str(), GENERIC_WRITE, Everyone, nullptr, OPEN_EXISTING, 0, nullptr));
        WriteError = Writer.IsOpen() ? 0 : ::GetLastError();
        const TWindowsHandle Reader(
            ::CreateFileW(File.c_str(), GENERIC_READ, Everyone, nullptr, OPEN_EXISTING, 0, nullptr));
        Readable = Reader.IsOpen();
        Sink.Write("new");
    });
    EXPECT_EQ(WriteError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(Readable);
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "new");
}

TEST_F(SafeReplaceWindowsTest, FileThatAnotherProgramReadsWithoutSharingRemovalIsWrittenInPlace)
{
    WriteWide(Wide("a.pcb"), "old content, longer than the new");
    const BY_HANDLE_FILE_INFORMATION Before = Information(Wide("a.pcb"));
    const TWindowsHandle Reader(::CreateFileW(Wide("a.pcb").c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                              nullptr));
    ASSERT_TRUE(Reader.IsOpen());
    EXPECT_EQ(Save(Path("a.pcb"), "new"), "saved");
    EXPECT_EQ(ReadFromHandle(Reader.Get()), "new");
    const BY_HANDLE_FILE_INFORMATION After = Information(Wide("a.pcb"));
    EXPECT_EQ(After.nFileIndexLow, Before.nFileIndexLow);
    EXPECT_EQ(After.nFileIndexHigh, Before.nFileIndexHigh);
    EXPECT_EQ(Entries(), Names{"a.pcb"});
}

TEST_F(SafeReplaceWindowsTest, ReadOnlyFileIsAccessDenied)
{
    WriteWide(Wide("a.pcb"), "old content");
    ASSERT_TRUE(::SetFileAttributesW(Wide("a.pcb").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Save(Path("a.pcb"), "new"), "5 File access denied");
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "old content");
    EXPECT_EQ(Entries(), Names{"a.pcb"});
}

TEST_F(SafeReplaceWindowsTest, NamesThatCannotBeSavedLeaveNothingBehind)
{
    ASSERT_TRUE(::CreateDirectoryW(Wide("folder").c_str(), nullptr));
    struct TCase {
        std::string Name;
        std::string Outcome;
    };
    const TCase Cases[] = {
        {"missing\\a.pcb", "3 Invalid filename"},
        {"missing/a.pcb", "3 Invalid filename"},
        {"folder", "5 File access denied"},
        // Characters that no Windows file name holds.
        {"a|b.pcb", "123 I/O error 123"},
        {"a?b.pcb", "123 I/O error 123"},
        {"a*b.pcb", "123 I/O error 123"},
        {"a<b.pcb", "123 I/O error 123"},
        {"a\"b.pcb", "123 I/O error 123"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(Save(Path(Case.Name), "content"), Case.Outcome);
        EXPECT_EQ(Entries(), Names{"folder"});
    }
    EXPECT_EQ(Save("", "content"), "3 Invalid filename");
    EXPECT_EQ(Save(Path("a.pcb") + std::string(1, '\0') + "b", "content"), "123 I/O error 123");
    // Not UTF-8.
    EXPECT_EQ(Save(Path("\xff.pcb"), "content"), "1113 I/O error 1113");
    EXPECT_EQ(Entries(), Names{"folder"});
}

TEST_F(SafeReplaceWindowsTest, ContentThatFailsLeavesTheOldFileAndNothingBeside)
{
    const auto Failing = [](TByteSink& Sink) {
        Sink.Write(std::string(std::size_t{3} << 20, 'x'));
        throw std::runtime_error("stopped");
    };
    EXPECT_THROW(SafeReplace(Path("new.pcb"), Failing), std::runtime_error);
    EXPECT_EQ(Entries(), Names{});

    WriteWide(Wide("a.pcb"), "old content");
    EXPECT_THROW(SafeReplace(Path("a.pcb"), Failing), std::runtime_error);
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "old content");
    EXPECT_EQ(Entries(), Names{"a.pcb"});
}

TEST_F(SafeReplaceWindowsTest, NamesBeyondAsciiAreSavedAsTyped)
{
    const std::string Name = "\xc3\x96lfilter \xce\xa9 \xe6\x9d\xb1.pcb"; // Ölfilter Ω 東.pcb
    EXPECT_FALSE(FileExists(Path(Name)));
    EXPECT_EQ(Save(Path(Name), "first"), "saved");
    EXPECT_EQ(Entries(), Names{Name});
    EXPECT_EQ(ReadWide(WideFolder + L"\\\u00d6lfilter \u03a9 \u6771.pcb"), "first");
    EXPECT_TRUE(FileExists(Path(Name)));
    EXPECT_EQ(Save(Path(Name), "second"), "saved");
    EXPECT_EQ(ReadTextFile(Path(Name)), "second");
    EXPECT_EQ(Entries(), Names{Name});
}

TEST_F(SafeReplaceWindowsTest, PathsLongerThanMaxPathAreSavedAndReplaced)
{
    std::string Deep = Folder;
    for (int Level = 0; Level < 6; ++Level) {
        Deep += "\\" + std::string(50, static_cast<char>('a' + Level));
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + WideText(Deep)).c_str(), nullptr)) << ::GetLastError();
    }
    const std::string File = Deep + "\\array.pcb";
    ASSERT_GT(File.size(), std::size_t{MAX_PATH});
    EXPECT_EQ(Save(File, "first"), "saved");
    EXPECT_TRUE(FileExists(File));
    EXPECT_EQ(Save(File, "second"), "saved");
    EXPECT_EQ(ReadTextFile(File), "second");
}

TEST_F(SafeReplaceWindowsTest, RelativeNamesWithForwardSlashesAreResolvedAsWindowsDoes)
{
    ASSERT_TRUE(::CreateDirectoryW(Wide("sub").c_str(), nullptr));
    wchar_t Current[MAX_PATH + 1];
    ASSERT_NE(::GetCurrentDirectoryW(MAX_PATH + 1, Current), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryW(WideFolder.c_str()));
    const std::string Outcome = Save("sub/../sub/x.pcb", "content");
    ::SetCurrentDirectoryW(Current);
    EXPECT_EQ(Outcome, "saved");
    EXPECT_EQ(ReadWide(Wide("sub\\x.pcb")), "content");
}

TEST_F(SafeReplaceWindowsTest, FileWithHardLinksShowsTheNewContentUnderEveryName)
{
    WriteWide(Wide("a.pcb"), "old content");
    ASSERT_TRUE(::CreateHardLinkW(Wide("b.pcb").c_str(), Wide("a.pcb").c_str(), nullptr)) << ::GetLastError();
    EXPECT_EQ(Save(Path("a.pcb"), "new"), "saved");
    EXPECT_EQ(ReadWide(Wide("a.pcb")), "new");
    EXPECT_EQ(ReadWide(Wide("b.pcb")), "new");
    EXPECT_EQ(Entries(), (Names{"a.pcb", "b.pcb"}));
}

TEST_F(SafeReplaceWindowsTest, WhatExistsIsAskedAbout)
{
    WriteWide(Wide("a.pcb"), "content");
    EXPECT_TRUE(FileExists(Path("a.pcb")));
    EXPECT_TRUE(FileExists(Folder));
    EXPECT_FALSE(FileExists(Path("b.pcb")));
    EXPECT_FALSE(FileExists(Path("missing\\a.pcb")));
    EXPECT_FALSE(FileExists(Path("a|b.pcb")));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(SafeReplaceWindowsTest, DeviceIsWrittenStraightThrough)
{
    EXPECT_EQ(Save("NUL", "content"), "saved");
}

} // namespace
