#pragma once

#include "InOutError.h"

#include <string>
#include <string_view>

// A file's content read or written whole, as bytes.

// Everything that Path holds. Throws EInOutError.
std::string ReadTextFile(const std::string& Path);

// Everything that the open stream Fd gives until its end (standard input: a
// pipe, a terminal, a file), as bytes (on Windows in no text mode). A
// non-blocking stream is waited for. Throws EInOutError.
std::string ReadTextStream(int Fd);

// Gives Path the content Text through the safe replacement: the old file
// stays intact when the write fails. Throws EInOutError.
void WriteTextFile(const std::string& Path, std::string_view Text);
