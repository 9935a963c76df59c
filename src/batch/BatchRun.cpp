#include "BatchRun.h"

#include "ArrayParameters.h"
#include "ArrayPicture.h"
#include "CommandLine.h"
#include "ErrorBoxText.h"
#include "ListingFile.h"
#include "ListingStream.h"
#include "PadLimit.h"
#include "PadListing.h"
#include "PadPlacement.h"
#include "PictureFile.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// An output file that exists, without --force.
class EFileExists : public std::runtime_error {
public:
    EFileExists() : std::runtime_error("File exists") {}
};

// The one place where the command words an error: as the window's error box
// shows it, on a line of its own. A failure to write to standard error
// leaves nothing else to tell.
void ReportError(std::string_view Message)
{
    try {
        WriteStreamText(STDERR_FILENO, ErrorBoxText(Message) + "\n");
    } catch (const std::exception&) {
    }
}

void ReportError(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& Caught) {
        ReportError(ErrorMessage(Caught));
    }
}

void ReportUsageError(std::string_view Message)
{
    const std::string Name = BatchProgramName;
    try {
        WriteStreamText(STDERR_FILENO, Name + ": " + std::string(Message) + "\nTry '" + Name +
                                           " --help' for the options.\n");
    } catch (const std::exception&) {
    }
}

void RefuseExistingFile(const std::optional<std::string>& Path)
{
    if (Path && ListingFileExists(*Path)) throw EFileExists();
}

// Makes the listing and writes it, and the picture. An error while
// generating leaves the lines made before it, which are written all the
// same; it is reported after them, and after any error in writing them.
void MakeArray(const TBatchOptions& Options)
{
    const TArrayParameters Parameters = ReadArrayParameters(Options.Texts);
    CheckPadCount(Parameters);
    if (!Options.Force) {
        RefuseExistingFile(Options.OutputPath);
        RefuseExistingFile(Options.PicturePath);
    }

    TPadListing Listing;
    std::exception_ptr GenerationError;
    try {
        GeneratePadListing(Parameters, Listing);
    } catch (const std::exception&) {
        GenerationError = std::current_exception();
    }

    try {
        if (Options.OutputPath)
            WriteListingFile(*Options.OutputPath, Listing);
        else
            WriteListingStream(STDOUT_FILENO, Listing);
        if (Options.PicturePath)
            WritePictureFile(*Options.PicturePath, DrawArrayPicture(Parameters, Listing));
    } catch (const std::exception&) {
        if (GenerationError) ReportError(GenerationError);
        throw;
    }
    if (GenerationError) std::rethrow_exception(GenerationError);
}

} // namespace

int RunBatch(int ArgumentCount, char* Arguments[])
{
    TBatchOptions Options;
    try {
        Options = ParseBatchOptions(ArgumentCount, Arguments);
    } catch (const EUsageError& Error) {
        ReportUsageError(Error.what());
        return BatchMisused;
    }

    try {
        if (Options.Help)
            WriteStreamText(STDOUT_FILENO, BatchHelpText());
        else if (Options.Version)
            WriteStreamText(STDOUT_FILENO, BatchVersionText());
        else
            MakeArray(Options);
        return BatchSucceeded;
    } catch (const std::exception& Error) {
        ReportError(ErrorMessage(Error));
        return BatchFailed;
    }
}
