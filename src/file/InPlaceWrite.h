#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// Writes the first Size bytes of the file open on Content over the regular
// file open on Fd (of status Old), in place, so that every name of the file
// shows them. The old content survives a write that fails: the room for the
// new content is reserved first, where the file system can (no room refuses
// the save before the file is touched), and the old content is kept aside in
// memory and put back should the write still fail. A file that allows
// neither (it cannot be read, and its file system reserves nothing) is not
// touched: the save fails with the reason it cannot be read. Throws
// EInOutError.
void WriteInPlace(int Fd, const struct stat& Old, int Content, off_t Size);
