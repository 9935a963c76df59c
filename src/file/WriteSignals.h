#pragma once

// Ignores, in the whole process, the signals that a failing write raises:
// SIGXFSZ when a write goes beyond the file size limit, SIGPIPE when a pipe's
// reader has gone. Their default action ends the process at once; ignored,
// the write fails with its error number (EFBIG, EPIPE), which a save reports
// as any other failure, on whichever thread writes. Each program calls it
// first thing in main, before any thread exists, so that every thread
// writes with the signals ignored.
void IgnoreWriteSignals();
