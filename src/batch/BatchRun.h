#pragma once

// Exit statuses of the command.
inline constexpr int BatchSucceeded = 0;
inline constexpr int BatchFailed = 1;  // an error, reported on standard error
inline constexpr int BatchMisused = 2; // a command line that cannot be read

// The whole command: reads the command line, makes the listing and writes it
// (and the picture), reports errors on standard error in the words of the
// window's error box, and returns the exit status.
int RunBatch(int ArgumentCount, char* Arguments[]);
