#pragma once

#include <stdexcept>
#include <string>

// A failure to create or write a file, carrying the system's error number:
// errno, or on Windows the number that GetLastError() gives.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int ErrorCode);
    int ErrorCode;
};

// The message shown for a file error number, e.g. "File access denied".
std::string InOutErrorMessage(int ErrorCode);

// Whether ErrorCode says that the reader of a pipe has gone.
bool ReaderHasGone(int ErrorCode);
