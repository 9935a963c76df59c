#include "BatchProcess.h"
#include "Footprint.h"
#include "ListingTextLines.h"
#include "WindowsFolderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace {

const std::string DefaultListingBytes = "PCB FILE 4\r\nFP\r\n0 0 62 62 1 42 1 13\r\n0\r\nENDPCB\r\n";

// A 3 x 2 array, as the command writes it on Linux.
const std::vector<std::string> SmallArray = {"--columns", "3", "--rows", "2", "--angle", "30"};

using BatchWindowsTest = TWindowsFolderTest;

TEST_F(BatchWindowsTest, StandardOutputTakesTheListingsBytesWithoutTextMode)
{
    const TBatchResult Result = RunBatchCommand({});
    EXPECT_EQ(Result.Status, 0);
    EXPECT_EQ(Result.Output, DefaultListingBytes);
    EXPECT_EQ(Result.Errors, "");
}

TEST_F(BatchWindowsTest, ListingFromStandardInputIsSavedByteForByte)
{
    const TBatchResult Listing = RunBatchCommand(SmallArray);
    ASSERT_EQ(Listing.Status, 0);
    const TBatchResult Saved =
        RunBatchCommandWithInput({"--from", "-", "--output", Path("copy.pcb")}, Listing.Output);
    EXPECT_EQ(Saved.Status, 0) << Saved.Errors;
    EXPECT_EQ(ReadWide(Wide("copy.pcb")), Listing.Output);
}

TEST_F(BatchWindowsTest, FileNamesBeyondAsciiAreSavedAsTyped)
{
    const std::string Name = "\xc3\x96lfilter \xce\xa9 \xe6\x9d\xb1.pcb"; // Ölfilter Ω 東.pcb
    const TBatchResult Result = RunBatchCommand({"--output", Path(Name)});
    EXPECT_EQ(Result.Status, 0) << Result.Errors;
    EXPECT_EQ(Entries(), Names{Name});
    EXPECT_EQ(ReadWide(WideFolder + L"\\\u00d6lfilter \u03a9 \u6771.pcb"), DefaultListingBytes);
}

TEST_F(BatchWindowsTest, FootprintIsNamedAfterTheFileBehindEitherSeparator)
{
    ASSERT_TRUE(::CreateDirectoryW(Wide("lib").c_str(), nullptr));
    const TBatchResult Listing = RunBatchCommand(SmallArray);
    ASSERT_EQ(Listing.Status, 0);
    const std::vector<std::string_view> Lines = ListingTextLines(Listing.Output);
    const std::string Expected = TFootprint(TFootprintFormat::Geda, "array", Lines, {}).Text();
    for (const std::string Separator : {"\\", "/"}) {
        SCOPED_TRACE(Separator);
        std::vector<std::string> Arguments = SmallArray;
        Arguments.insert(Arguments.end(),
                         {"--force", "--footprint", Folder + Separator + "lib" + Separator + "array.fp"});
        const TBatchResult Result = RunBatchCommand(Arguments);
        EXPECT_EQ(Result.Status, 0) << Result.Errors;
        EXPECT_EQ(ReadWide(Wide("lib\\array.fp")), Expected);
    }
}

TEST_F(BatchWindowsTest, FilesThatCannotBeSavedAreReportedInTheWindowsWords)
{
    struct TCase {
        std::string Name;
        std::string Message;
    };
    const TCase Cases[] = {
        {Path("missing\\a.pcb"), "Invalid filename."},
        {Path("a?b.pcb"), "I/O error 123."},
        {Folder, "File exists."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TBatchResult Result = RunBatchCommand({"--output", Case.Name});
        EXPECT_EQ(Result.Status, 1);
        EXPECT_EQ(Result.Errors, "padarray-batch: " + Case.Name + ": " + Case.Message + "\n");
        EXPECT_EQ(Result.Output, "");
    }
    EXPECT_EQ(Entries(), Names{});
}

} // namespace
