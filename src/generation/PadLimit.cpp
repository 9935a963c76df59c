#include "PadLimit.h"

#include <string>

ETooManyPads::ETooManyPads(std::int64_t Requested)
    : std::runtime_error("Too many pads: " + std::to_string(Requested) + " requested, at most " +
                         std::to_string(MaxPadCount))
{}

void CheckPadCount(const TArrayParameters& Parameters)
{
    if (Parameters.Rows <= 0 || Parameters.Columns <= 0) return;
    // Both counts fit in 31 bits, so their product fits in 63.
    const std::int64_t Pads = std::int64_t{Parameters.Rows} * Parameters.Columns;
    if (Pads > MaxPadCount) throw ETooManyPads(Pads);
}
