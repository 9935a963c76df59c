#include "ListingFile.h"

#include <cerrno>

#include <sys/stat.h>

bool FileExists(const std::string& Path)
{
    struct stat Status;
    if (::stat(Path.c_str(), &Status) == 0) return true;
    // A dangling link has nothing behind it that a save could destroy (the save
    // creates its target), so there is nothing to confirm.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    // Something may be there that cannot be examined (a link loop): ask.
    return ::lstat(Path.c_str(), &Status) == 0;
}
