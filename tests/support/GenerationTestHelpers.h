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

// An array given as (XOffset, YOffset, Angle, Columns, Rows, PinSpacing,
// RowSpacing), with pad size 62 and hole size 42.
inline TArrayParameters Array(double XOffset, double YOffset, double Angle, std::int32_t Columns,
                              std::int32_t Rows, double PinSpacing, double RowSpacing)
{
    return {Angle, XOffset, YOffset, Columns, Rows, PinSpacing, RowSpacing, 62, 42};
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
    {"one pad", Array(0, 0, 0, 1, 1, 100, 100), false},
    // More than a group of 65536 lines, coordinates of every length.
    {"300 by 200 at 30 degrees", Array(0.25, 0, 30, 300, 200, 100, 100), false},
    {"a long row, fractional", Array(0.1, 12.7, 0, 5000, 1, 78.74, 100), false},
    {"no rows", Array(0, 0, 0, 5, 0, 100, 100), false},
    {"no columns", Array(0, 0, 0, 0, 2, 100, 100), false},
    {"negative columns", Array(0, 0, 0, -3, 5, 100, 100), false},
    {"column offset beyond 64 bits at the second pad", Array(0, 0, 0, 2, 1, 1e20, 100), true},
    {"row offset beyond 64 bits with no columns", Array(0, 0, 0, 0, 2, 100, 1e300), true},
    {"row offset beyond 64 bits at the third row", Array(0, 0, 0, 1, 3, 100, 5e18), true},
    // Rows up to 92 fit (9.2E18 < 2^63), row 93 does not: after many pieces.
    {"row offset beyond 64 bits after 93 rows", Array(0, 0, 0, 40, 200, 100, 1e17), true},
    {"not a number", Array(0, 0, 0, 2, 1, __builtin_nan(""), 100), true},
};
