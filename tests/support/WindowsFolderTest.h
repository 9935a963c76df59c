#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Helpers of the tests that run on Windows (under wine): files read and
// written whole by their UTF-16 names, and a fresh folder per test.

using Names = std::vector<std::string>;

// The whole content of Path, or a note of why it cannot be opened.
std::string ReadWide(const std::wstring& Path);
void WriteWide(const std::wstring& Path, const std::string& Content);

// Whether the tests run under wine, which keeps no time of creation and no
// access list of a file through the Linux file system's calls.
bool UnderWine();

// A fresh folder for each test in the user's temporary folder, removed
// afterwards with all it holds.
class TWindowsFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& Name) const { return Folder + "\\" + Name; }
    std::wstring Wide(const std::string& Name) const;

    // The names in the folder, hidden ones included, in order.
    Names Entries() const;

    std::string Folder;      // UTF-8, as the program holds names
    std::wstring WideFolder; // UTF-16, as Windows takes them
};
