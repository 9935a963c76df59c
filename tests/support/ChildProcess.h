#pragma once

// Running a built program as a user or a script runs it, and collecting what
// it writes and how it ends.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct TChildProgram {
    std::string Path;
    std::vector<std::string> Arguments;
    // Exactly these variables; none: this process's environment.
    std::optional<std::vector<std::string>> Environment;
    // A descriptor that the child takes as its standard output (a pipe,
    // /dev/full); -1: a pipe that is collected into Output.
    int OutputFd = -1;
    // A run still going on after this long is ended with SIGTERM; none: it
    // is waited for to its end.
    std::optional<std::chrono::milliseconds> TimeLimit;
    // Text given on standard input through a pipe, as a shell's pipe gives
    // it; none: standard input is /dev/null.
    std::optional<std::string> Input;
};

struct TChildRun {
    bool Exited = false; // ended by itself, with exit status Status
    bool Killed = false; // still running at the time limit, then ended by SIGTERM
    int Status = -1;     // the exit status, or 128 + the signal that ended it
    std::string Output;  // standard output, where it is collected
    std::string Errors;  // standard error
};

// Runs Program, with SIGPIPE at its default action as a shell starts it.
// Standard output and standard error are read, and the input written, while
// it runs, so that it never waits for a full pipe; a child that stops reading
// its input ends the writing, not the test.
TChildRun RunChild(const TChildProgram& Program);
