#include "InOutError.h"

#include <cerrno>

std::string InOutErrorMessage(int ErrorCode)
{
    switch (ErrorCode) {
    case ENOENT:  // a folder on the path does not exist
    case ENOTDIR: // a name on the path is a file, not a folder
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR: // the name is a folder
    case EROFS:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(ErrorCode);
    }
}

EInOutError::EInOutError(int ErrorCode)
    : std::runtime_error(InOutErrorMessage(ErrorCode)), ErrorCode(ErrorCode)
{}
