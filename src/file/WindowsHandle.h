#pragma once

#include <utility>

#include <windows.h>

// An open Windows handle, closed when it goes out of scope.
class TWindowsHandle {
public:
    explicit TWindowsHandle(HANDLE Handle = INVALID_HANDLE_VALUE) : Handle_(Handle) {}
    TWindowsHandle(TWindowsHandle&& Other) noexcept
        : Handle_(std::exchange(Other.Handle_, INVALID_HANDLE_VALUE))
    {}
    TWindowsHandle& operator=(TWindowsHandle&& Other) noexcept
    {
        Reset(std::exchange(Other.Handle_, INVALID_HANDLE_VALUE));
        return *this;
    }
    ~TWindowsHandle() { Reset(); }

    HANDLE Get() const { return Handle_; }
    bool IsOpen() const { return Handle_ != INVALID_HANDLE_VALUE; }

    // Closes the handle held (keeping the last error) and takes Handle instead.
    void Reset(HANDLE Handle = INVALID_HANDLE_VALUE) noexcept
    {
        if (IsOpen()) {
            const DWORD Saved = ::GetLastError();
            ::CloseHandle(Handle_);
            ::SetLastError(Saved);
        }
        Handle_ = Handle;
    }

    // Closes the handle; false, with the last error set, when that fails.
    bool Close() noexcept { return ::CloseHandle(std::exchange(Handle_, INVALID_HANDLE_VALUE)) != 0; }

private:
    HANDLE Handle_;
};
