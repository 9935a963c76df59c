#include "WindowsFileSink.h"

#include "HandleIo.h"

void TWindowsFileSink::Put(const char* Data, std::size_t Size)
{
    WriteToHandle(Handle_, Data, Size);
}
