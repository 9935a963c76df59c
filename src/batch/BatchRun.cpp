#include "BatchRun.h"

#include "ArrayParameters.h"
#include "ArrayPicture.h"
#include "CommandLine.h"
#include "ErrorBoxText.h"
#include "FileNamedError.h"
#include "Footprint.h"
#include "FootprintFormat.h"
#include "ListingFile.h"
#include "ListingReader.h"
#include "ListingStream.h"
#include "ListingTextLines.h"
#include "MisuseError.h"
#include "NumberingError.h"
#include "OptionReadings.h"
#include "PadLimit.h"
#include "PadListing.h"
#include "PadPlacement.h"
#include "PadsInRuns.h"
#include "SafeReplace.h"
#include "StandardOutput.h"
#include "TextFile.h"
#include "TextLines.h"

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// Writes a line to standard error after the program's name. A failure to
// write there leaves nothing else to tell.
void ReportLine(std::string_view Line)
{
    try {
        WriteStreamText(STDERR_FILENO, std::string(BatchProgramName) + ": " + std::string(Line) + "\n");
    } catch (const std::exception&) {
    }
}

// The one place where the command words an error: as the window's error box
// shows it, after the program's name, on a line of its own.
void ReportError(const std::exception& Error)
{
    ReportLine(ErrorBoxText(ErrorMessage(Error)));
}

void ReportError(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& Caught) {
        ReportError(Caught);
    }
}

// Each problem on a line, then where to look for the right usage.
void ReportUsageError(std::span<const std::string> Problems)
{
    for (const std::string& Problem : Problems) ReportLine(Problem);
    try {
        WriteStreamText(STDERR_FILENO,
                        std::string("Try '") + BatchProgramName + " --help' for the options.\n");
    } catch (const std::exception&) {
    }
}

// The file that --output names; none for standard output.
std::optional<std::string> ListingFilePath(const TBatchOptions& Options)
{
    if (!Options.OutputPath || *Options.OutputPath == StandardStreamName) return std::nullopt;
    return Options.OutputPath;
}

// The listing goes to standard output when --output says so, or when it is
// made and --output is not given; one that is read goes only where --output
// says.
bool ListingToStandardOutput(const TBatchOptions& Options)
{
    if (Options.OutputPath) return *Options.OutputPath == StandardStreamName;
    return !Options.SourcePath;
}

// Refuses, before anything is written, every file that exists, without
// --force.
void RefuseExistingFiles(const TBatchOptions& Options)
{
    if (Options.Force) return;
    for (const std::optional<std::string>& Path :
         {ListingFilePath(Options), Options.PicturePath, Options.FootprintPath}) {
        if (Path && FileExists(*Path)) throw EFileNamedError(*Path, "File exists");
    }
}

// The footprint that --footprint's name asks for, of the listing's lines (a
// large listing read on a few threads); pads that the numbering cannot
// number are wrong usage.
TFootprint MakeFootprint(const TBatchOptions& Options, const TFootprintOptions& FootprintOptions,
                         std::size_t LineCount, const TListingLineAt& LineAt)
{
    const std::string& Path = *Options.FootprintPath;
    try {
        return TFootprint(*FootprintFormatOf(Path), FootprintNameOf(Path), LineCount, LineAt,
                          FootprintOptions);
    } catch (const ENumberingError& Error) {
        throw EMisuseError({Error.what()});
    }
}

// Tells on standard error, after the footprint's file, what would keep a
// board house from making it; under --strict that is wrong usage.
void TellFootprintWarnings(const TBatchOptions& Options, const TFootprint& Footprint)
{
    std::vector<std::string> Lines;
    for (const std::string& Warning : Footprint.Warnings())
        Lines.push_back(*Options.FootprintPath + ": " + ErrorBoxText(Warning));
    if (Options.Strict && !Lines.empty()) throw EMisuseError(Lines);
    for (const std::string& Line : Lines) ReportLine(Line);
}

// Gives the footprint's file its text, piece by piece as it is written.
void WriteFootprintFile(const std::string& Path, const TFootprint& Footprint)
{
    SafeReplace(Path, [&Footprint](TByteSink& Sink) {
        Footprint.Write([&Sink](std::string_view Piece) { Sink.Write(Piece); });
    });
}

// Writes what was made, standard output last, so that a reader of it that
// goes away takes none of the files with it.
void WriteOutputs(const TBatchOptions& Options, const TPadListing& Listing, const TTextLines* Picture,
                  const TFootprint* Footprint)
{
    if (const std::optional<std::string> Path = ListingFilePath(Options))
        NamingFile(*Path, [&] { WriteLinesFile(*Path, Listing); });
    if (Picture != nullptr)
        NamingFile(*Options.PicturePath, [&] { WriteLinesFile(*Options.PicturePath, *Picture); });
    if (Footprint != nullptr)
        NamingFile(*Options.FootprintPath, [&] { WriteFootprintFile(*Options.FootprintPath, *Footprint); });
    if (ListingToStandardOutput(Options))
        NamingFile(StandardOutputName, [&] { WriteListingToStandardOutput(Listing); });
}

// Makes the listing and writes it, the picture and the footprint. An error
// while generating leaves the lines made before it, which are written all
// the same, without a footprint; it is reported after them, and after any
// error in writing them. A footprint that cannot be made writes nothing.
// The footprint's rows are the array's.
void MakeArray(const TBatchOptions& Options)
{
    const TArrayParameters Parameters = ReadArrayParameters(Options.Texts);
    CheckPadCount(Parameters);
    RefuseExistingFiles(Options);

    TPadListing Listing;
    std::exception_ptr GenerationError;
    try {
        GeneratePadListing(Parameters, Listing);
    } catch (const std::exception&) {
        GenerationError = std::current_exception();
    }

    std::optional<TFootprint> Footprint;
    if (Options.FootprintPath && !GenerationError) {
        TFootprintOptions FootprintOptions = Options.Footprint;
        if (Parameters.Columns > 0) FootprintOptions.Columns = static_cast<std::size_t>(Parameters.Columns);
        NamingFile(*Options.FootprintPath, [&] {
            Footprint.emplace(MakeFootprint(Options, FootprintOptions, Listing.Count(),
                                            [&Listing](std::size_t Index) { return Listing[Index]; }));
        });
        TellFootprintWarnings(Options, *Footprint);
    }
    std::optional<TTextLines> Picture;
    // Numbered as the footprint, where one is made.
    if (Options.PicturePath)
        Picture = DrawArrayPicture(Parameters, Listing, Footprint ? &Footprint->Numbering() : nullptr);

    try {
        WriteOutputs(Options, Listing, Picture ? &*Picture : nullptr, Footprint ? &*Footprint : nullptr);
    } catch (const std::exception&) {
        if (GenerationError) ReportError(GenerationError);
        throw;
    }
    if (GenerationError) std::rethrow_exception(GenerationError);
}

// Reads the listing of --from and writes its footprint, and the listing
// itself where --output asks for it, each line then with CR LF. Nothing is
// written unless the whole listing reads.
void ConvertListing(const TBatchOptions& Options)
{
    RefuseExistingFiles(Options);
    const std::string& Source = *Options.SourcePath;
    const bool FromStandardInput = Source == StandardStreamName;
    const std::string SourceName = FromStandardInput ? StandardInputName : Source;
    const std::string Text = NamingFile(
        SourceName, [&] { return FromStandardInput ? ReadTextStream(STDIN_FILENO) : ReadTextFile(Source); });
    const std::vector<std::string_view> Lines = ListingTextLines(Text);

    // An error in a line names the file that holds it.
    std::optional<TFootprint> Footprint;
    const TListingLineAt LineAt = [&Lines](std::size_t Index) { return Lines[Index]; };
    NamingFile(SourceName, [&] {
        if (Options.FootprintPath)
            Footprint.emplace(MakeFootprint(Options, Options.Footprint, Lines.size(), LineAt));
        else
            ReadListingPadsInto(Lines.size(), LineAt, [](TListingPad&&) {});
    });
    if (Footprint) TellFootprintWarnings(Options, *Footprint);

    TPadListing Listing;
    if (ListingFilePath(Options) || ListingToStandardOutput(Options))
        for (const std::string_view Line : Lines) Listing.Add(Line);
    WriteOutputs(Options, Listing, nullptr, Footprint ? &*Footprint : nullptr);
}

} // namespace

int RunBatch(int ArgumentCount, char* Arguments[])
{
    TBatchOptions Options;
    try {
        Options = ParseBatchOptions(ArgumentCount, Arguments);
    } catch (const EUsageError& Error) {
        const std::string Problem = Error.what();
        ReportUsageError({&Problem, 1});
        return BatchMisused;
    }

    try {
        if (Options.Help) {
            WriteTextToStandardOutput(BatchHelpText());
        } else if (Options.Version) {
            WriteTextToStandardOutput(BatchVersionText());
        } else if (Options.SourcePath) {
            ConvertListing(Options);
        } else {
            const std::vector<std::string> Misread = MisreadOptionLines(Options.ArrayOptions);
            if (Options.Strict && !Misread.empty()) throw EMisuseError(Misread);
            for (const std::string& Line : Misread) ReportLine(Line);
            MakeArray(Options);
        }
        return BatchSucceeded;
    } catch (const EMisuseError& Error) {
        ReportUsageError(Error.Problems());
        return BatchMisused;
    } catch (const std::exception& Error) {
        ReportError(Error);
        return BatchFailed;
    }
}
