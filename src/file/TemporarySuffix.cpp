#include "TemporarySuffix.h"

#include <atomic>
#include <chrono>

std::string TemporarySuffix(std::uint64_t ProcessId)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> Counter = 0;
    std::uint64_t Random =
        ((Counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u) ^ (ProcessId << 32) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // splitmix64 finaliser: neighbouring inputs give unrelated names.
    Random = (Random ^ (Random >> 30)) * 0xBF58476D1CE4E5B9u;
    Random = (Random ^ (Random >> 27)) * 0x94D049BB133111EBu;
    Random ^= Random >> 31;

    std::string Suffix;
    for (std::size_t I = 0; I < TemporarySuffixLength; ++I) {
        Suffix.push_back(Letters[Random % (sizeof Letters - 1)]);
        Random /= sizeof Letters - 1;
    }
    return Suffix;
}
