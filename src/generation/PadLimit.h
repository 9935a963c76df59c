#pragma once

#include "ArrayParameters.h"

#include <cstdint>
#include <stdexcept>

// The most pads that Create generates, and the command too. The listing takes
// about 120 bytes of memory a pad while it is made and shown (1.2 GB at the
// limit); beyond it an ordinary machine would run out of memory, so the limit
// stops such a request before the pane is touched.
inline constexpr std::int64_t MaxPadCount = 10'000'000;

// Rows × Columns beyond MaxPadCount.
class ETooManyPads : public std::runtime_error {
public:
    explicit ETooManyPads(std::int64_t Requested);
};

// Throws ETooManyPads when the array has more than MaxPadCount pads. An array
// with no rows or no columns has no pads, whatever the other count.
void CheckPadCount(const TArrayParameters& Parameters);
