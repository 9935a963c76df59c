#pragma once

#include <cstddef>
#include <cstdlib>

// The comparisons with the big-integer references run millions of cases in an
// optimised build. Under the sanitizers or without optimisation the same
// arithmetic is tens of times slower, so they run a fiftieth of them; the
// environment variable PADARRAY_REFERENCE_SCALE multiplies either count
// (e.g. 10 for a longer hunt, 0.01 for a quick look).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
#define PADARRAY_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PADARRAY_SLOW_BUILD 1
#endif
#endif

inline std::size_t ReferenceCaseCount(std::size_t Optimised)
{
#ifdef PADARRAY_SLOW_BUILD
    double Count = static_cast<double>(Optimised) / 50;
#else
    double Count = static_cast<double>(Optimised);
#endif
    if (const char* Scale = std::getenv("PADARRAY_REFERENCE_SCALE")) Count *= std::atof(Scale);
    return Count < 1 ? 1 : static_cast<std::size_t>(Count);
}
