#pragma once

// Small helpers shared by the generation tests.

#include "ArithmeticErrors.h"
#include "ArrayParameters.h"
#include "ListingText.h"
#include "PadListing.h"
#include "PadPlacement.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// An array for a test, in the record's order, each value the one that the
// fields' default texts give unless the test names it:
// Array({.Angle = 30, .Columns = 3}).
struct TTestArray {
    double Angle = 0;
    double XOffset = 0;
    double YOffset = 0;
    std::int32_t Columns = 1;
    std::int32_t Rows = 1;
    double PinSpacing = 100;
    double RowSpacing = 100;
    std::int32_t PadSize = 62;
    std::int32_t HoleSize = 42;
};

inline TArrayParameters Array(const TTestArray& A)
{
    return {.Angle = A.Angle,
            .XOffset = A.XOffset,
            .YOffset = A.YOffset,
            .Columns = A.Columns,
            .Rows = A.Rows,
            .PinSpacing = A.PinSpacing,
            .RowSpacing = A.RowSpacing,
            .PadSize = A.PadSize,
            .HoleSize = A.HoleSize};
}

// A listing as GeneratePadListing leaves it: its text, its lines, and the
// message of the "Invalid floating point operation" that stopped it ("" when
// none did).
struct TOutcome {
    std::string Text;
    std::vector<std::string> Lines;
    std::string Error;
};

inline TOutcome Whole(const TArrayParameters& Parameters)
{
    TOutcome Outcome;
    TPadListing Listing;
    try {
        GeneratePadListing(Parameters, Listing);
    } catch (const EInvalidOp& Error) {
        Outcome.Error = Error.what();
    }
    Outcome.Text = Listing.Text();
    Outcome.Lines = Lines(Listing);
    return Outcome;
}

// Arrays whose listings the tests cut into pieces: every shape of listing,
// and listings stopped part-way by "Invalid floating point operation".
struct TArrayCase {
    const char* Name;
    TArrayParameters Parameters;
    bool Fails; // stopped part-way
};

inline void PrintTo(const TArrayCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

inline const TArrayCase ArraysInPieces[] = {
    {"one pad", Array({}), false},
    // More than a group of 65536 lines, coordinates of every length.
    {"300 by 200 at 30 degrees", Array({.Angle = 30, .XOffset = 0.25, .Columns = 300, .Rows = 200}), false},
    {"a long row, fractional", Array({.XOffset = 0.1, .YOffset = 12.7, .Columns = 5000, .PinSpacing = 78.74}),
     false},
    {"no rows", Array({.Columns = 5, .Rows = 0}), false},
    {"no columns", Array({.Columns = 0, .Rows = 2}), false},
    {"negative columns", Array({.Columns = -3, .Rows = 5}), false},
    {"column offset beyond 64 bits at the second pad", Array({.Columns = 2, .PinSpacing = 1e20}), true},
    {"row offset beyond 64 bits with no columns", Array({.Columns = 0, .Rows = 2, .RowSpacing = 1e300}),
     true},
    {"row offset beyond 64 bits at the third row", Array({.Rows = 3, .RowSpacing = 5e18}), true},
    // Rows up to 92 fit (9.2E18 < 2^63), row 93 does not: after many pieces.
    {"row offset beyond 64 bits after 93 rows", Array({.Columns = 40, .Rows = 200, .RowSpacing = 1e17}),
     true},
    {"not a number", Array({.Columns = 2, .PinSpacing = __builtin_nan("")}), true},
};
