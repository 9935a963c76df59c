/*
 * Judges from environment variables and command-line options whether a display has been named,
 * without trying to connect to one.
 */
#include "GraphicalDisplay.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* Name)
{
    const char* const Value = std::getenv(Name);
    // A variable set to an empty string counts as unset.
    return Value != nullptr && *Value != '\0';
}

// Qt takes its options with one dash or two.
bool IsQtOption(const char* Argument, const char* Name)
{
    if (Argument[0] != '-') return false;
    const char* const Option = Argument[1] == '-' ? Argument + 2 : Argument + 1;
    return std::strcmp(Option, Name) == 0;
}

} // namespace

bool HasGraphicalDisplay(int ArgumentCount, const char* const* Arguments)
{
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return true;
    // Stops before the last argument, because an option there has no value following it.
    for (int Index = 1; Index + 1 < ArgumentCount; ++Index) {
        if (IsQtOption(Arguments[Index], "platform") || IsQtOption(Arguments[Index], "display")) return true;
    }
    return false;
}
