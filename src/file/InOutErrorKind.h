#pragma once

// The rows of the table of file error messages that an error number falls
// under; each system reads its own numbers (InOutErrorKind.cpp on POSIX
// systems, InOutErrorKindWindows.cpp on Windows).
enum class TInOutErrorKind {
    InvalidFilename, // a folder on the path does not exist
    TooManyOpenFiles,
    AccessDenied, // a read-only file, a folder of that name, missing rights
    Other,        // shown with its number
};

TInOutErrorKind InOutErrorKind(int ErrorCode);
