#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// Helpers shared by the tests of the file layer: files read and written
// whole, children that run as another user, and a fresh folder per test.

// The unprivileged users that children run as; each has the group of the
// same number.
constexpr uid_t Nobody = 65534;
constexpr uid_t OtherUser = 65533;

using Names = std::vector<std::string>;

std::string ReadFile(const std::string& Path);
void WriteFile(const std::string& Path, const std::string& Content);

// The status of Path itself (a link is not followed).
struct stat Status(const std::string& Path);
// The permission and set-id bits of Path.
mode_t Mode(const std::string& Path);

bool IsRoot();

// Hands a file or folder to User (and the group of the same number), when
// this process may.
void GiveToUser(const std::string& Path, uid_t User = Nobody);

// In a child process: become User, an ordinary user for whom permission bits
// apply. Returns "" or what went wrong.
std::string DropPrivileges(uid_t User = Nobody);

// Runs Body in a forked child and returns the text it reports, or how the
// child ended when it did not return.
std::string InChild(const std::function<std::string()>& Body);

// In a child process: mounts made from here on are the child's own and go
// with it. Returns "" or what went wrong.
std::string EnterPrivateMounts();

// A fresh folder for each test, searchable by all, removed afterwards.
class TFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& Name) const { return Folder + "/" + Name; }

    // The names in a folder, hidden ones included, in order.
    Names Entries(const std::string& Name = "") const;

    std::string Folder;
};
