#include "InOutError.h"

#include "InOutErrorKind.h"

std::string InOutErrorMessage(int ErrorCode)
{
    switch (InOutErrorKind(ErrorCode)) {
    case TInOutErrorKind::InvalidFilename:
        return "Invalid filename";
    case TInOutErrorKind::TooManyOpenFiles:
        return "Too many open files";
    case TInOutErrorKind::AccessDenied:
        return "File access denied";
    case TInOutErrorKind::Other:
        break;
    }
    return "I/O error " + std::to_string(ErrorCode);
}

EInOutError::EInOutError(int ErrorCode)
    : std::runtime_error(InOutErrorMessage(ErrorCode)), ErrorCode(ErrorCode)
{}
