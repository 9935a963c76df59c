#include "ArrayParameters.h"
#include "BatchProcess.h"
#include "FileTestSupport.h"
#include "ListingText.h"
#include "PadListing.h"
#include "PadPlacement.h"
#include "ParameterFields.h"
#include "PictureCheck.h"
#include "SvgDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Written out rather than made by the library, so that a change in the library's own output is
// noticed too. The third line is the single default pad: centre 0 0, diameter 62, hole 42.
const std::string DefaultListingBytes = "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";
// Begins the lines the command writes on standard error, so the expected messages are built from
// it.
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
    // Holds what was made up to the error when there was one, so it may be a listing without its
    // end.
    std::string Bytes;
    // Empty when the listing was completed.
    std::string Error;
};

// Takes option names without their dashes. A name that is not in Fields makes at() throw outside
// the try block, so a misspelt case fails its test instead of quietly comparing defaults.
TLibraryListing LibraryListing(const TSettings& Settings)
{
    // Starting from the defaults mirrors a command line that leaves options out. When a name comes
    // twice in Settings, the later text overwrites the earlier, as on the command line.
    TArrayParameterTexts Texts = DefaultParameterTexts();
    for (const auto& [Name, Text] : Settings) Texts.*Fields.at(Name) = Text;
    TPadListing Listing;
    std::string Error;
    try {
        // Listing is filled by reference, so the lines added before an exception are still there
        // after the catch. An error in reading the texts comes before generation starts and leaves
        // it empty.
        GeneratePadListing(ReadArrayParameters(Texts), Listing);
    } catch (const std::exception& Caught) {
        Error = Caught.what();
    }
    // The library's text is converted to CR LF here because the command's bytes are compared
    // without any conversion.
    return {WithCrLf(Listing.Text()), Error};
}

// A fresh folder for the files of one test.
class TBatchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the six X's in place, so it needs a writable buffer of the test's
        // own; afterwards Template holds the real name.
        std::string Template = (fs::temp_directory_path() / "padarray-batch-test.XXXXXX").string();
        // A fatal failure in SetUp() makes GoogleTest skip the test's body, so no test writes into
        // a folder that was not made.
        ASSERT_NE(::mkdtemp(Template.data()), nullptr);
        Folder = Template;
    }
    // Removes whatever the test left, including folders it created. TearDown() also runs after a
    // failed assertion in the body.
    void TearDown() override { fs::remove_all(Folder); }

    // Only joins the names and does not touch the disk, so it also serves for paths that are meant
    // not to exist.
    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }

    fs::path Folder;
};

TEST(BatchListing, DefaultsGiveTheDefaultListingByteForByte)
{
    // No options at all, so the nine parameter texts take their defaults and the listing goes to
    // standard output.
    const TBatchResult Result = RunBatchCommand({});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Output, DefaultListingBytes);
    EXPECT_EQ(Result.Errors, "");
}

// One array with its option texts. Told stays empty when the texts read as they look, and then
// standard error must be empty too.
struct TArrayCase {
    const char* Name;
    TSettings Settings;
    // What the command tells on standard error of the texts that read as
    // something other than they look, in the window's order of the fields.
    std::vector<std::string> Told = {};
};

// Lines of standard error, each after the program's name.
std::string ToldLines(const std::vector<std::string>& Lines)
{
    // No lines give an empty string, so cases with and without misreadings share one comparison.
    std::string Text;
    for (const std::string& Line : Lines) Text += Program + ": " + Line + "\n";
    return Text;
}

// The order in Told is that of the fields, not of the options: in "text after the number" the pin
// spacing is given first but the rows are told first. Sizes are told in both units, with 0.0254 mm
// to a thousandth: 'x1F' is 1 * 16 + 15 = 31, and 31 * 0.0254 = 0.7874 mm. '2.54mm' loses its
// decimal point and becomes 254, or 6.4516 mm. Texts such as '-3' or '-0' appear in the settings
// but not in Told, because they read as they look.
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
    {"text after the number",
     {{"pin-spacing", "2.54mm"}, {"columns", "3"}, {"rows", "1,5"}},
     {"--rows '1,5' reads as 1: the reading stops at \",5\" after \"1\", and the rest is ignored; this "
      "field takes whole numbers only.",
      "--pin-spacing '2.54mm' reads as 254 thousandths of an inch (6.4516 mm): the reading stops at \"mm\" "
      "after \"2.54\", and the rest is ignored; so the digits read count as a whole number, without the "
      "decimal point."}},
    {"hexadecimal counts and sizes",
     {{"columns", "$3"}, {"rows", "0x2"}, {"pad-size", "62.5"}, {"hole-size", "x1F"}},
     {"--columns '$3' reads as 3: \"$3\" is a hexadecimal number.",
      "--rows '0x2' reads as 2: \"0x2\" is a hexadecimal number.",
      "--pad-size '62.5' reads as 62 thousandths of an inch (1.5748 mm): the reading stops at \".5\" after "
      "\"62\", and the rest is ignored; this field takes whole numbers only.",
      "--hole-size 'x1F' reads as 31 thousandths of an inch (0.7874 mm): \"x1F\" is a hexadecimal number."}},
    {"blanks around numbers",
     {{"rows", "-2 "}, {"columns", " 3"}, {"angle", "\t90"}},
     {"--angle '\t90' reads as 0 degrees: the reading stops at the tab before any digit, and the rest is "
      "ignored; there are no digits before it, so it reads as 0; only blanks are skipped before the number.",
      "--rows '-2 ' reads as 2: the reading stops at the blank after \"-2\", and the rest is ignored; so the "
      "digits read count without the minus sign."}},
    {"empty and negative texts",
     {{"rows", ""}, {"columns", "-3"}},
     {"--rows '' reads as 0: an empty field reads as 0."}},
    {"negative sizes and offsets",
     {{"pad-size", "-5"}, {"x-offset", "-0"}, {"y-offset", "-1e-400"}},
     {"--y-offset '-1e-400' reads as 0 thousandths of an inch (0 mm): too small for the field, so it reads "
      "as 0."}},
    {"no rows", {{"rows", "0"}, {"columns", "5"}}},
    {"angle beyond the range of the sine", {{"angle", "1E21"}, {"columns", "3"}, {"rows", "2"}}},
    {"large offsets in scientific notation",
     {{"x-offset", "1e20"}, {"y-offset", "-0.00001"}, {"columns", "2"}}},
    // 300,000 pads: many chunks of the writer, and lines across their ends.
    {"a large array", {{"columns", "1000"}, {"rows", "300"}, {"angle", "17.5"}, {"x-offset", "0.25"}}},
};

TEST(BatchListing, TableOfArraysMatchesTheLibrarysOwnListingWithEitherFormOfValueAndTellsMisreadings)
{
    for (const TArrayCase& Case : ArrayCases) {
        SCOPED_TRACE(Case.Name);
        // Made once per case, since both forms of the options must give the same bytes.
        const TLibraryListing Expected = LibraryListing(Case.Settings);
        // These cases must be ones the library completes; arrays that stop with an error are
        // tested under BatchErrors.
        ASSERT_EQ(Expected.Error, "");
        // The same options in two forms: "--rows=2" as one argument, or "--rows" and "2" as two.
        // The separate form also shows that a value starting with '-', such as "-250", or an empty
        // one is taken as the option's value and not as another option.
        std::vector<std::string> Joined, Separate;
        for (const auto& [Name, Text] : Case.Settings) {
            Joined.push_back("--" + Name + "=" + Text);
            Separate.push_back("--" + Name);
            Separate.push_back(Text);
        }
        for (const auto& Arguments : {Joined, Separate}) {
            const TBatchResult Result = RunBatchCommand(Arguments);
            EXPECT_EQ(Result.Status, 0);
            EXPECT_EQ(Result.Errors, ToldLines(Case.Told));
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both listings on a
            // failure, and the largest case has 300,000 pads. The sizes and the first 200 bytes
            // are shown instead.
            EXPECT_TRUE(Result.Output == Expected.Bytes)
                << Result.Output.size() << " bytes, expected " << Expected.Bytes.size() << "; starts "
                << Result.Output.substr(0, 200);
        }
    }
}

TEST(BatchListing, OptionsMayBeShortenedAndTheLastOfTwoCounts)
{
    // A beginning is enough when just one option has it: "--col" is columns, "--pin" pin-spacing
    // and "--a" angle. The rows are given as 4 and then as 2, in different forms, and 2 must win.
    const TBatchResult Result =
        RunBatchCommand({"--col", "3", "--rows", "4", "--rows=2", "--pin", "50", "--a=90"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(
        Result.Output,
        LibraryListing({{"columns", "3"}, {"rows", "2"}, {"pin-spacing", "50"}, {"angle", "90"}}).Bytes);
}

// A case whose error stops the command with status 1.
struct TErrorCase {
    std::vector<std::string> Arguments;
    std::string Message;
    // Empty when no listing is expected at all; otherwise the same options as in Arguments, for
    // LibraryListing().
    TSettings Settings; // the listing the library makes before the error
};

TEST(BatchErrors, ReportTheWindowsMessageAfterTheProgramsNameAndWriteWhatWasMadeBeforeIt)
{
    // The pad limit is tested on the product as well as on one count: 4000 * 2501 = 10,004,000,
    // while 2500 columns would give exactly the 10,000,000 allowed. Spacings such as 1E20 can be
    // read but fail later, during generation, so these cases have a partial listing. With no
    // columns and two rows, the row spacing of 1E300 still stops the generation although there is
    // no pad to place.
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
        // Reads two arguments, so a case added here needs at least two.
        SCOPED_TRACE(Case.Arguments[0] + " " + Case.Arguments[1]);
        const TBatchResult Result = RunBatchCommand(Case.Arguments);
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Errors, Program + ": " + Case.Message);
        if (Case.Settings.empty()) {
            // A reading error or the pad limit: nothing is made.
            EXPECT_EQ(Result.Output, "");
        } else {
            const TLibraryListing Partial = LibraryListing(Case.Settings);
            // Confirms that the library stops with the same error, so that the partial bytes
            // compared next come from the same cause. The command adds the full stop and the line
            // end to the library's message.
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
        {{"--strict=yes"}, "option '--strict' takes no value"},
        {{"--f", "a.fp"}, "option '--f' is ambiguous: --footprint, --first-number, --from, --force"},
        {{"--s", "a.svg"}, "option '--s' is ambiguous: --svg, --strict"},
        // The footprint's options.
        {{"--numbering", "around"}, "option '--numbering' needs '--footprint'"},
        {{"--model=a.wrl", "--output", "a.pcb"}, "option '--model' needs '--footprint'"},
        {{"--origin", "listing", "--first-number", "0"}, "option '--first-number' needs '--footprint'"},
        {{"--footprint", "a.fp", "--numbering", "dip"},
         "option '--numbering' takes rows, columns, rows-snake, columns-snake, around or grid, not 'dip'"},
        {{"--footprint", "a.fp", "--numbering", "Rows"},
         "option '--numbering' takes rows, columns, rows-snake, columns-snake, around or grid, not 'Rows'"},
        {{"--footprint", "a.fp", "--first-number", "-1"},
         "option '--first-number' takes a whole number from 0 to 999999999, not '-1'"},
        {{"--footprint", "a.fp", "--first-number", "1000000000"},
         "option '--first-number' takes a whole number from 0 to 999999999, not '1000000000'"},
        {{"--footprint", "a.fp", "--first-number="},
         "option '--first-number' takes a whole number from 0 to 999999999, not ''"},
        {{"--footprint", "a.fp", "--origin", "pin1"}, "option '--origin' takes pin-1 or listing, not 'pin1'"},
        {{"--footprint", "a.fp", "--model", "a.wrl"},
         "option '--model' needs a KiCad footprint (.kicad_mod)"},
        {{"--footprint", "a.kicad_mod", "--model="}, "option '--model' needs a path"},
        {{"--footprint"}, "option '--footprint' needs a value"},
        {{"--footprint", "array.pcb"},
         "option '--footprint' needs a name ending in .kicad_mod or .fp, not 'array.pcb'"},
        {{"--footprint=lib/array"},
         "option '--footprint' needs a name ending in .kicad_mod or .fp, not 'lib/array'"},
        {{"--footprint", "array.FP"},
         "option '--footprint' needs a name ending in .kicad_mod or .fp, not 'array.FP'"},
        {{"--footprint", "-"}, "option '--footprint' needs a name ending in .kicad_mod or .fp, not '-'"},
        {{"--from"}, "option '--from' needs a value"},
        {{"--from", "old.pcb"}, "option '--from' needs '--footprint' or '--output'"},
        {{"--from", "old.pcb", "--force", "--strict"}, "option '--from' needs '--footprint' or '--output'"},
        // --columns alone of the array's options says how many pads a row
        // holds.
        {{"--from", "old.pcb", "--footprint", "old.fp", "--columns", "2", "--rows", "2"},
         "option '--rows' cannot be used with '--from'"},
        {{"--from", "old.pcb", "--footprint", "old.fp", "--columns", "0"},
         "option '--columns' with '--from' takes a whole number of pads above 0, not '0'"},
        {{"--from", "old.pcb", "--footprint", "old.fp", "--columns", "2.0"},
         "option '--columns' with '--from' takes a whole number of pads above 0, not '2.0'"},
        {{"--from", "old.pcb", "--output", "new.pcb", "--columns", "2"},
         "option '--columns' with '--from' needs '--footprint'"},
        // Even with the text that the option has when it is not given.
        {{"--angle=0", "--from", "old.pcb", "--output", "new.pcb"},
         "option '--angle' cannot be used with '--from'"},
        {{"--hole-size", "42", "--x-offset", "1", "--from=-", "--output", "-"},
         "option '--x-offset' cannot be used with '--from'"},
        {{"--from", "old.pcb", "--footprint", "old.fp", "--svg", "old.svg"},
         "option '--svg' cannot be used with '--from'"},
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

TEST(BatchErrors, AFullDeviceOnStandardOutputReportsItsErrorNumberForStandardOutput)
{
    // On Linux this device accepts being opened but fails writes with ENOSPC, which gives a full
    // disk without filling one.
    const int Full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (Full < 0) GTEST_SKIP() << "no /dev/full on this machine";
    const TBatchResult Result = RunBatchCommandWithOutput({"--columns", "3"}, Full);
    ::close(Full);
    EXPECT_EQ(Result.Status, 1);
    // The error number is the plain errno value, taken from the constant here rather than written
    // as a number.
    EXPECT_EQ(Result.Errors, Program + ": standard output: I/O error " + std::to_string(ENOSPC) + ".\n");
}

TEST(BatchErrors, AClosedPipeOnStandardOutputEndsTheCommandQuietlyAsTheSignalDoes)
{
    // The help, the version and the listing alike.
    const std::vector<std::string> Cases[] = {
        {"--columns", "1000", "--rows", "100"},
        {"--help"},
        {"--version"},
    };
    for (const std::vector<std::string>& Arguments : Cases) {
        SCOPED_TRACE(Arguments[0]);
        int Ends[2];
        // Both ends are close-on-exec, so a started process does not keep a stray copy of them
        // open.
        ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
        ::close(Ends[0]);
        // The read end is closed before the command starts, so its writes find no reader from the
        // beginning and the result does not depend on timing.
        const TBatchResult Result = RunBatchCommandWithOutput(Arguments, Ends[1]);
        ::close(Ends[1]);
        // 128 plus the signal's number is how shells report a process ended by a signal; with
        // SIGPIPE as 13 that is 141. No message may appear, as for other commands in a pipeline
        // whose reader stops early.
        EXPECT_EQ(Result.Status, 128 + SIGPIPE);
        EXPECT_EQ(Result.Errors, "");
    }
}

TEST(BatchListing, ANonBlockingPipeOnStandardOutputGetsTheWholeListing)
{
    // A pipe far smaller than the listing, whose writer may not block: the
    // command waits for room rather than fail or lose lines.
    int Ends[2];
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
    // The flag belongs to the open file description, so descriptors duplicated from the write end
    // share it. The read end has a description of its own and keeps blocking, which the reader
    // below relies on.
    ASSERT_EQ(::fcntl(Ends[1], F_SETFL, ::fcntl(Ends[1], F_GETFL) | O_NONBLOCK), 0);
    std::string Output;
    TBatchResult Result{};
    {
        // Read while the command writes.
        std::thread Reader([&] {
            char Buffer[4096];
            // A count of 0 is the end of the data and leaves the loop. A negative count is an
            // error: an interrupted read is tried again, others end the reading and show up as a
            // listing that is too short.
            for (ssize_t Count; (Count = ::read(Ends[0], Buffer, sizeof Buffer)) != 0;) {
                if (Count > 0)
                    Output.append(Buffer, static_cast<std::size_t>(Count));
                else if (errno != EINTR)
                    break;
            }
        });
        // 200 * 100 = 20,000 pads. The reader already runs, because the command could not finish
        // once the pipe was full and nobody emptied it.
        Result = RunBatchCommandWithOutput({"--columns", "200", "--rows", "100"}, Ends[1]);
        ::close(Ends[1]);
        // Must come after the write end is closed: read() returns 0 only when no write end is
        // open, so joining first would wait forever. Output belongs to the reader's thread until
        // the join and is looked at only afterwards.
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
    // Standard output must stay empty, so the listing is not written twice.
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

    // Two columns make the new listing differ from both the old text and the default one, so the
    // contents show which run wrote the file.
    const TBatchResult Refused = RunBatchCommand({"--columns", "2", "--output", Path});
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_EQ(Refused.Errors, Program + ": " + Path + ": File exists.\n");
    EXPECT_EQ(Refused.Output, "");
    EXPECT_EQ(ReadFile(Path), "the old listing\r\n");

    // Repeats the refused command with just "--force" added, so the option alone makes the
    // difference.
    const TBatchResult Replaced = RunBatchCommand({"--columns", "2", "--output", Path, "--force"});
    EXPECT_EQ(Replaced.Status, 0);
    EXPECT_EQ(Replaced.Errors, "");
    EXPECT_EQ(ReadFile(Path), LibraryListing({{"columns", "2"}}).Bytes);
}

TEST_F(TBatchFiles, AnExistingPictureStopsTheCommandBeforeItWritesAnything)
{
    WriteFile(PathOf("array.svg"), "old picture");
    // The listing's own file is free and only the picture's is taken. That no listing appears
    // shows that the targets are checked together before the first is written.
    const TBatchResult Result =
        RunBatchCommand({"--output", PathOf("array.pcb"), "--svg", PathOf("array.svg")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": " + PathOf("array.svg") + ": File exists.\n");
    EXPECT_FALSE(fs::exists(PathOf("array.pcb")));
    EXPECT_EQ(ReadFile(PathOf("array.svg")), "old picture");
}

struct TFileErrorCase {
    const char* Name;
    std::string Path; // without the extension that each option gives it
    std::string Message;
};

// Tries three kinds of bad path with the options that name a file, for reading as well as for
// writing.
TEST_F(TBatchFiles, FileErrorsHaveTheWindowsMessagesAfterTheNameOfTheFile)
{
    struct TOption {
        // The last element is the option that takes the path; the test appends the path directly
        // after it.
        std::vector<std::string> Arguments; // before the file's name
        const char* Extension;
    };
    // "--from" is refused unless a target is named, so it comes with "--output -", which creates
    // no file of its own.
    const TOption Options[] = {
        {{"--output"}, ".pcb"},
        {{"--svg"}, ".svg"},
        {{"--footprint"}, ".fp"},
        {{"--footprint"}, ".kicad_mod"},
        {{"--output", "-", "--from"}, ".pcb"},
    };
    const TFileErrorCase Cases[] = {
        {"a folder on the path does not exist", PathOf("missing/array"), "Invalid filename."},
        {"a file stands for a folder", PathOf("array.pcb/array"), "Invalid filename."},
        {"the name is a folder", PathOf("folder"), "File access denied."},
    };
    // Makes "array.pcb/array" a path that leads through a regular file. It is reported like a
    // missing folder.
    WriteFile(PathOf("array.pcb"), "a file");
    for (const TOption& Option : Options) {
        // The extension .pcb occurs twice in Options; create_directory() returns false without an
        // error when the folder is already there.
        fs::create_directory(PathOf("folder") + Option.Extension);
        for (const TFileErrorCase& Case : Cases) {
            SCOPED_TRACE(Option.Arguments.back() + " " + Case.Name);
            const std::string Path = Case.Path + Option.Extension;
            std::vector<std::string> Arguments = Option.Arguments;
            Arguments.push_back(Path);
            // Lets the existing folder pass the check for existing files, so that the error of
            // opening it is reported instead of "File exists".
            Arguments.push_back("--force");
            const TBatchResult Result = RunBatchCommand(Arguments);
            EXPECT_EQ(Result.Status, 1);
            EXPECT_EQ(Result.Errors, Program + ": " + Path + ": " + Case.Message + "\n");
            EXPECT_EQ(Result.Output, "");
        }
    }
}

TEST_F(TBatchFiles, AListingCutShortIsSavedAndTheErrorReportedAfterIt)
{
    const std::string Path = PathOf("array.pcb");
    // The first pad lies at the offset and can be placed; the second, 1E20 further on, stops the
    // generation.
    const TBatchResult Result = RunBatchCommand(
        {"--pin-spacing", "1E20", "--columns", "2", "--output", Path, "--svg", PathOf("array.svg")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": Invalid floating point operation.\n");
    EXPECT_EQ(ReadFile(Path), LibraryListing({{"pin-spacing", "1E20"}, {"columns", "2"}}).Bytes);
    const TSvgDocument Picture(ReadFile(PathOf("array.svg")));
    EXPECT_EQ(PictureFaults(Picture), "");
    // The picture shows the one pad made before the error, and it must still be a complete
    // document.
    EXPECT_EQ(Picture.Select("//svg:g[@id='pads']/svg:use").size(), 1u);
}

TEST_F(TBatchFiles, ThePictureBesideAFootprintIsNumberedAsTheFootprint)
{
    // A DIP-16 numbered around: pin 1 begins the second row.
    const TBatchResult Result = RunBatchCommand(
        {"--columns", "8", "--rows", "2", "--angle", "45", "--row-spacing", "300", "--numbering=around",
         "--output", PathOf("dip.pcb"), "--footprint", PathOf("dip.kicad_mod"), "--svg", PathOf("dip.svg")});
    ASSERT_EQ(Result.Status, 0) << Result.Errors;
    const TSvgDocument Picture(ReadFile(PathOf("dip.svg")));
    EXPECT_EQ(PictureFaults(Picture), "");
    EXPECT_EQ(Picture.ById("first-pad-mark").Attribute("x"), "212");
    EXPECT_EQ(Picture.ById("first-pad-mark").Attribute("y"), "-212");
    std::vector<std::string> Numbers;
    for (const TSvgDocument::TElement& Number : Picture.Select("//svg:g[@id='pad-numbers']/svg:text"))
        Numbers.push_back(Number.Text());
    EXPECT_EQ(Numbers, (std::vector<std::string>{"16", "15", "14", "13", "12", "11", "10", "9", "1", "2", "3",
                                                 "4", "5", "6", "7", "8"}));
}

TEST_F(TBatchFiles, AFailedSaveAfterAGenerationErrorReportsBoth)
{
    // Two independent failures in one run: the generation stops early, and the partial listing
    // then cannot be saved. They are reported in that order, one line each, and the first does not
    // hide the second.
    const TBatchResult Result =
        RunBatchCommand({"--pin-spacing", "1E20", "--columns", "2", "--output", PathOf("missing/array.pcb")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": Invalid floating point operation.\n" + Program + ": " +
                                 PathOf("missing/array.pcb") + ": Invalid filename.\n");
}

// While it lives, files that this process and the commands it starts write
// end at Bytes: the soft limit, which the test raises back afterwards.
class TFileSizeLimit {
public:
    // Changes the limit of the whole test process; commands started during its life inherit it.
    // Whether it worked must be asked with Set().
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        // A soft limit cannot exceed the hard one, so a hard limit below Bytes counts as failure.
        // The old limits are kept for the destructor.
        Set_ = ::getrlimit(RLIMIT_FSIZE, &Previous_) == 0 && Previous_.rlim_max >= Bytes;
        rlimit Limit = Previous_;
        // Only the soft limit is lowered: an ordinary process may raise that again up to the hard
        // limit, but could not undo a lowered hard limit.
        Limit.rlim_cur = Bytes;
        Set_ = Set_ && ::setrlimit(RLIMIT_FSIZE, &Limit) == 0;
    }
    ~TFileSizeLimit()
    {
        // Nothing is restored when nothing was changed, since Previous_ might not even have been
        // read.
        if (Set_) ::setrlimit(RLIMIT_FSIZE, &Previous_);
    }
    // A copy would put the old limit back at its own end, while the original still counts on the
    // lower one.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    bool Set() const { return Set_; }

private:
    rlimit Previous_{};
    bool Set_ = false;
};

TEST_F(TBatchFiles, TheFileSizeLimitEndsTheWriteWithAnErrorAndKeepsTheOldFile)
{
    const std::string Path = PathOf("array.pcb");
    const std::string Redirected = PathOf("redirected.pcb");
    WriteFile(Path, "the old listing\r\n");
    // Opened here and handed to the command as its standard output, as a shell does for a
    // redirection.
    const int Output = ::open(Redirected.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(Output, 0);
    // Declared outside the block so that the results outlive the limit. The checks run after it is
    // lifted, as the limit would also apply to files the test program itself writes, such as a
    // redirected log.
    TBatchResult Saved{};
    TBatchResult Written{};
    {
        // 4096 bytes are far less than the 10,000 lines of pads that both commands below have to
        // write.
        const TFileSizeLimit Limit(4096);
        if (!Limit.Set()) {
            ::close(Output);
            // Returns from the test; the limit's destructor still runs, but Output has to be
            // closed by hand first.
            GTEST_SKIP() << "the file size limit cannot be set here";
        }
        Saved = RunBatchCommand({"--columns", "100", "--rows", "100", "--output", Path, "--force"});
        Written = RunBatchCommandWithOutput({"--columns", "100", "--rows", "100"}, Output);
    }
    ::close(Output);
    EXPECT_EQ(Saved.Status, 1);
    // Going over the limit also raises SIGXFSZ, which by default ends a process. The expected
    // message needs write() to return EFBIG instead, with the command still running to report it.
    EXPECT_EQ(Saved.Errors, Program + ": " + Path + ": I/O error " + std::to_string(EFBIG) + ".\n");
    // The old contents survive although "--force" was given: they may be replaced only once the
    // new listing is completely written.
    EXPECT_EQ(ReadFile(Path), "the old listing\r\n");
    // No temporary file left beside it.
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    // A directory iterator gives its entries in no particular order.
    std::sort(Names.begin(), Names.end());
    EXPECT_EQ(Names, (std::vector<std::string>{"array.pcb", "redirected.pcb"}));
    // Standard output redirected to a file, as any other file it writes.
    EXPECT_EQ(Written.Status, 1);
    EXPECT_EQ(Written.Errors, Program + ": standard output: I/O error " + std::to_string(EFBIG) + ".\n");
    // Unlike a named file, redirected output keeps the part written up to the limit, exactly its
    // first 4096 bytes.
    EXPECT_EQ(ReadFile(Redirected),
              LibraryListing({{"columns", "100"}, {"rows", "100"}}).Bytes.substr(0, 4096));
}

struct TPictureCase {
    const char* Name;
    TSettings Settings;
    // Columns times rows, for example 8 * 2 = 16. With no rows it is 0, and the picture must still
    // be valid.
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
        // The cases share one picture file, so from the second case on "--force" is needed to
        // replace it.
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
        // A pad is drawn as one use element in the group with the id "pads", so counting these
        // finds missing and doubled pads.
        EXPECT_EQ(Picture.Select("//svg:g[@id='pads']/svg:use").size(), Case.Pads);
    }
}

// The lines of the help that describe an option, in their order: its name
// with its value, and what follows on the line.
std::vector<std::pair<std::string, std::string>> HelpOptionLines(const std::string& Help)
{
    std::vector<std::pair<std::string, std::string>> Lines;
    std::istringstream In(Help);
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.starts_with("  --")) continue;
        const std::size_t End = Line.find(' ', 2);
        Lines.emplace_back(Line.substr(2, End - 2),
                           End == std::string::npos ? "" : Line.substr(Line.find_first_not_of(' ', End)));
    }
    return Lines;
}

// The array's options come in the order of the window's fields, top to
// bottom.
TEST(BatchHelp, ListsEveryOptionWithItsUnitAndTheWindowsDefault)
{
    const TBatchResult Result = RunBatchCommand({"--help"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_TRUE(Result.Output.starts_with("Usage: padarray-batch [OPTION]...\n")) << Result.Output;
    const std::vector<std::pair<std::string, std::string>> Expected = {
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
        {"--footprint=FILE", "also write the array as a footprint in FILE, by its"},
        {"--numbering=ORDER", "number the footprint's pads in ORDER: rows (as the"},
        {"--first-number=N", "the number of the footprint's first pad, or of the"},
        {"--origin=PLACE", "pin-1 (the default) puts the footprint's origin at pin 1;"},
        {"--model=PATH", "name the 3D model PATH in the KiCad footprint"},
        {"--from=FILE", "read the listing from FILE ('-': standard input) instead"},
        {"--force", "replace FILE (of --output, --svg or --footprint) if it"},
        {"--strict", "refuse a text that reads as something other than it"},
        {"--help", "show this help and stop"},
        {"--version", "show the version and stop"},
    };
    EXPECT_EQ(HelpOptionLines(Result.Output), Expected);
    std::istringstream Lines(Result.Output);
    for (std::string Line; std::getline(Lines, Line);) EXPECT_LE(Line.size(), 79u) << Line;
}

TEST(BatchHelp, TheManualPageDocumentsEveryOptionOfTheHelp)
{
    // The path of the page's source comes in as a macro; an empty result would mean it was not
    // found there, so the test stops.
    const std::string Manual = ReadFile(BATCH_MANUAL_PAGE);
    ASSERT_FALSE(Manual.empty()) << BATCH_MANUAL_PAGE;
    // Takes the options from the help itself, so a new option without an entry in the manual page
    // fails here.
    for (const auto& [Option, Text] : HelpOptionLines(RunBatchCommand({"--help"}).Output)) {
        // In the manual page's source every '-' of an option is "\-".
        std::string Name = Option.substr(0, Option.find('='));
        std::string Escaped;
        for (const char Char : Name) Escaped += Char == '-' ? std::string("\\-") : std::string(1, Char);
        // An option with a value is set with .BI, for bold and italic in turn, and one without
        // with .B. So "--rows=TEXT" is looked for as ".BI \-\-rows" and "--force" as ".B
        // \-\-force".
        EXPECT_NE(
            Manual.find(".B" + std::string(Option.find('=') == std::string::npos ? " " : "I ") + Escaped),
            std::string::npos)
            << Name;
    }
}

TEST(BatchHelp, TheManualPagesExampleOfAMisreadingIsWhatTheCommandTells)
{
    // The example's lines in the page's source, between .EX and .EE, joined
    // with blanks and with groff's escapes for '-' and '\'' undone.
    const std::string Manual = ReadFile(BATCH_MANUAL_PAGE);
    // The search text includes the macro's line, so it finds the example block and not a mention
    // of the same words in running text.
    const std::size_t Start = Manual.find(".EX\npadarray\\-batch: \\-\\-rows");
    ASSERT_NE(Start, std::string::npos);
    const std::size_t End = Manual.find("\n.EE", Start);
    std::string Example;
    // Skips the four characters of ".EX" and its line break. End stands on the line break before
    // .EE, which is therefore not copied.
    for (std::size_t At = Start + 4; At < End;) {
        if (Manual.compare(At, 2, "\\-") == 0) {
            Example += '-';
            At += 2;
        } else if (Manual.compare(At, 4, "\\(aq") == 0) {
            Example += '\'';
            At += 4;
        } else {
            // The page wraps the message over several lines, while the command writes it as one.
            Example += Manual[At] == '\n' ? ' ' : Manual[At];
            ++At;
        }
    }
    // Must be the option and text that the manual's example shows; change both together.
    const TBatchResult Result = RunBatchCommand({"--rows", "1,5"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, Example + "\n");
}

TEST(BatchHelp, VersionIsTheProjectsVersion)
{
    const TBatchResult Result = RunBatchCommand({"--version"});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    // PADARRAY_VERSION has to be a string literal, as it is joined with its neighbours at compile
    // time.
    EXPECT_EQ(Result.Output, "padarray-batch " PADARRAY_VERSION "\n");
}

} // namespace
