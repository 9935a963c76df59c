#include "BatchProcess.h"

#include "ChildProcess.h"

#include <optional>
#include <utility>

namespace {

TBatchResult Run(const std::vector<std::string>& Arguments, int OutputFd)
{
    TChildRun Run = RunChild({BATCH_EXECUTABLE, Arguments, std::nullopt, OutputFd, std::nullopt});
    return {Run.Status, std::move(Run.Output), std::move(Run.Errors)};
}

} // namespace

TBatchResult RunBatchCommand(const std::vector<std::string>& Arguments)
{
    return Run(Arguments, -1);
}

TBatchResult RunBatchCommandWithOutput(const std::vector<std::string>& Arguments, int OutputFd)
{
    return Run(Arguments, OutputFd);
}
