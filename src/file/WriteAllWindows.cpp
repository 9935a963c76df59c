#include "WriteAll.h"

#include "HandleIo.h"

// Windows' handles block: a write waits for its reader, so no stall limit
// applies. The bytes go to the handle as they are, whatever mode the C
// library keeps for the descriptor.
void WriteAll(int Fd, const char* Data, std::size_t Size, TStallLimit /*StallLimit*/)
{
    WriteToHandle(HandleOf(Fd), Data, Size);
}
