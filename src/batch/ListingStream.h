#pragma once

#include "PadListing.h"

#include <string_view>

// Writing to a stream that is already open, such as standard output: a
// pipe, a terminal or a file that the shell opened. Short writes and
// interruptions are resumed, a non-blocking stream is waited for, and a
// failure (a closed pipe, a full disk) throws EInOutError with the system's
// error number. A closed pipe reports EPIPE only where SIGPIPE is ignored;
// otherwise the signal ends the process.

// Writes every line of Listing, each followed by CR LF, in large chunks.
void WriteListingStream(int Fd, const TPadListing& Listing);

// Writes Text as it is.
void WriteStreamText(int Fd, std::string_view Text);
