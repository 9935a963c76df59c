#pragma once

#include <csignal>

// While it lives, the signals that a failing write raises are held back in
// this thread: SIGXFSZ when a write goes beyond the file size limit, SIGPIPE
// when a pipe's reader has gone. Their default action ends the process; held
// back, the write's error number (EFBIG, EPIPE) reports the failure instead.
// On leaving, those that came up meanwhile are taken out of the way, and the
// thread's signal mask is as before.
class TWriteSignalBlock {
public:
    TWriteSignalBlock();
    ~TWriteSignalBlock();
    TWriteSignalBlock(const TWriteSignalBlock&) = delete;
    TWriteSignalBlock& operator=(const TWriteSignalBlock&) = delete;

private:
    sigset_t Previous_;
};
