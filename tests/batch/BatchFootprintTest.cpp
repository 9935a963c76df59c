#include "BatchProcess.h"
#include "ErrorBoxText.h"
#include "FileTestSupport.h"
#include "GedaFootprint.h"
#include "KicadFootprint.h"
#include "ListingReader.h"
#include "ListingTextLines.h"

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Program = "padarray-batch";
const std::string TryHelp = "Try 'padarray-batch --help' for the options.\n";

// The footprint that the library's reader and writer make of a listing, or
// the reader's error.
struct TLibraryFootprint {
    std::string Text;
    std::string Error;
};

TLibraryFootprint LibraryFootprint(const std::string& Extension, const std::string& Name,
                                   const std::string& ListingBytes)
{
    const std::vector<std::string_view> Lines = ListingTextLines(ListingBytes);
    try {
        const std::vector<TListingPad> Pads = ReadListingPads(Lines);
        return {Extension == ".fp" ? GedaFootprintText(Name, Pads) : KicadFootprintText(Name, Pads), ""};
    } catch (const EListingReadError& Error) {
        return {"", Error.what()};
    }
}

const std::string Extensions[] = {".kicad_mod", ".fp"};

class TBatchFootprint : public TFolderTest {
protected:
    // Runs the command, checking that it did, and returns its standard output.
    std::string Listing(const std::vector<std::string>& Arguments)
    {
        const TBatchResult Result = RunBatchCommand(Arguments);
        EXPECT_EQ(Result.Status, 0);
        EXPECT_EQ(Result.Errors, "");
        return Result.Output;
    }
};

struct TArrayCase {
    const char* Name;
    std::vector<std::string> Arguments;
};

const TArrayCase ArrayCases[] = {
    {"one pad", {}},
    {"two rows of eight at 45 degrees",
     {"--columns=8", "--rows=2", "--angle=45", "--pin-spacing=100", "--row-spacing=300"}},
    {"fractional offsets at 30 degrees",
     {"--x-offset=0.5", "--y-offset=-250.25", "--angle=30", "--columns=3", "--rows=2", "--pin-spacing=50.8",
      "--row-spacing=75"}},
    {"large pads and holes", {"--pad-size=250", "--hole-size=249", "--columns=4", "--angle=-17.5"}},
};

TEST_F(TBatchFootprint, IsTheFootprintOfTheListingBesideItNamedAfterTheFile)
{
    for (const TArrayCase& Case : ArrayCases) {
        for (const std::string& Extension : Extensions) {
            SCOPED_TRACE(Case.Name + (" " + Extension));
            const std::string Footprint = Path("Pads 2-" + Extension.substr(1) + Extension);
            std::vector<std::string> Arguments = Case.Arguments;
            const std::string Expected = Listing(Arguments);

            // The listing still goes to standard output, or to --output.
            Arguments.insert(Arguments.end(), {"--footprint", Footprint, "--force"});
            EXPECT_EQ(Listing(Arguments), Expected);
            const TLibraryFootprint Made =
                LibraryFootprint(Extension, "Pads 2-" + Extension.substr(1), Expected);
            ASSERT_EQ(Made.Error, "");
            EXPECT_EQ(ReadFile(Footprint), Made.Text);

            Arguments.insert(Arguments.end(), {"--output", Path("array.pcb")});
            EXPECT_EQ(Listing(Arguments), "");
            EXPECT_EQ(ReadFile(Path("array.pcb")), Expected);
            EXPECT_EQ(ReadFile(Footprint), Made.Text);
        }
    }
}

TEST_F(TBatchFootprint, TheFootprintsNameIsTheFilesNameWithoutFolderAndExtension)
{
    Listing({"--footprint", Path("DIP.8.kicad_mod")});
    EXPECT_TRUE(ReadFile(Path("DIP.8.kicad_mod")).starts_with("(footprint \"DIP.8\" ("));
    Listing({"--footprint", Path("DIP.8.fp")});
    EXPECT_TRUE(ReadFile(Path("DIP.8.fp")).starts_with("Element[\"\" \"DIP.8\" "));
}

TEST_F(TBatchFootprint, AnExistingFootprintIsReplacedOnlyWithForce)
{
    for (const std::string& Extension : Extensions) {
        SCOPED_TRACE(Extension);
        const std::string Footprint = Path("array" + Extension);
        WriteFile(Footprint, "old footprint\n");
        const TBatchResult Refused = RunBatchCommand({"--columns", "2", "--footprint", Footprint});
        EXPECT_EQ(Refused.Status, 1);
        EXPECT_EQ(Refused.Errors, Program + ": " + Footprint + ": File exists.\n");
        EXPECT_EQ(Refused.Output, "");
        EXPECT_EQ(ReadFile(Footprint), "old footprint\n");

        const std::string Expected = Listing({"--columns", "2"});
        EXPECT_EQ(Listing({"--columns", "2", "--footprint", Footprint, "--force"}), Expected);
        EXPECT_EQ(ReadFile(Footprint), LibraryFootprint(Extension, "array", Expected).Text);
    }
}

TEST_F(TBatchFootprint, PadsThatAFootprintCannotHoldWriteNothing)
{
    const std::vector<std::string> Cases[] = {
        {"--pad-size", "42"},
        {"--pad-size", "0", "--hole-size", "0"},
        {"--hole-size", "-1"},
        {"--columns", "3", "--x-offset", "3e9"},
    };
    for (const std::vector<std::string>& Case : Cases) {
        for (const std::string& Extension : Extensions) {
            SCOPED_TRACE(Case[0] + " " + Case[1] + " " + Extension);
            const std::string Footprint = Path("array" + Extension);
            WriteFile(Footprint, "old footprint\n");
            const std::string Made = Listing(Case);
            const TLibraryFootprint Refused = LibraryFootprint(Extension, "array", Made);
            ASSERT_NE(Refused.Error, "");
            EXPECT_TRUE(Refused.Error.starts_with("Line 3: ")) << Refused.Error;

            std::vector<std::string> Arguments = Case;
            Arguments.insert(Arguments.end(),
                             {"--footprint", Footprint, "--output", Path("array.pcb"), "--force"});
            const TBatchResult Result = RunBatchCommand(Arguments);
            EXPECT_EQ(Result.Status, 1);
            EXPECT_EQ(Result.Errors, Program + ": " + Footprint + ": " + ErrorBoxText(Refused.Error) + "\n");
            EXPECT_EQ(ReadFile(Footprint), "old footprint\n");
            EXPECT_FALSE(fs::exists(Path("array.pcb")));

            // Nor on standard output.
            std::vector<std::string> Printing = Case;
            Printing.insert(Printing.end(), {"--footprint", Footprint, "--force"});
            const TBatchResult Printed = RunBatchCommand(Printing);
            EXPECT_EQ(Printed.Status, 1);
            EXPECT_EQ(Printed.Output, "");
        }
    }
}

TEST_F(TBatchFootprint, AListingCutShortByAnErrorIsWrittenWithoutAFootprint)
{
    const std::string Footprint = Path("array.kicad_mod");
    const TBatchResult Result =
        RunBatchCommand({"--pin-spacing", "1E20", "--columns", "2", "--footprint", Footprint});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": Invalid floating point operation.\n");
    EXPECT_EQ(Result.Output, "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\n");
    EXPECT_FALSE(fs::exists(Footprint));
}

TEST_F(TBatchFootprint, AClosedPipeOnStandardOutputLeavesTheFootprintWritten)
{
    int Ends[2];
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
    ::close(Ends[0]);
    const TBatchResult Result = RunBatchCommandWithOutput(
        {"--columns", "300", "--rows", "300", "--footprint", Path("array.fp"), "--svg", Path("array.svg")},
        Ends[1]);
    ::close(Ends[1]);
    EXPECT_EQ(Result.Status, 128 + SIGPIPE);
    EXPECT_EQ(Result.Errors, "");
    const std::string Expected = Listing({"--columns", "300", "--rows", "300"});
    EXPECT_EQ(ReadFile(Path("array.fp")), LibraryFootprint(".fp", "array", Expected).Text);
    EXPECT_TRUE(ReadFile(Path("array.svg")).ends_with("</svg>\r\n"));
}

// The listing that the command makes of a few arrays, saved, and the same
// edited by hand: LF line ends, the last line without its break.
TEST_F(TBatchFootprint, FromConvertsASavedOrHandEditedListingAsTheArrayWouldBeConverted)
{
    for (const TArrayCase& Case : ArrayCases) {
        for (const std::string& Extension : Extensions) {
            SCOPED_TRACE(Case.Name + (" " + Extension));
            std::vector<std::string> Arguments = Case.Arguments;
            Arguments.insert(Arguments.end(), {"--footprint", Path("made" + Extension), "--force"});
            const std::string Saved = Listing(Arguments);
            WriteFile(Path("saved.pcb"), Saved);
            std::string Edited;
            for (const char Char : Saved) {
                if (Char != '\r') Edited += Char;
            }
            Edited.pop_back();
            WriteFile(Path("edited.pcb"), Edited);
            const std::string Made = ReadFile(Path("made" + Extension));

            for (const char* Source : {"saved.pcb", "edited.pcb"}) {
                SCOPED_TRACE(Source);
                // The footprint's name comes from its own file's name.
                EXPECT_EQ(
                    Listing({"--from", Path(Source), "--footprint", Path("made" + Extension), "--force"}),
                    "");
                EXPECT_EQ(ReadFile(Path("made" + Extension)), Made);
                // --output writes the listing read, CR LF after each line.
                EXPECT_EQ(Listing({"--from", Path(Source), "--output", Path("copy.pcb"), "--force"}), "");
                EXPECT_EQ(ReadFile(Path("copy.pcb")), Saved);
            }
            // Standard input and standard output.
            const TBatchResult Piped = RunBatchCommandWithInput({"--from", "-", "--output", "-"}, Edited);
            EXPECT_EQ(Piped.Status, 0);
            EXPECT_EQ(Piped.Errors, "");
            EXPECT_EQ(Piped.Output, Saved);
            const TBatchResult Converted = RunBatchCommandWithInput(
                {"--from=-", "--footprint", Path("piped" + Extension), "--force"}, Saved);
            EXPECT_EQ(Converted.Status, 0);
            EXPECT_EQ(Converted.Errors, "");
            EXPECT_EQ(Converted.Output, "");
            EXPECT_EQ(ReadFile(Path("piped" + Extension)), LibraryFootprint(Extension, "piped", Saved).Text);
        }
    }
}

struct TUnreadableCase {
    const char* Name;
    std::string Listing;
};

TEST_F(TBatchFootprint, AListingThatCannotBeReadNamesItsFileAndLineAndWritesNothing)
{
    const TUnreadableCase Cases[] = {
        {"empty", ""},
        {"no header", "FP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n"},
        {"a field missing", "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 13\r\n0\r\nENDPCB\r\n"},
        {"a letter in a number", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 1x\n0\nENDPCB\n"},
        {"a record after the end", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\nFP\n"},
        {"no end", "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\n"},
        {"two carriage returns a line",
         "PCB FILE 4\r\r\nFP\r\r\n0 0 62 62 1 42 1 13\r\r\n0\r\r\nENDPCB\r\r\n"},
        {"two carriage returns at the end", "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\r\n"},
        {"a pad the footprint cannot hold", "PCB FILE 4\nFP\n0 0 62 62 1 62 1 13\n0\nENDPCB\n"},
    };
    for (const TUnreadableCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const std::string Error = LibraryFootprint(".fp", "array", Case.Listing).Error;
        ASSERT_TRUE(Error.starts_with("Line ")) << Error;
        WriteFile(Path("old.pcb"), Case.Listing);
        WriteFile(Path("array.fp"), "old footprint\n");

        const TBatchResult Result =
            RunBatchCommand({"--from", Path("old.pcb"), "--footprint", Path("array.fp"), "--output",
                             Path("new.pcb"), "--force"});
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Errors, Program + ": " + Path("old.pcb") + ": " + ErrorBoxText(Error) + "\n");
        EXPECT_EQ(ReadFile(Path("array.fp")), "old footprint\n");
        EXPECT_FALSE(fs::exists(Path("new.pcb")));

        const TBatchResult Piped = RunBatchCommandWithInput(
            {"--from", "-", "--footprint", Path("array.fp"), "--force"}, Case.Listing);
        EXPECT_EQ(Piped.Status, 1);
        EXPECT_EQ(Piped.Errors, Program + ": standard input: " + ErrorBoxText(Error) + "\n");
        EXPECT_EQ(ReadFile(Path("array.fp")), "old footprint\n");
    }
}

// A pane that ends in an empty line is saved with an empty line after
// ENDPCB; it converts as the listing does, as do blank lines after the end.
TEST_F(TBatchFootprint, FromTakesBlankLinesAfterTheEnd)
{
    const std::string Saved = "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";
    WriteFile(Path("saved.pcb"), Saved);
    ASSERT_EQ(Listing({"--from", Path("saved.pcb"), "--footprint", Path("made.fp")}), "");
    const std::string Made = ReadFile(Path("made.fp"));
    for (const char* After : {"\r\n", " \r\n", "\n\n", "\r\n  \r\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(After));
        const TBatchResult Result = RunBatchCommandWithInput(
            {"--from", "-", "--footprint", Path("made.fp"), "--force"}, Saved + After);
        EXPECT_EQ(Result.Status, 0);
        EXPECT_EQ(Result.Errors, "");
        EXPECT_EQ(ReadFile(Path("made.fp")), Made);
    }
}

TEST_F(TBatchFootprint, FromRefusesExistingFilesBeforeReading)
{
    WriteFile(Path("array.fp"), "old footprint\n");
    const TBatchResult Result =
        RunBatchCommand({"--from", Path("missing.pcb"), "--footprint", Path("array.fp")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": " + Path("array.fp") + ": File exists.\n");
}

TEST_F(TBatchFootprint, OutputDashWritesStandardOutputAndNoFile)
{
    const std::string Expected = Listing({"--columns", "3"});
    const std::string Here = fs::current_path().string();
    ASSERT_EQ(::chdir(Folder.c_str()), 0);
    const TBatchResult Result =
        RunBatchCommand({"--columns", "3", "--output", "-", "--footprint", "array.fp"});
    ASSERT_EQ(::chdir(Here.c_str()), 0);
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Errors, "");
    EXPECT_EQ(Result.Output, Expected);
    EXPECT_EQ(Entries(), (Names{"array.fp"}));
}

struct TStrictCase {
    std::vector<std::string> Arguments;
    std::vector<std::string> Told; // each line after the program's name
};

TEST_F(TBatchFootprint, StrictRefusesTheTextsThatAreOtherwiseToldAndGoOn)
{
    const TStrictCase Cases[] = {
        {{"--pin-spacing", "2.54mm"},
         {"--pin-spacing '2.54mm' reads as 254 thousandths of an inch (6.4516 mm): the reading stops at "
          "\"mm\" "
          "after \"2.54\", and the rest is ignored; so the digits read count as a whole number, without the "
          "decimal point."}},
        {{"--columns", "abc", "--rows=12", "--x-offset", "1.5e3", "--hole-size", "0x"},
         {"--columns 'abc' reads as 0: the reading stops at \"abc\" before any digit, and the rest is "
          "ignored; "
          "there are no digits before it, so it reads as 0.",
          "--hole-size '0x' reads as 0 thousandths of an inch (0 mm): \"0x\" starts a hexadecimal number, "
          "but "
          "no hexadecimal digit follows, so it reads as 0."}},
        // Given twice, the last text counts.
        {{"--rows", "2", "--rows", "2 "},
         {"--rows '2 ' reads as 2: the reading stops at the blank after \"2\", and the rest is ignored."}},
    };
    for (const TStrictCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments[0] + " " + Case.Arguments[1]);
        std::string Told;
        for (const std::string& Line : Case.Told) Told += Program + ": " + Line + "\n";

        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"--output", Path("array.pcb"), "--force"});
        const TBatchResult Going = RunBatchCommand(Arguments);
        EXPECT_EQ(Going.Status, 0);
        EXPECT_EQ(Going.Errors, Told);
        EXPECT_TRUE(fs::remove(Path("array.pcb")));

        Arguments.push_back("--strict");
        const TBatchResult Refused = RunBatchCommand(Arguments);
        EXPECT_EQ(Refused.Status, 2);
        EXPECT_EQ(Refused.Errors, Told + TryHelp);
        EXPECT_EQ(Refused.Output, "");
        EXPECT_FALSE(fs::exists(Path("array.pcb")));
    }
}

TEST_F(TBatchFootprint, StrictTakesTextsThatReadAsTheyLook)
{
    const std::string Expected = Listing({"--columns", "2", "--pin-spacing", "50.8", "--angle", "-30"});
    EXPECT_EQ(Listing({"--columns", "2", "--pin-spacing", "50.8", "--angle", "-30", "--strict"}), Expected);
}

TEST_F(TBatchFootprint, AMisreadingIsToldBeforeAnErrorAndAnOverflowOnlyAsTheError)
{
    const TBatchResult Result = RunBatchCommand({"--columns", "2x", "--angle", "1e400", "--strict"});
    EXPECT_EQ(Result.Status, 2);
    EXPECT_EQ(Result.Errors,
              Program +
                  ": --columns '2x' reads as 2: the reading stops at \"x\" after \"2\", and the rest is "
                  "ignored.\n" +
                  TryHelp);
    const TBatchResult Going = RunBatchCommand({"--columns", "2x", "--angle", "1e400"});
    EXPECT_EQ(Going.Status, 1);
    EXPECT_EQ(Going.Errors,
              Program +
                  ": --columns '2x' reads as 2: the reading stops at \"x\" after \"2\", and the rest is "
                  "ignored.\n" +
                  Program + ": Floating point overflow.\n");
    const TBatchResult Overflow = RunBatchCommand({"--angle", "1e400", "--strict"});
    EXPECT_EQ(Overflow.Status, 1);
    EXPECT_EQ(Overflow.Errors, Program + ": Floating point overflow.\n");
}

} // namespace
