#include "InOutErrorKind.h"

#include "InOutError.h"

#include <windows.h>

TInOutErrorKind InOutErrorKind(int ErrorCode)
{
    switch (ErrorCode) {
    // Creating a file whose folder does not exist reports either.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return TInOutErrorKind::InvalidFilename;
    case ERROR_TOO_MANY_OPEN_FILES:
        return TInOutErrorKind::TooManyOpenFiles;
    // A read-only file, a folder of that name, missing rights.
    case ERROR_ACCESS_DENIED:
        return TInOutErrorKind::AccessDenied;
    default:
        return TInOutErrorKind::Other;
    }
}

bool ReaderHasGone(int ErrorCode)
{
    // The reader closed its end; the pipe is being closed.
    return ErrorCode == ERROR_BROKEN_PIPE || ErrorCode == ERROR_NO_DATA;
}
