#pragma once

#include "PadListing.h"

#include <string_view>

// The lines of the pane's text ('\n' between lines, 8-bit form): a text that
// ends in a line break has no further empty line, an empty text has none.
TPadListing SplitPaneLines(std::string_view Text);
