#pragma once

// Locks the whole file open on Fd (for writing) against other writers, as
// other programs lock it: a record lock (fcntl) or an open file description
// lock held elsewhere meets this open file description lock, and a flock()
// lock meets the flock() taken beside it. A lock held elsewhere refuses the
// save with EAGAIN; a file system without locks is written unlocked. The
// locks go with the last descriptor of this open. Throws EInOutError.
void LockForWriting(int Fd);
