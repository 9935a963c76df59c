#pragma once

#include "PadListing.h"

#include <string_view>

// Writing the command's output to standard output. A reader that has gone
// away (a closed pipe, as when the output goes to "head -1") ends the
// command at once and quietly, as SIGPIPE ends other command-line tools: no
// message, and the status that the signal gives (141 in the shell). Other
// failures throw EInOutError.

// Writes every line of Listing, each followed by CR LF.
void WriteListingToStandardOutput(const TPadListing& Listing);

// Writes Text as it is.
void WriteTextToStandardOutput(std::string_view Text);
