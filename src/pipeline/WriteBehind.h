#pragma once

#include "SafeReplace.h"

#include <functional>
#include <string_view>

// Reads lines out a piece at a time: calls Take with each piece, in order.
using TLineReader = std::function<void(const std::function<void(std::string_view)>& Take)>;

// Puts the lines that Read gives, 8-bit text with '\n' after every line as
// TTextLines::Text() holds them (a piece may end anywhere), into Sink with
// CR LF after every line, on a thread of its own: the bytes are made ready
// and written while the next lines are read. Read runs on the calling
// thread. An error of the writing stops the reading and is thrown here; an
// error of the reading stops the writing and goes on. Where no thread can be
// started, the lines are written on this one.
void WriteLinesBehind(TByteSink& Sink, const TLineReader& Read);
