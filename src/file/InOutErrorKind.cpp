#include "InOutErrorKind.h"

#include "InOutError.h"

#include <cerrno>

TInOutErrorKind InOutErrorKind(int ErrorCode)
{
    switch (ErrorCode) {
    case ENOENT:  // a folder on the path does not exist
    case ENOTDIR: // a name on the path is a file, not a folder
        return TInOutErrorKind::InvalidFilename;
    case EMFILE:
    case ENFILE:
        return TInOutErrorKind::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR: // the name is a folder
    case EROFS:
        return TInOutErrorKind::AccessDenied;
    default:
        return TInOutErrorKind::Other;
    }
}

bool ReaderHasGone(int ErrorCode)
{
    return ErrorCode == EPIPE;
}
