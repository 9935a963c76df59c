#include "TextFile.h"

#include "FileHandle.h"

#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

std::string ReadTextStream(int Fd)
{
    std::string Text;
    char Buffer[65536];
    for (;;) {
        const ssize_t Count = ::read(Fd, Buffer, sizeof Buffer);
        if (Count > 0) {
            Text.append(Buffer, static_cast<std::size_t>(Count));
            continue;
        }
        if (Count == 0) return Text;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd Ready{Fd, POLLIN, 0};
            if (::poll(&Ready, 1, -1) < 0 && errno != EINTR) throw EInOutError(errno);
            continue;
        }
        throw EInOutError(errno);
    }
}

std::string ReadTextFile(const std::string& Path)
{
    const TFileHandle File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!File.IsOpen()) throw EInOutError(errno);
    return ReadTextStream(File.Get());
}
