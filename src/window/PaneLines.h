#pragma once

#include "PadListing.h"

#include <string_view>

// The lines of the pane's text ('\n' between lines, 8-bit form): a text that
// ends in a line break has no further empty line, an empty text has none.
TPadListing SplitPaneLines(std::string_view Text);

// The same split for a text that has already been written through Lines, at
// Begin = Lines.Room(Size + 1), up to End: the room holds one byte beyond
// End, for the line break that a text without a final one lacks.
void AddWrittenPaneLines(TPadListing::TWriter& Lines, char* Begin, char* End);
