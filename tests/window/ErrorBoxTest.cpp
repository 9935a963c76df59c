#include "ErrorBox.h"

#include <gtest/gtest.h>

namespace {

struct TTitleCase {
    const char* ExecutablePath;
    const char* Title;
};

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstPointAndLowerCasedAfterItsFirstCharacter)
{
    const TTitleCase Cases[] = {
        {"/usr/bin/padarray", "padarray"},
        {"/opt/tools/PadArray.bin", "Padarray"},
        {"/opt/tools/PADARRAY", "Padarray"},
        {"/home/user/pAdArRaY", "padarray"},
        {"padarray.tar.gz", "padarray"},
        {"/home/user.name/bin/Pads", "Pads"},
        {"/tmp/a", "a"},
        {"/tmp/.hidden", ""},
        {"/tmp/\u00C4RGER.x", "\u00C4rger"},
        {"/tmp/Tool-2_B", "Tool-2_b"},
    };
    for (const TTitleCase& Case : Cases)
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(Case.ExecutablePath)),
                  QString::fromUtf8(Case.Title))
            << Case.ExecutablePath;
}

} // namespace
