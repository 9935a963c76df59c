#pragma once

#include "FileHandle.h"

#include <optional>
#include <string>

#include <sys/stat.h>

// A folder opened for creating, renaming and removing files in it.
struct TFolder {
    TFileHandle Handle;
    bool CanSync; // false when the folder may be searched but not read
};

// Opens the folder Name, following links. Throws EInOutError.
TFolder OpenFolder(const std::string& Name);

// Makes the names in Folder durable. Throws EInOutError.
void SyncFolder(const TFolder& Folder);

// Where an open file has its name: the folder that holds it and its name
// there.
struct TFilePlace {
    TFolder Folder;
    std::string Name;
};

// The place of the file open on Fd (of status File), as the system reached it
// when it opened the file, links followed. Empty when the system does not tell
// (no /proc), or that place no longer holds the file. Throws EInOutError
// when no descriptor or memory is left.
std::optional<TFilePlace> FindPlace(int Fd, const struct stat& File);

// Whether the name of Place is still the file of status File.
bool StillThere(const TFilePlace& Place, const struct stat& File);
