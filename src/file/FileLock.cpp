#include "FileLock.h"

#include "InOutError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

void LockForWriting(int Fd)
{
    struct flock Whole {};
    Whole.l_type = F_WRLCK;
    Whole.l_whence = SEEK_SET;
    Whole.l_start = 0;
    Whole.l_len = 0; // to the end, however far the file grows
    if (::fcntl(Fd, F_OFD_SETLK, &Whole) != 0 && (errno == EAGAIN || errno == EACCES))
        throw EInOutError(EAGAIN);
    // flock() and fcntl() locks do not see each other on Linux.
    if (::flock(Fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) throw EInOutError(EWOULDBLOCK);
}
