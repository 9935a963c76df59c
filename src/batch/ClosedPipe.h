#pragma once

// Ends the command at once and quietly, as a closed pipe ends a
// command-line tool of the system: by SIGPIPE on POSIX systems (status 141
// in the shell), with status 1 on Windows, which has no such signal.
[[noreturn]] void EndAsAClosedPipeEndsATool();
