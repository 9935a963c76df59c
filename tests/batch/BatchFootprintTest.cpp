#include "BatchProcess.h"
#include "ErrorBoxText.h"
#include "FileTestSupport.h"
#include "Footprint.h"
#include "KicadLibraryPads.h"
#include "ListingReader.h"
#include "ListingTextLines.h"

#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string Program = "padarray-batch";
// Ends the message for wrong usage, and also a refusal by "--strict".
const std::string TryHelp = "Try 'padarray-batch --help' for the options.\n";

// The footprint that the library makes of a listing, its warnings, or the
// reader's error.
struct TLibraryFootprint {
    std::string Text;
    std::string Error;
    std::vector<std::string> Warnings;
};

TLibraryFootprint LibraryFootprint(const std::string& Extension, const std::string& Name,
                                   const std::string& ListingBytes, const TFootprintOptions& Options = {})
{
    const std::vector<std::string_view> Lines = ListingTextLines(ListingBytes);
    try {
        const TFootprint Footprint(Extension == ".fp" ? TFootprintFormat::Geda : TFootprintFormat::Kicad,
                                   Name, Lines, Options);
        return {Footprint.Text(), "", Footprint.Warnings()};
    } catch (const EListingReadError& Error) {
        return {"", Error.what(), {}};
    }
}

// The two kinds of footprint; the command chooses between them by the file's extension.
const std::string Extensions[] = {".kicad_mod", ".fp"};

class TBatchFootprint : public TFolderTest {
protected:
    // Runs the command, checking that it did, and returns its standard output.
    std::string Listing(const std::vector<std::string>& Arguments)
    {
        // The checks are EXPECT and not ASSERT, because an ASSERT can only stand in a function
        // returning void. After a failure the output is still returned and the calling test goes
        // on.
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
     {"--x-offset=0.5", "--y-offset=-250.25", "--angle=30", "--columns=3", "--rows=2", "--pin-spacing=80.8",
      "--row-spacing=95"}},
    {"large pads and holes",
     {"--pad-size=250", "--hole-size=190", "--columns=4", "--pin-spacing=300", "--angle=-17.5"}},
};

TEST_F(TBatchFootprint, IsTheFootprintOfTheListingBesideItNamedAfterTheFile)
{
    for (const TArrayCase& Case : ArrayCases) {
        for (const std::string& Extension : Extensions) {
            SCOPED_TRACE(Case.Name + (" " + Extension));
            const std::string Footprint = Path("Pads_2-" + Extension.substr(1) + Extension);
            std::vector<std::string> Arguments = Case.Arguments;
            const std::string Expected = Listing(Arguments);

            // The listing still goes to standard output, or to --output.
            Arguments.insert(Arguments.end(), {"--footprint", Footprint, "--force"});
            EXPECT_EQ(Listing(Arguments), Expected);
            const TLibraryFootprint Made =
                LibraryFootprint(Extension, "Pads_2-" + Extension.substr(1), Expected);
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
    // Only the last extension is removed, so the dot inside "DIP.8" stays in the name.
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

        // The listing of the same array without a footprint, both to compare the output and to
        // make the expected footprint from.
        const std::string Expected = Listing({"--columns", "2"});
        EXPECT_EQ(Listing({"--columns", "2", "--footprint", Footprint, "--force"}), Expected);
        EXPECT_EQ(ReadFile(Footprint), LibraryFootprint(Extension, "array", Expected).Text);
    }
}

TEST_F(TBatchFootprint, PadsThatAFootprintCannotHoldWriteNothing)
{
    // The first case makes the pad as large as the default hole of 42, which leaves no copper
    // around it. The last has an ordinary pad but a position of 3e9.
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
            // The listing alone must succeed, so what fails below is the footprint and not the
            // array.
            const std::string Made = Listing(Case);
            const TLibraryFootprint Refused = LibraryFootprint(Extension, "array", Made);
            ASSERT_NE(Refused.Error, "");
            EXPECT_TRUE(Refused.Error.starts_with("Line 3: ")) << Refused.Error;

            std::vector<std::string> Arguments = Case;
            Arguments.insert(Arguments.end(),
                             {"--footprint", Footprint, "--output", Path("array.pcb"), "--force"});
            const TBatchResult Result = RunBatchCommand(Arguments);
            EXPECT_EQ(Result.Status, 1);
            // Names the footprint's file, because the listing has none of its own that the user
            // gave to be read.
            EXPECT_EQ(Result.Errors, Program + ": " + Footprint + ": " + ErrorBoxText(Refused.Error) + "\n");
            EXPECT_EQ(ReadFile(Footprint), "old footprint\n");
            // The footprint is checked before the listing is saved, so an array that cannot be
            // converted leaves neither file.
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
    // The second pad stopped the generation, so the closing ENDPCB is absent. The reader refuses a
    // listing without it, and accordingly no footprint is made and no second error is told.
    EXPECT_EQ(Result.Output, "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\n");
    EXPECT_FALSE(fs::exists(Footprint));
}

TEST_F(TBatchFootprint, AClosedPipeOnStandardOutputLeavesTheFootprintWritten)
{
    int Ends[2];
    ASSERT_EQ(::pipe2(Ends, O_CLOEXEC), 0);
    ::close(Ends[0]);
    // 300 * 300 = 90,000 pads, with the pipe's read end closed before the start.
    const TBatchResult Result = RunBatchCommandWithOutput(
        {"--columns", "300", "--rows", "300", "--footprint", Path("array.fp"), "--svg", Path("array.svg")},
        Ends[1]);
    ::close(Ends[1]);
    EXPECT_EQ(Result.Status, 128 + SIGPIPE);
    EXPECT_EQ(Result.Errors, "");
    const std::string Expected = Listing({"--columns", "300", "--rows", "300"});
    // Both files are complete although the signal ended the command, so they must be finished
    // before the listing goes to standard output.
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
            // One run gives both the listing and the footprint that the conversions below have to
            // reproduce.
            const std::string Saved = Listing(Arguments);
            WriteFile(Path("saved.pcb"), Saved);
            std::string Edited;
            for (const char Char : Saved) {
                if (Char != '\r') Edited += Char;
            }
            // Removes the last line break: "0\r\nENDPCB\r\n" has become "0\nENDPCB\n" and now ends
            // in "ENDPCB".
            Edited.pop_back();
            WriteFile(Path("edited.pcb"), Edited);
            // Read before the loop, which overwrites this very file; the same file name is needed
            // for the same footprint name inside it.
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
                // Equal to Saved for the edited source too, so line ends are made uniform and the
                // missing last one is added.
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
            // With "--from" and no "--output" the listing is not printed, unlike a run that
            // generates an array.
            EXPECT_EQ(Converted.Output, "");
            // Compared with the library's text and not with Made, because this footprint is named
            // "piped" after its file.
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
    // The source does not exist either, yet the error is about the target, so the targets are
    // checked before the source is opened.
    const TBatchResult Result =
        RunBatchCommand({"--from", Path("missing.pcb"), "--footprint", Path("array.fp")});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_EQ(Result.Errors, Program + ": " + Path("array.fp") + ": File exists.\n");
}

TEST_F(TBatchFootprint, OutputDashWritesStandardOutputAndNoFile)
{
    const std::string Expected = Listing({"--columns", "3"});
    const std::string Here = fs::current_path().string();
    // With a relative path and this folder as the current one, a file wrongly named "-" would
    // appear among the entries checked below.
    ASSERT_EQ(::chdir(Folder.c_str()), 0);
    const TBatchResult Result =
        RunBatchCommand({"--columns", "3", "--output", "-", "--footprint", "array.fp"});
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before other tests run.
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
    // In the second case "--rows=12" and "--x-offset 1.5e3" are not told: they read as they look,
    // scientific notation included. In the third, only the last text "2 " is judged.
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
        // remove() returns true only if the file was there, so this proves that the first run
        // wrote it and clears the place for the refused run.
        EXPECT_TRUE(fs::remove(Path("array.pcb")));

        Arguments.push_back("--strict");
        const TBatchResult Refused = RunBatchCommand(Arguments);
        EXPECT_EQ(Refused.Status, 2);
        // The same lines as without "--strict", followed by the hint; the option changes what
        // follows from a misreading, not how it is told.
        EXPECT_EQ(Refused.Errors, Told + TryHelp);
        EXPECT_EQ(Refused.Output, "");
        EXPECT_FALSE(fs::exists(Path("array.pcb")));
    }
}

TEST_F(TBatchFootprint, StrictTakesTextsThatReadAsTheyLook)
{
    const std::string Expected = Listing({"--columns", "2", "--pin-spacing", "50.8", "--angle", "-30"});
    // Listing() expects status 0 and an empty standard error, so this also shows that nothing was
    // told.
    EXPECT_EQ(Listing({"--columns", "2", "--pin-spacing", "50.8", "--angle", "-30", "--strict"}), Expected);
}

TEST_F(TBatchFootprint, AMisreadingIsToldBeforeAnErrorAndAnOverflowOnlyAsTheError)
{
    // Both faults at once: the misreading decides under "--strict", with status 2, and the
    // overflow is not mentioned.
    const TBatchResult Result = RunBatchCommand({"--columns", "2x", "--angle", "1e400", "--strict"});
    EXPECT_EQ(Result.Status, 2);
    EXPECT_EQ(Result.Errors,
              Program +
                  ": --columns '2x' reads as 2: the reading stops at \"x\" after \"2\", and the rest is "
                  "ignored.\n" +
                  TryHelp);
    // Without "--strict" the command goes on after telling the misreading and then stops at the
    // overflow, with status 1.
    const TBatchResult Going = RunBatchCommand({"--columns", "2x", "--angle", "1e400"});
    EXPECT_EQ(Going.Status, 1);
    EXPECT_EQ(Going.Errors,
              Program +
                  ": --columns '2x' reads as 2: the reading stops at \"x\" after \"2\", and the rest is "
                  "ignored.\n" +
                  Program + ": Floating point overflow.\n");
    // An overflow alone is an error and not a misreading, so even "--strict" gives status 1 and no
    // hint about the options.
    const TBatchResult Overflow = RunBatchCommand({"--angle", "1e400", "--strict"});
    EXPECT_EQ(Overflow.Status, 1);
    EXPECT_EQ(Overflow.Errors, Program + ": Floating point overflow.\n");
}

TFootprintOptions Numbered(TNumberingOrder Order, std::int64_t FirstNumber = 1)
{
    TFootprintOptions Options;
    Options.Numbering = Order;
    Options.FirstNumber = FirstNumber;
    return Options;
}

TEST_F(TBatchFootprint, NumbersAndPlacesThePadsAsTheOptionsSay)
{
    const std::vector<std::string> Dip = {"--columns",     "8",   "--rows",  "2",
                                          "--row-spacing", "300", "--angle", "180"};
    const std::string Saved = Listing(Dip);
    TFootprintOptions FromZero = Numbered(TNumberingOrder::Grid, 0);
    TFootprintOptions AtTheListing = Numbered(TNumberingOrder::Around);
    AtTheListing.ListingOrigin = true;
    TFootprintOptions WithAModel = Numbered(TNumberingOrder::ColumnsSnake);
    WithAModel.ModelPath = "${KICAD6_3DMODEL_DIR}/Package_DIP.3dshapes/DIP-16_W7.62mm.wrl";
    const struct {
        std::vector<std::string> Options;
        TFootprintOptions Library;
    } Cases[] = {
        {{"--numbering", "around"}, Numbered(TNumberingOrder::Around)},
        {{"--numbering=grid", "--first-number=0"}, FromZero},
        {{"--numbering", "around", "--origin", "listing"}, AtTheListing},
        {{"--numbering", "rows", "--origin=pin-1"}, Numbered(TNumberingOrder::Rows)},
        {{"--numbering", "columns-snake", "--model", WithAModel.ModelPath}, WithAModel},
    };
    for (const auto& Case : Cases) {
        for (const std::string& Extension : Extensions) {
            if (!Case.Library.ModelPath.empty() && Extension == ".fp") continue;
            SCOPED_TRACE(Case.Options[1] + " " + Extension);
            std::vector<std::string> Arguments = Dip;
            Arguments.insert(Arguments.end(), Case.Options.begin(), Case.Options.end());
            Arguments.insert(Arguments.end(), {"--footprint", Path("DIP-16" + Extension), "--force"});
            EXPECT_EQ(Listing(Arguments), Saved);
            const std::string Made = ReadFile(Path("DIP-16" + Extension));
            EXPECT_EQ(Made, LibraryFootprint(Extension, "DIP-16", Saved, Case.Library).Text);
            // The same from the saved listing, its rows found from its pads.
            WriteFile(Path("DIP-16.pcb"), Saved);
            std::vector<std::string> From = {"--from", Path("DIP-16.pcb")};
            From.insert(From.end(), Case.Options.begin(), Case.Options.end());
            From.insert(From.end(), {"--footprint", Path("DIP-16" + Extension), "--force"});
            EXPECT_EQ(Listing(From), "");
            EXPECT_EQ(ReadFile(Path("DIP-16" + Extension)), Made);
        }
    }
    // Around, pin 1 is the first pad of the second row, at the origin.
    EXPECT_NE(LibraryFootprint(".kicad_mod", "DIP-16", Saved, Numbered(TNumberingOrder::Around))
                  .Text.find("  (pad \"1\" thru_hole rect (at 0 0) (size 1.5748 1.5748)"),
              std::string::npos);
}

TEST_F(TBatchFootprint, ColumnsTellTheRowsOfAListingRead)
{
    // One column of three: found as one row, told as three rows of one.
    WriteFile(Path("column.pcb"), Listing({"--rows", "3"}));
    EXPECT_EQ(
        Listing({"--from", Path("column.pcb"), "--numbering", "grid", "--footprint", Path("column.fp")}), "");
    const std::string Found = ReadFile(Path("column.fp"));
    EXPECT_NE(Found.find("\"A3\" \"A3\""), std::string::npos) << Found;
    EXPECT_EQ(Listing({"--from", Path("column.pcb"), "--columns", "1", "--numbering", "grid", "--footprint",
                       Path("column.fp"), "--force"}),
              "");
    const std::string Told = ReadFile(Path("column.fp"));
    EXPECT_NE(Told.find("\"C1\" \"C1\""), std::string::npos) << Told;
    // The array itself has its rows.
    EXPECT_EQ(Listing({"--rows", "3", "--numbering", "grid", "--footprint", Path("column.fp"), "--force"}),
              ReadFile(Path("column.pcb")));
    EXPECT_EQ(ReadFile(Path("column.fp")), Told);
}

TEST_F(TBatchFootprint, PadsThatTheNumberingCannotNumberAreWrongUsageAndWriteNothing)
{
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Problem;
    };
    WriteFile(Path("three.pcb"), Listing({"--columns", "4", "--rows", "3"}));
    const TCase Cases[] = {
        {{"--columns", "4", "--rows", "3", "--numbering", "around", "--output", Path("new.pcb")},
         "the numbering \"around\" takes two lines of pads or one, these are 3 rows of 4"},
        {{"--from", Path("three.pcb"), "--numbering", "around", "--output", Path("new.pcb")},
         "the numbering \"around\" takes two lines of pads or one, these are 3 rows of 4"},
        {{"--from", Path("three.pcb"), "--columns", "5", "--output", Path("new.pcb")},
         "the 12 pads make no whole rows of 5 pads"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Problem);
        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(), {"--footprint", Path("array.kicad_mod")});
        const TBatchResult Result = RunBatchCommand(Arguments);
        EXPECT_EQ(Result.Status, 2);
        EXPECT_EQ(Result.Errors, Program + ": " + Case.Problem + "\n" + TryHelp);
        EXPECT_EQ(Result.Output, "");
        EXPECT_FALSE(fs::exists(Path("array.kicad_mod")));
        EXPECT_FALSE(fs::exists(Path("new.pcb")));
    }
}

TEST_F(TBatchFootprint, AFootprintThatABoardHouseWouldNotMakeIsToldAndUnderStrictRefused)
{
    const struct {
        std::vector<std::string> Arguments;
        const char* Extension;
        std::vector<std::string> Told;
    } Cases[] = {
        // 1.27 thousandths where 1.27 mm was meant.
        {{"--columns", "8", "--pin-spacing", "1.27"},
         ".kicad_mod",
         {"the copper of pad 1 (line 3) overlaps that of pad 2 (line 6) by 1.5494 mm."}},
        {{"--columns", "2", "--pin-spacing", "100", "--pad-size", "62", "--hole-size", "60"},
         ".fp",
         {"pad 1 (line 3) leaves a ring of 0.0254 mm round its hole, narrower than 0.15 mm."}},
        {{"--columns", "2", "--hole-size", "7"},
         ".kicad_mod",
         {"the hole of pad 1 (line 3) is 0.1778 mm across, smaller than 0.2 mm."}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Told.front());
        const std::string Footprint = Path(std::string("array") + Case.Extension);
        std::string Told;
        for (const std::string& Line : Case.Told) Told += Program + ": " + Footprint + ": " + Line + "\n";
        const std::string Expected = Listing(Case.Arguments);

        std::vector<std::string> Arguments = Case.Arguments;
        Arguments.insert(Arguments.end(),
                         {"--footprint", Footprint, "--output", Path("array.pcb"), "--force"});
        const TBatchResult Going = RunBatchCommand(Arguments);
        EXPECT_EQ(Going.Status, 0);
        EXPECT_EQ(Going.Errors, Told);
        EXPECT_EQ(ReadFile(Footprint), LibraryFootprint(Case.Extension, "array", Expected).Text);
        EXPECT_EQ(ReadFile(Path("array.pcb")), Expected);
        fs::remove(Footprint);
        fs::remove(Path("array.pcb"));

        Arguments.push_back("--strict");
        const TBatchResult Refused = RunBatchCommand(Arguments);
        EXPECT_EQ(Refused.Status, 2);
        EXPECT_EQ(Refused.Errors, Told + TryHelp);
        EXPECT_FALSE(fs::exists(Footprint));
        EXPECT_FALSE(fs::exists(Path("array.pcb")));

        // From a saved listing alike.
        WriteFile(Path("saved.pcb"), Expected);
        const TBatchResult FromSaved =
            RunBatchCommand({"--from", Path("saved.pcb"), "--footprint", Footprint, "--strict"});
        EXPECT_EQ(FromSaved.Status, 2);
        EXPECT_EQ(FromSaved.Errors, Told + TryHelp);
        EXPECT_FALSE(fs::exists(Footprint));
    }
}

TEST_F(TBatchFootprint, ANameThatKicadsLibraryLeavesOutIsToldForKicadOnly)
{
    const std::string Kicad = Path("Pads 2.kicad_mod");
    const TBatchResult Told = RunBatchCommand({"--footprint", Kicad});
    EXPECT_EQ(Told.Status, 0);
    EXPECT_EQ(Told.Errors,
              Program + ": " + Kicad +
                  ": the footprint's name \"Pads 2\" holds \" \", which KiCad's library names leave "
                  "out: they take A-Z a-z 0-9 _ - . , + only.\n");
    EXPECT_TRUE(fs::exists(Kicad));
    const TBatchResult Refused = RunBatchCommand({"--footprint", Path("Pads 3.kicad_mod"), "--strict"});
    EXPECT_EQ(Refused.Status, 2);
    EXPECT_FALSE(fs::exists(Path("Pads 3.kicad_mod")));
    Listing({"--footprint", Path("Pads 2.fp"), "--strict"});
    EXPECT_TRUE(fs::exists(Path("Pads 2.fp")));
}

// The README's command that writes Name's footprint, its lines joined where
// they end in a backslash; empty where there is none.
std::vector<std::string> ReadmeCommand(const std::string& Name)
{
    const std::string Readme = std::regex_replace(ReadFile(PADARRAY_README), std::regex("\\\\\n *"), "");
    std::istringstream Lines(Readme);
    for (std::string Line; std::getline(Lines, Line);) {
        if (Line.find("Pads.pretty/" + Name + ".kicad_mod") == std::string::npos) continue;
        std::istringstream Words(Line);
        std::vector<std::string> Arguments;
        for (std::string Word; Words >> Word;) Arguments.push_back(Word);
        if (Arguments.empty() || Arguments.front() != Program) continue;
        Arguments.erase(Arguments.begin());
        return Arguments;
    }
    return {};
}

// Each pad's number and place (mm) in a footprint's text, and pin 1's kind.
struct TWrittenPads {
    TKicadPads Pads;
    std::string PinOne; // "rect" or "circle" (KiCad), "square" or "" (gEDA)
};

TWrittenPads WrittenPads(const std::string& Text, bool Kicad)
{
    const std::regex Pad =
        Kicad ? std::regex(R"re(\(pad "([^"]+)" thru_hole (\w+) \(at (\S+) ([^ )]+))re")
              : std::regex(R"re(Pin\[(\S+)mm (\S+)mm \S+ \S+ \S+ \S+ "[^"]*" "([^"]+)" "([^"]*)"\])re");
    TWrittenPads Written;
    for (auto Match = std::sregex_iterator(Text.begin(), Text.end(), Pad); Match != std::sregex_iterator();
         ++Match) {
        const std::smatch& Found = *Match;
        const std::string Number = Found[Kicad ? 1 : 3], Kind = Found[Kicad ? 2 : 4];
        Written.Pads[Number] = {std::stod(Found[Kicad ? 3 : 1]), std::stod(Found[Kicad ? 4 : 2])};
        if (Number == "1") Written.PinOne = Kind;
    }
    return Written;
}

TEST_F(TBatchFootprint, TheReadmesCommandsMakeKicadsLibraryParts)
{
    for (const TKicadLibraryPart& Part : KicadLibraryParts()) {
        SCOPED_TRACE(Part.Name);
        std::vector<std::string> Arguments = ReadmeCommand(Part.Name);
        ASSERT_FALSE(Arguments.empty()) << "no command in the README";
        for (const bool Kicad : {true, false}) {
            const std::string Footprint = Path(Part.Name + (Kicad ? ".kicad_mod" : ".fp"));
            for (std::string& Argument : Arguments)
                if (Argument.starts_with("Pads.pretty/") || Argument.starts_with(Folder))
                    Argument = Footprint;
            const TBatchResult Result = RunBatchCommand(Arguments);
            ASSERT_EQ(Result.Status, 0);
            EXPECT_EQ(Result.Errors, "");
            const TWrittenPads Written = WrittenPads(ReadFile(Footprint), Kicad);
            EXPECT_EQ(Written.PinOne, Kicad ? "rect" : "square");
            ASSERT_EQ(Written.Pads.size(), Part.Pads.size());
            for (const auto& [Number, Place] : Part.Pads) {
                ASSERT_TRUE(Written.Pads.contains(Number)) << Number;
                EXPECT_NEAR(Written.Pads.at(Number).first, Place.first, 1e-9) << Number;
                EXPECT_NEAR(Written.Pads.at(Number).second, Place.second, 1e-9) << Number;
            }
        }
    }
}

} // namespace
