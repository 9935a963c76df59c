#pragma once

#include <cstddef>
#include <string>

#include <windows.h>

// Reading and writing an open Windows handle as bytes, with no text mode
// between the file and the program. Both throw EInOutError with the error
// that GetLastError() gives.

// The handle behind the C library's descriptor Fd (standard output, say).
HANDLE HandleOf(int Fd);

// Writes all of Data to Handle, resuming short writes.
void WriteToHandle(HANDLE Handle, const char* Data, std::size_t Size);

// Everything that Handle gives from where it stands to its end; a pipe
// ends when its writer closes it.
std::string ReadFromHandle(HANDLE Handle);
