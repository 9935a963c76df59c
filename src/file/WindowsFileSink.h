#pragma once

#include "GatheringSink.h"

#include <cstddef>

#include <windows.h>

// A sink that writes to a file open as Handle, in gathered chunks. It may be
// written from any thread.
class TWindowsFileSink final : public TGatheringSink {
public:
    explicit TWindowsFileSink(HANDLE Handle) : Handle_(Handle) {}

private:
    void Put(const char* Data, std::size_t Size) override;

    HANDLE Handle_;
};
