#pragma once

#include <string_view>

#include <windows.h>

// Writes Content over the file open as File (for writing), in place, so
// that every name of the file shows it. The old content survives a write
// that fails: the room for the new content is reserved first, and the old
// content is read aside and put back should the write still fail. A file
// whose old content cannot be read is not touched: the save fails with the
// reason. Throws EInOutError.
void WriteInPlace(HANDLE File, std::string_view Content);
