#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

// An open file descriptor, closed when the handle goes out of scope.
class TFileHandle {
public:
    explicit TFileHandle(int Fd = -1) : Fd_(Fd) {}
    TFileHandle(TFileHandle&& Other) noexcept : Fd_(std::exchange(Other.Fd_, -1)) {}
    TFileHandle& operator=(TFileHandle&& Other) noexcept
    {
        Reset(std::exchange(Other.Fd_, -1));
        return *this;
    }
    ~TFileHandle() { Reset(); }

    int Get() const { return Fd_; }
    bool IsOpen() const { return Fd_ >= 0; }

    // Closes the descriptor held (keeping errno) and takes Fd instead.
    void Reset(int Fd = -1) noexcept
    {
        if (Fd_ >= 0) {
            const int Saved = errno;
            ::close(Fd_);
            errno = Saved;
        }
        Fd_ = Fd;
    }

    // Closes the descriptor and returns false with errno set when close()
    // reports an error (a write that failed late, as on network file
    // systems). The descriptor is released either way.
    bool Close() noexcept
    {
        const int Fd = std::exchange(Fd_, -1);
        return ::close(Fd) == 0 || errno == EINTR;
    }

private:
    int Fd_;
};
