#pragma once

#include "FileHandle.h"

#include <string>

#include <sys/types.h>

// A new file in a folder that is to take another file's name once its
// content is complete.
struct TTemporary {
    TFileHandle Handle; // open for reading and writing
    std::string Name;   // its hidden name in the folder; empty while it has none
    int Error = 0;      // errno when Handle is not open
};

// Creates the temporary for Name in Folder, with Mode as open() applies it
// (the umask and the folder's default access list included). Where the file
// system allows, it has no name at all until TakeName gives it one, so that
// a save cut short leaves nothing behind; elsewhere it has a hidden name
// beside Name. On failure Handle is not open and Error tells why.
TTemporary CreateTemporary(int Folder, const std::string& Name, mode_t Mode);

// Gives the temporary the name Name in Folder in one step, replacing what is
// there. Replacing says that a file is expected there. Returns 0, or errno
// with the temporary still open but without a name in the folder.
int TakeName(TTemporary& Temporary, int Folder, const std::string& Name, bool Replacing);

// Removes the temporary's name, if it has one, and closes it.
void Discard(TTemporary& Temporary, int Folder);

// A file without a name that lives in memory, for content held while a file
// is written in place. Throws EInOutError.
TFileHandle CreateMemoryFile(const char* Purpose);
