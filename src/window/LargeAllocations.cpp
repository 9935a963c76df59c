#include "LargeAllocations.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MapLargeAllocations()
{
#if defined(__GLIBC__)
    // 128 KiB is the C library's own starting threshold; setting it at all
    // also stops it from moving.
    constexpr int LargeBytes = 128 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, LargeBytes);
#endif
}
