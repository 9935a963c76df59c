/*
 * Checks a table of error numbers against the expected messages, once through the free function
 * and once through the exception, which must also keep its code.
 */
#include "InOutError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(InOutErrorTest, MessagesByErrorNumber)
{
    // Several codes share one phrase; those without a phrase give "I/O error" and the number,
    // which is Linux's own, such as 28 for ENOSPC.
    const std::vector<std::pair<int, std::string>> Cases = {
        {ENOENT, "Invalid filename"},    {ENOTDIR, "Invalid filename"},  {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"}, {EACCES, "File access denied"}, {EPERM, "File access denied"},
        {EISDIR, "File access denied"},  {EROFS, "File access denied"},  {ENOSPC, "I/O error 28"},
        {ENAMETOOLONG, "I/O error 36"},  {EIO, "I/O error 5"},           {EFBIG, "I/O error 27"},
        {EDQUOT, "I/O error 122"},       {ELOOP, "I/O error 40"},        {EEXIST, "I/O error 17"},
    };
    for (const auto& [Code, Message] : Cases) {
        // Names the code in a failure message, as all cases share the same lines.
        SCOPED_TRACE(Code);
        EXPECT_EQ(InOutErrorMessage(Code), Message);
        const EInOutError Error(Code);
        EXPECT_EQ(Error.ErrorCode, Code);
        EXPECT_EQ(std::string(Error.what()), Message);
    }
}

} // namespace
