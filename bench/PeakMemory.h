#pragma once

#include <cstddef>

// Peak resident memory of this process, for benchmarks that report how much
// memory one call takes beside how long it takes (Linux only).
class TPeakMemory {
public:
    // How far the peak resident memory rises above what is resident before
    // the call, or 0 when the peak cannot be reset.
    template <typename TCall>
    std::size_t Growth(TCall&& Call)
    {
        const bool Reset = Begin();
        Call();
        return Reset ? End() : 0;
    }

    // The largest peak seen over the whole run, in KiB.
    std::size_t ProcessPeakKiB() const;
    // False when /proc/self/clear_refs could not reset the peak.
    bool ResetWorks() const { return ResetWorks_; }

private:
    bool Begin();
    std::size_t End();

    std::size_t ProcessPeakKiB_ = 0;
    std::size_t Before_ = 0;
    bool ResetWorks_ = true;
};
