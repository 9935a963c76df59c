/*
 * Measures how far resident memory peaks above its starting level, using getrusage and /proc.
 * Begin resets the kernel's peak and notes the baseline that End subtracts. Since a reset erases
 * the earlier peak, ProcessPeakKiB_ carries the run's maximum across measurements.
 */
#include "PeakMemory.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::size_t MaxResidentKiB()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return static_cast<std::size_t>(Usage.ru_maxrss);
}

std::size_t ResidentBytes()
{
    std::FILE* Statm = std::fopen("/proc/self/statm", "r");
    if (Statm == nullptr) return 0;
    unsigned long Size = 0, Resident = 0;
    const int Read = std::fscanf(Statm, "%lu %lu", &Size, &Resident);
    std::fclose(Statm);
    return Read == 2 ? Resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Resets the peak of ru_maxrss to the memory resident now (writing 5 to
// /proc/self/clear_refs).
bool ResetPeakResident()
{
    std::FILE* ClearRefs = std::fopen("/proc/self/clear_refs", "w");
    if (ClearRefs == nullptr) return false;
    const bool Written = std::fputs("5", ClearRefs) >= 0;
    // The buffered write normally reaches the kernel only at fclose, so a refusal shows up there.
    return std::fclose(ClearRefs) == 0 && Written;
}

} // namespace

std::size_t TPeakMemory::ProcessPeakKiB() const
{
    return std::max(ProcessPeakKiB_, MaxResidentKiB());
}

bool TPeakMemory::Begin()
{
    // Gives free heap pages back first; the call could otherwise reuse them without raising the
    // peak.
    malloc_trim(0);
    ProcessPeakKiB_ = ProcessPeakKiB();
    if (!ResetPeakResident()) {
        ResetWorks_ = false;
        return false;
    }
    Before_ = ResidentBytes();
    return true;
}

std::size_t TPeakMemory::End()
{
    const std::size_t Peak = MaxResidentKiB() * 1024;
    ProcessPeakKiB_ = ProcessPeakKiB();
    // Guards the unsigned subtraction: a peak below the baseline gives 0 instead of wrapping.
    return Peak > Before_ ? Peak - Before_ : 0;
}
