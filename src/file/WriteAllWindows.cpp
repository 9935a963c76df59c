#include "WriteAll.h"

#include "HandleIo.h"
#include "InOutError.h"

#include <io.h>
#include <windows.h>

// Windows' handles block: a write waits for its reader, so no stall limit
// applies. The bytes go to the handle as they are, whatever mode the C
// library keeps for the descriptor.
void WriteAll(int Fd, const char* Data, std::size_t Size, TStallLimit /*StallLimit*/)
{
    const auto Handle = reinterpret_cast<HANDLE>(::_get_osfhandle(Fd));
    if (Handle == INVALID_HANDLE_VALUE) throw EInOutError(ERROR_INVALID_HANDLE);
    WriteToHandle(Handle, Data, Size);
}
