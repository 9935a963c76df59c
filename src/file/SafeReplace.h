#pragma once

#include "InOutError.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// Takes a file's new content, in order, while SafeReplace writes it. Small
// pieces are gathered before they reach the file. Throws EInOutError.
class TByteSink {
public:
    virtual void Write(std::string_view Bytes) = 0;

protected:
    ~TByteSink() = default;
};

// How long a save's write waits for a reader that takes nothing more (a
// FIFO, a terminal, a device opened without blocking) before the save ends
// with ETIMEDOUT.
inline constexpr std::chrono::milliseconds DefaultStallLimit{5000};

// Puts the whole new content into the sink. It is called once per save; an
// exception that it lets out ends the save, which then passes it on.
using TContentWriter = std::function<void(TByteSink& Sink)>;

// Gives the file that Path names the content that Writer puts out, as a
// whole: when the save fails at any point the old file stays intact, and a
// new one is not created. Symbolic links are followed as the system follows
// them for this user, and stay. The file keeps its owner, group, permissions
// and extended attributes (access control lists among them); the set-user-ID
// and set-group-ID bits end as a plain write by this user would leave them.
// A file that cannot be replaced by a new one (a FIFO or device, a file with
// hard links, a file whose attributes a new one cannot take, a folder that
// takes no new file) is written in place, and a regular one gets its old
// content back when that write fails. A reader that takes nothing for
// StallLimit ends the save (each piece it takes starts the wait anew); one
// that goes away, or the file size limit, ends it with EPIPE or EFBIG where
// the program ignores the signals of a failing write (IgnoreWriteSignals).
// Throws EInOutError; what Writer throws passes on.
//
// On Windows (SafeReplaceWindows.cpp) Path is UTF-8, and may be relative,
// long or use either separator. The same promises hold with Windows' own
// means: the file keeps its attributes, access list and other streams
// (ReplaceFileW); one that another program holds open for writing is
// refused with ERROR_SHARING_VIOLATION and no other program opens it for
// writing while it is saved; a read-only file is refused with
// ERROR_ACCESS_DENIED; a file with hard links, or one held by a program
// that lets it be read and written but not replaced, is written in place.
// Writes block until a reader takes them: StallLimit does not apply.
void SafeReplace(const std::string& Path, const TContentWriter& Writer,
                 std::chrono::milliseconds StallLimit = DefaultStallLimit);
