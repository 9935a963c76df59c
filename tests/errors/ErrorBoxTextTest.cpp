#include "ErrorBoxText.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

struct TTextCase {
    std::string Message;
    std::string Text;
};

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterAboveIt)
{
    const TTextCase Cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"I/O error 28", "I/O error 28."},
        {"Done.", "Done."},
        {"What?", "What?."},
        {"Oops!", "Oops!"},
        {"Path /", "Path /."},
        {"Range -", "Range -"},
        {"Ends in a blank ", "Ends in a blank "},
        {"", ""},
        {"Caf\xC3\xA9", "Caf\xC3\xA9."},
    };
    for (const TTextCase& Case : Cases) EXPECT_EQ(ErrorBoxText(Case.Message), Case.Text) << Case.Message;
}

TEST(ErrorMessage, IsTheErrorsOwnExceptWhenMemoryRanOut)
{
    EXPECT_EQ(ErrorMessage(std::runtime_error("Floating point overflow")), "Floating point overflow");
    EXPECT_EQ(ErrorMessage(std::bad_alloc()), "Out of memory");
    EXPECT_EQ(ErrorMessage(std::bad_array_new_length()), "Out of memory");
}

} // namespace
