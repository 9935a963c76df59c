#include "ListingFile.h"

#include "WindowsPath.h"

#include <windows.h>

bool FileExists(const std::string& Path)
{
    std::wstring Name;
    try {
        Name = WindowsPath(Path);
    } catch (const EInOutError&) {
        // No file can have that name; the save reports why.
        return false;
    }
    if (::GetFileAttributesW(Name.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD Error = ::GetLastError();
    // Something may be there that cannot be examined (held by another
    // program, or behind missing rights): ask.
    return Error != ERROR_FILE_NOT_FOUND && Error != ERROR_PATH_NOT_FOUND && Error != ERROR_INVALID_NAME;
}
