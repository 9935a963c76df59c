#pragma once

#include <string_view>

// What the tool says, on one line of standard error, when it is started
// where no window can be shown.
inline constexpr std::string_view NoDisplayMessage =
    "padarray: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set";

// True when Qt has a display to open the window on, or has been told which
// platform to use instead: DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set
// (and not empty), or Qt's own -platform or -display option is given. Without
// any of them Qt would abort while it starts.
bool HasGraphicalDisplay(int ArgumentCount, const char* const* Arguments);
