#pragma once

#include <string>

// The file name Path (UTF-8, relative or full, with '\' or '/') as the
// Windows calls take it: full, in UTF-16, and with the "\\?\" prefix that
// lifts the limit of MAX_PATH characters. A device's name ("NUL", "\\.\...")
// stays as it is. Throws EInOutError: ERROR_PATH_NOT_FOUND for an empty
// name, ERROR_INVALID_NAME for one holding a zero byte,
// ERROR_NO_UNICODE_TRANSLATION for one that is not UTF-8.
std::wstring WindowsPath(const std::string& Path);

// A full path cut at its last '\': the folder and the name in it.
struct TWindowsPlace {
    std::wstring Folder;
    std::wstring Name;
};
TWindowsPlace SplitWindowsPath(const std::wstring& Path);
