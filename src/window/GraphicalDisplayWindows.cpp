#include "GraphicalDisplay.h"

// Every Windows desktop session has a display for Qt to open the window on;
// the variables of X and Wayland mean nothing there.
bool HasGraphicalDisplay(int /*ArgumentCount*/, const char* const* /*Arguments*/)
{
    return true;
}
