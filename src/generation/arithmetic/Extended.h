#pragma once

#include "HardwareExtended.h"
#include "SoftExtended.h"

// TExtended, the type of every intermediate result: the x87 unit's own long
// double where there is one (THardwareExtended), the same format in software
// everywhere else (TSoftExtended). Both give the same bits for every
// operation. The build option PADARRAY_SOFT_EXTENDED selects the software one
// on x86-64 too.
#if defined(PADARRAY_HARDWARE_EXTENDED) && !defined(PADARRAY_SOFT_EXTENDED)
using TExtended = THardwareExtended;
#else
using TExtended = TSoftExtended;
#endif
