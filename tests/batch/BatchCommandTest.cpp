#include "ArrayParameters.h"
#include "BatchProcess.h"
#include "DefaultFieldTexts.h"
#include "FileTestSupport.h"
#include "ListingText.h"
#include "PadListing.h"
#include "PadPlacement.h"
#include "PictureCheck.h"
#include "SvgDocument.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string DefaultListingBytes = "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";
const std::string Program = "padarray-batch";

// The option names and the field each sets, as the window's fields.
const std::map<std::string, std::string TArrayParameterTexts::*> Fields = {
    {"x-offset", &TArrayParameterTexts::XOffset},
    {"y-offset", &TArrayParameterTexts::YOffset},
    {"angle", &TArrayParameterTexts::Angle},
    {"columns", &TArrayParameterTexts::Columns},
    {"rows", &TArrayParameterTexts::Rows},
    {"pin-spacing", &TArrayParameterTexts::PinSpacing},
    {"row-spacing", &TArrayParameterTexts::RowSpacing},
    {"pad-size", &TArrayParameterTexts::PadSize},
    {"hole-size", &TArrayParameterTexts::HoleSize},
};

using TSettings = std::vector<std::pair<std::string, std::string>>;

// The bytes the library itself makes of these texts (the defaults for the
// others), with CR LF, and whether it stopped with an error.
struct TLibraryListing {
    std::string Bytes;
    std::string Error;
};

TLibraryListing LibraryListing(const TSettings& Settings)
{
    TArrayParameterTexts Texts = DefaultFieldTexts::All();
    for (const auto& [Name, Text] : Settings) Texts.*Fields.at(Name) = Text;
    TPadListing Listing;
    std::string Error;
    try {
        GeneratePadListing(ReadArrayParameters(Texts), Listing);
    } catch (const std::exception& Caught) {
        Error = Caught.what();
    }
    return {WithCrLf(Listing.Text()), Error};
}

// A fresh folder for the files of one test.
class TBatchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string Template = (fs::temp_directory_path() / "padarray-batch-test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }

    fs::path Folder;
};

TEST(BatchListing, DefaultsGiveTheDefaultListingByteForByte)
{
    const TBatchResult Result = RunBatchCommand({});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Output, DefaultListingBytes);
    EXPECT_EQ(Result.Errors, "");
}

struct TArrayCase {
    const char* Name;
    TSettings Settings;
};

const TArrayCase ArrayCases[] = {
    {"two rows of eight at 45 degrees",
     {{"columns", "8"}, {"rows", "2"}, {"angle", "45"}, {"pin-spacing", "100"}, {"row-spacing", "300"}}},
    {"fractional offset", {{"x-offset", "100.5"}, {"y-offset", "-250"}, {"columns", "2"}}},
    {"a row term tie at 30 degrees",
     {{"x-offset", "0.5"},
      {"y-offset", "-250"},
      {"angle", "30"},
      {"columns", "2"},
      {"rows", "2"},
      {"pin-spacing", "50"},
      {"row-spacing", "75"}}},
    {"text after the number", {{"pin-spacing", "2.54mm"}, {"columns", "3"}, {"rows", "1,5"}}},
    {"hexadecimal counts and sizes",
     {{"columns", "$3"}, {"rows", "0x2"}, {"pad-size", "62.5"}, {"hole-size", "x1F"}}},
    {"blanks around numbers", {{"rows", "-2 "}, {"columns", " 3"}, {"angle", "\t90"}}},
    {"empty and negative texts", {{"rows", ""}, {"columns", "-3"}}},
    {"negative sizes and offsets", {{"pad-size", "-5"}, {"x-offset", "-0"}, {"y-offset", "-1e-400"}}},
    {"no rows", {{"rows", "0"}, {"columns", "5"}}},
    {"angle beyond the range of the sine", {{"angle", "1E21"}, {"columns", "3"}, {"rows", "2"}}},
    {"large offsets in scientific notation",
     {{"x-offset", "1e20"}, {"y-offset", "-0.00001"}, {"columns", "2"}}},
    // 300,000 pads: many chunks of the writer, and lines across their ends.
    {"a large array", {{"columns", "1000"}, {"rows", "300"}, {"angle", "17.5"}, {"x-offset", "0.25"}}},
};

TEST(BatchListing, TableOfArraysMatchesTheLibrarysOwnListingWithEitherFormOfValue)
{
    for (const TArrayCase& Case : ArrayCases) {
        SCOPED_TRACE(Case.Name);
        const TLibraryListing Expected = LibraryListing(Case.Settings);
        ASSERT_EQ(Expected.Error, "");
        std::vector<std::string> Joined, Separate;
        for (const auto& [Name, Text] : Case.Settings) {
            Joined.push_back("--" + Name + "=" + Text);
            Separate.push_back("--" + Name);
            Separate.push_back(Text);
        }
        for (const auto& Arguments : {Joined, Separate}) {
            const TBatchResult Result = RunBatchCommand(Arguments);
            EXPECT_EQ(Result.Status, 0);
            EXPECT_EQ(Result.Errors, "");
            EXPECT_TRUE(Result.Output == Expected.Bytes)
                << Result.Output.size() << " bytes, expected " << Expected.Bytes.size() << "; starts "
                << Result.Output.substr(0, 200);
        }
    }
}

TEST(BatchListing, OptionsMayBeShortenedAndTheLastOfTwoCounts)
{
    const TBatchResult Result =
        RunBatchCommand({"--col", "3", "--rows", "4", "--rows=2", "--pin", "50", "--a=90"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(
        Result.Output,
        LibraryListing({{"columns", "3"}, {"rows", "2"}, {"pin-spacing", "50"}, {"angle", "90"}}).Bytes);
}

struct TErrorCase {
    std::vector<std::string> Arguments;
    std::string Message;
    TSettings Settings; // the listing the library makes before the error
};

TEST(BatchErrors, ReportTheWindowsMessageWithItsFullStopAndWriteWhatWasMadeBeforeIt)
{
    const TErrorCase Cases[] = {
        {{"--angle", "1e400"}, "Floating point overflow.\n", {}},
        {{"--x-offset=1e5000", "--columns", "2"}, "Floating point overflow.\n", {}},
        {{"--hole-size", "1", "--row-spacing", "-1e309"}, "Floating point overflow.\n", {}},
        {{"--rows", "10000001"}, "Too many pads: 10000001 requested, at most 10000000.\n", {}},
        {{"--rows", "4000", "--columns", "2501"},
         "Too many pads: 10004000 requested, at most 10000000.\n",
         {}},
        {{"--pin-spacing", "1E20", "--columns", "2"},
         "Invalid floating point operation.\n",
         {{"pin-spacing", "1E20"}, {"columns", "2"}}},
        {{"--columns", "0", "--rows", "2", "--row-spacing", "1E300"},
         "Invalid floating point operation.\n",
         {{"columns", "0"}, {"rows", "2"}, {"row-spacing", "1E300"}}},
    };
    for (const TErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments[0] + " " + Case.Arguments[1]);
        const TBatchResult Result = RunBatchCommand(Case.Arguments);
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Errors, Case.Message);
        if (Case.Settings.empty()) {
            // A reading error or the pad limit: nothing is made.
            EXPECT_EQ(Result.Output, "");
        } else {
            const TLibraryListing Partial = LibraryListing(Case.Settings);
            EXPECT_EQ(Partial.Error + ".\n", Case.Message);
            EXPECT_EQ(Result.Output, Partial.Bytes);
        }
    }
}

struct TUsageCase {
    std::vector<std::string> Arguments;
    std::string Problem;
};

TEST(BatchErrors, WrongUsageSaysWhatIsWrongWithStatusTwo)
{
    const TUsageCase Cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frobnicate=3"}, "unknown option '--frobnicate'"},
        {{"--row", "3"}, "option '--row' is ambiguous: --rows, --row-spacing"},
        {{"--p=3"}, "option '--p' is ambiguous: --pin-spacing, --pad-size"},
        {{"--rows"}, "option '--rows' needs a value"},
        {{"--columns", "2", "--output"}, "option '--output' needs a value"},
        {{"--force=yes"}, "option '--force' takes no value"},
        {{"--help=all"}, "option '--help' takes no value"},
        {{"-h"}, "unknown option '-h'"},
        {{"-rows", "2"}, "unknown option '-r'"},
        {{"array.pcb"}, "unexpected argument 'array.pcb'"},
        {{"--columns", "3", "2"}, "unexpected argument '2'"},
        {{"--", "--rows", "2"}, "unexpected argument '--rows'"},
    };
    for (const TUsageCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments[0]);
        const TBatchResult Result = RunBatchCommand(Case.Arguments);
        EXPECT_EQ(Result.Status, 2);
        EXPECT_EQ(Result.Output, "");
        EXPECT_EQ(Result.Errors,
                  Program + ": " + Case.Problem + "\nTry '" + Program + " --help' for the options.\n");
    }
}

TEST(BatchErrors, AFullDeviceOnStandardOutputReportsItsErrorNumber)
{
    const int Full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (Full < 0) GTEST_SKIP() << "no /dev/full on this machine";
    const TBatchResult Result = RunBatchCommandWithOutput({"--columns", "3"}, Full);
    ::close(Full);
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, "I/O error " + std::to_string(ENOSPC) + ".\n");
}

TEST(BatchErrors, AClosedPipeOnStandardOutputIsReportedNotASignal)
{
    int Ends[2];
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
    ::close(Ends[0]);
    const TBatchResult Result = RunBatchCommandWithOutput({"--columns", "1000", "--rows", "100"}, Ends[1]);
    ::close(Ends[1]);
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, "I/O error " + std::to_string(EPIPE) + ".\n");
}

TEST(BatchListing, ANonBlockingPipeOnStandardOutputGetsTheWholeListing)
{
    // A pipe far smaller than the listing, whose writer may not block: the
    // command waits for room rather than fail or lose lines.
    int Ends[2];
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
    ASSERT_EQ(::fcntl(Ends[1], F_SETFL, ::fcntl(Ends[1], F_GETFL) | O_NONBLOCK), 0);
    std::string Output;
    TBatchResult Result{};
    {
        // Read while the command writes.
        std::thread Reader([&] {
            char Buffer[4096];
            for (ssize_t Count; (Count = ::read(Ends[0], Buffer, sizeof Buffer)) != 0;) {
                if (Count > 0)
                    Output.append(Buffer, static_cast<std::size_t>(Count));
                else if (errno != EINTR)
                    break;
            }
        });
        Result = RunBatchCommandWithOutput({"--columns", "200", "--rows", "100"}, Ends[1]);
        ::close(Ends[1]);
        Reader.join();
    }
    ::close(Ends[0]);
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_TRUE(Output == LibraryListing({{"columns", "200"}, {"rows", "100"}}).Bytes)
        << Output.size() << " bytes";
}

TEST_F(TBatchFiles, OutputGoesToTheFileInsteadOfStandardOutput)
{
    const TBatchResult Result = RunBatchCommand({"--output", PathOf("array.pcb")});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(ReadFile(PathOf("array.pcb")), DefaultListingBytes);
}

TEST_F(TBatchFiles, AnExistingFileIsReplacedOnlyWithForce)
{
    const std::string Path = PathOf("array.pcb");
    WriteFile(Path, "the old listing\r\n");

    const TBatchResult Refused = RunBatchCommand({"--columns", "2", "--output", Path});
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_EQ(Refused.Errors, "File exists.\n");
    EXPECT_EQ(Refused.Output, "");
    EXPECT_EQ(ReadFile(Path), "the old listing\r\n");

    const TBatchResult Replaced = RunBatchCommand({"--columns", "2", "--output", Path, "--force"});
    EXPECT_EQ(Replaced.Status, 0);
    EXPECT_EQ(Replaced.Errors, "");
    EXPECT_EQ(ReadFile(Path), LibraryListing({{"columns", "2"}}).Bytes);
}

TEST_F(TBatchFiles, AnExistingPictureStopsTheCommandBeforeItWritesAnything)
{
    WriteFile(PathOf("array.svg"), "old picture");
    const TBatchResult Result =
        RunBatchCommand({"--output", PathOf("array.pcb"), "--svg", PathOf("array.svg")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, "File exists.\n");
    EXPECT_FALSE(fs::exists(PathOf("array.pcb")));
    EXPECT_EQ(ReadFile(PathOf("array.svg")), "old picture");
}

struct TFileErrorCase {
    const char* Name;
    std::string Path;
    std::string Message;
};

TEST_F(TBatchFiles, FileErrorsHaveTheWindowsMessages)
{
    fs::create_directory(PathOf("folder"));
    const TFileErrorCase Cases[] = {
        {"a folder on the path does not exist", PathOf("missing/array.pcb"), "Invalid filename.\n"},
        {"a file stands for a folder", PathOf("array.pcb/array.pcb"), "Invalid filename.\n"},
        {"the name is a folder", PathOf("folder"), "File access denied.\n"},
    };
    WriteFile(PathOf("array.pcb"), "a file");
    for (const TFileErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        for (const char* Option : {"--output", "--svg"}) {
            const TBatchResult Result = RunBatchCommand({Option, Case.Path, "--force"});
            EXPECT_EQ(Result.Status, 1) << Option;
            EXPECT_EQ(Result.Errors, Case.Message) << Option;
        }
    }
}

TEST_F(TBatchFiles, AListingCutShortIsSavedAndTheErrorReportedAfterIt)
{
    const std::string Path = PathOf("array.pcb");
    const TBatchResult Result = RunBatchCommand(
        {"--pin-spacing", "1E20", "--columns", "2", "--output", Path, "--svg", PathOf("array.svg")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, "Invalid floating point operation.\n");
    EXPECT_EQ(ReadFile(Path), LibraryListing({{"pin-spacing", "1E20"}, {"columns", "2"}}).Bytes);
    const TSvgDocument Picture(ReadFile(PathOf("array.svg")));
    EXPECT_EQ(PictureFaults(Picture), "");
    EXPECT_EQ(Picture.Select("//svg:g[@id='pads']/svg:use").size(), 1u);
}

TEST_F(TBatchFiles, AFailedSaveAfterAGenerationErrorReportsBoth)
{
    const TBatchResult Result =
        RunBatchCommand({"--pin-spacing", "1E20", "--columns", "2", "--output", PathOf("missing/array.pcb")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, "Invalid floating point operation.\nInvalid filename.\n");
}

struct TPictureCase {
    const char* Name;
    TSettings Settings;
    std::size_t Pads;
};

TEST_F(TBatchFiles, SvgIsAValidPictureOfEveryPadBesideTheListing)
{
    const TPictureCase Cases[] = {
        {"defaults", {}, 1},
        {"two rows of eight at 45 degrees", {{"columns", "8"}, {"rows", "2"}, {"angle", "45"}}, 16},
        {"no rows", {{"rows", "0"}}, 0},
        {"100,000 pads", {{"columns", "400"}, {"rows", "250"}, {"angle", "12"}, {"x-offset", "0.5"}}, 100000},
    };
    for (const TPictureCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<std::string> Arguments{"--svg", PathOf("array.svg"), "--force"};
        for (const auto& [Name, Text] : Case.Settings) Arguments.push_back("--" + Name + "=" + Text);
        const TBatchResult Result = RunBatchCommand(Arguments);
        EXPECT_EQ(Result.Status, 0);
        EXPECT_EQ(Result.Errors, "");
        EXPECT_TRUE(Result.Output == LibraryListing(Case.Settings).Bytes);

        const std::string Svg = ReadFile(PathOf("array.svg"));
        EXPECT_TRUE(Svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg "));
        const TSvgDocument Picture(Svg);
        EXPECT_EQ(PictureFaults(Picture), "");
        EXPECT_EQ(Picture.Select("//svg:g[@id='pads']/svg:use").size(), Case.Pads);
    }
}

// The lines of the help that describe an option: its name with its value,
// and what follows on the line.
std::map<std::string, std::string> HelpOptionLines(const std::string& Help)
{
    std::map<std::string, std::string> Lines;
    std::istringstream In(Help);
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.starts_with("  --")) continue;
        const std::size_t End = Line.find(' ', 2);
        Lines[Line.substr(2, End - 2)] =
            End == std::string::npos ? "" : Line.substr(Line.find_first_not_of(' ', End));
    }
    return Lines;
}

TEST(BatchHelp, ListsEveryOptionWithItsUnitAndTheWindowsDefault)
{
    const TBatchResult Result = RunBatchCommand({"--help"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_TRUE(Result.Output.starts_with("Usage: padarray-batch [OPTION]...\n")) << Result.Output;
    const std::map<std::string, std::string> Expected = {
        {"--x-offset=TEXT", "X of the first pad's centre (thousandths, default 0)"},
        {"--y-offset=TEXT", "Y of the first pad's centre (thousandths, default 0)"},
        {"--angle=TEXT", "turn of the array from +Y towards +X (degrees, default 0)"},
        {"--columns=TEXT", "number of pads in each row (count, default 1)"},
        {"--rows=TEXT", "number of rows (count, default 1)"},
        {"--pin-spacing=TEXT", "between the pads of a row (thousandths, default 100)"},
        {"--row-spacing=TEXT", "between the rows (thousandths, default 100)"},
        {"--pad-size=TEXT", "pad diameter (thousandths, default 62)"},
        {"--hole-size=TEXT", "hole diameter (thousandths, default 42)"},
        {"--output=FILE", "write the listing to FILE instead of standard output,"},
        {"--svg=FILE", "also draw the array in FILE, an SVG picture"},
        {"--force", "replace FILE (of --output or --svg) if it exists"},
        {"--help", "show this help and stop"},
        {"--version", "show the version and stop"},
    };
    EXPECT_EQ(HelpOptionLines(Result.Output), Expected);
    std::istringstream Lines(Result.Output);
    for (std::string Line; std::getline(Lines, Line);) EXPECT_LE(Line.size(), 79u) << Line;
}

TEST(BatchHelp, TheManualPageDocumentsEveryOptionOfTheHelp)
{
    const std::string Manual = ReadFile(BATCH_MANUAL_PAGE);
    ASSERT_FALSE(Manual.empty()) << BATCH_MANUAL_PAGE;
    for (const auto& [Option, Text] : HelpOptionLines(RunBatchCommand({"--help"}).Output)) {
        // In the manual page's source every '-' of an option is "\-".
        std::string Name = Option.substr(0, Option.find('='));
        std::string Escaped;
        for (const char Char : Name) Escaped += Char == '-' ? std::string("\\-") : std::string(1, Char);
        EXPECT_NE(
            Manual.find(".B" + std::string(Option.find('=') == std::string::npos ? " " : "I ") + Escaped),
            std::string::npos)
            << Name;
    }
}

TEST(BatchHelp, VersionIsTheProjectsVersion)
{
    const TBatchResult Result = RunBatchCommand({"--version"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(Result.Output, "padarray-batch " PADARRAY_VERSION "\n");
}

} // namespace
