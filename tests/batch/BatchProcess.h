#pragma once

#include <string>
#include <vector>

// One run of the built padarray-batch, as a script runs it.
struct TBatchResult {
    int Status;         // the exit status, or 128 + the signal that ended it
    std::string Output; // standard output
    std::string Errors; // standard error
};

// Runs padarray-batch with Arguments, standard input empty, and collects
// standard output and standard error.
TBatchResult RunBatchCommand(const std::vector<std::string>& Arguments);

// The same with standard output given: OutputFd is duplicated into the
// child (a pipe, /dev/full); Output stays empty.
TBatchResult RunBatchCommandWithOutput(const std::vector<std::string>& Arguments, int OutputFd);

// The same with Input on standard input, through a pipe, as a shell's pipe
// gives it.
TBatchResult RunBatchCommandWithInput(const std::vector<std::string>& Arguments, const std::string& Input);
