#include "ClosedPipe.h"

#include "BatchRun.h"

#include <cstdlib>

void EndAsAClosedPipeEndsATool()
{
    std::_Exit(BatchFailed);
}
