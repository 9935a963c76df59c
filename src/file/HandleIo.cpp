#include "HandleIo.h"

#include "InOutError.h"

#include <algorithm>

#include <io.h>

HANDLE HandleOf(int Fd)
{
    // The C library hands a descriptor's handle out as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto Handle = reinterpret_cast<HANDLE>(::_get_osfhandle(Fd));
    if (Handle == INVALID_HANDLE_VALUE) throw EInOutError(ERROR_INVALID_HANDLE);
    return Handle;
}

void WriteToHandle(HANDLE Handle, const char* Data, std::size_t Size)
{
    // One WriteFile() moves at most 4 GiB; a gibibyte at a time keeps well
    // within what pipes and network files take.
    constexpr std::size_t MaxWrite = std::size_t{1} << 30;
    while (Size > 0) {
        DWORD Written = 0;
        if (!::WriteFile(Handle, Data, static_cast<DWORD>(std::min(Size, MaxWrite)), &Written, nullptr))
            throw EInOutError(static_cast<int>(::GetLastError()));
        if (Written == 0) throw EInOutError(ERROR_WRITE_FAULT);
        Data += Written;
        Size -= Written;
    }
}

std::string ReadFromHandle(HANDLE Handle)
{
    std::string Text;
    char Buffer[65536];
    for (;;) {
        DWORD Count = 0;
        if (!::ReadFile(Handle, Buffer, sizeof Buffer, &Count, nullptr)) {
            const DWORD Error = ::GetLastError();
            if (Error == ERROR_BROKEN_PIPE || Error == ERROR_HANDLE_EOF) return Text;
            throw EInOutError(static_cast<int>(Error));
        }
        if (Count == 0) return Text;
        Text.append(Buffer, Count);
    }
}
