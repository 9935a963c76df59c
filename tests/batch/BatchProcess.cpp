/*
 * Each public function goes through one local helper, which starts the batch executable with
 * RunChild and repacks the child's status, output and errors as a TBatchResult.
 */
#include "BatchProcess.h"

#include "ChildProcess.h"

#include <optional>
#include <utility>

namespace {

TBatchResult Run(const std::vector<std::string>& Arguments, int OutputFd,
                 std::optional<std::string> Input = std::nullopt)
{
    TChildRun Run =
        RunChild({BATCH_EXECUTABLE, Arguments, std::nullopt, OutputFd, std::nullopt, std::move(Input)});
    return {Run.Status, std::move(Run.Output), std::move(Run.Errors)};
}

} // namespace

TBatchResult RunBatchCommand(const std::vector<std::string>& Arguments)
{
    // With -1 no descriptor is handed over, so the child's standard output is collected into
    // Output.
    return Run(Arguments, -1);
}

TBatchResult RunBatchCommandWithOutput(const std::vector<std::string>& Arguments, int OutputFd)
{
    return Run(Arguments, OutputFd);
}

TBatchResult RunBatchCommandWithInput(const std::vector<std::string>& Arguments, const std::string& Input)
{
    return Run(Arguments, -1, Input);
}
