#include "InOutError.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace {

TEST(InOutErrorWindowsTest, MessagesByWindowsErrorNumber)
{
    const std::vector<std::pair<int, std::string>> Cases = {
        {ERROR_FILE_NOT_FOUND, "Invalid filename"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        {ERROR_DISK_FULL, "I/O error 112"},
        {ERROR_HANDLE_DISK_FULL, "I/O error 39"},
        {ERROR_SHARING_VIOLATION, "I/O error 32"},
        {ERROR_LOCK_VIOLATION, "I/O error 33"},
        {ERROR_INVALID_NAME, "I/O error 123"},
        {ERROR_FILENAME_EXCED_RANGE, "I/O error 206"},
        {ERROR_WRITE_PROTECT, "I/O error 19"},
        {ERROR_ALREADY_EXISTS, "I/O error 183"},
    };
    for (const auto& [Code, Message] : Cases) {
        SCOPED_TRACE(Code);
        EXPECT_EQ(InOutErrorMessage(Code), Message);
        const EInOutError Error(Code);
        EXPECT_EQ(Error.ErrorCode, Code);
        EXPECT_EQ(std::string(Error.what()), Message);
    }
}

TEST(InOutErrorWindowsTest, ClosedPipesAreTheReaderGone)
{
    EXPECT_TRUE(ReaderHasGone(ERROR_BROKEN_PIPE));
    EXPECT_TRUE(ReaderHasGone(ERROR_NO_DATA));
    // EPIPE's number means something else on Windows.
    EXPECT_FALSE(ReaderHasGone(32));
    EXPECT_FALSE(ReaderHasGone(ERROR_DISK_FULL));
}

} // namespace
