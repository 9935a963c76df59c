#pragma once

#include "ArrayParameters.h"
#include "PadListing.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Where each thing of an array's picture goes, on the page (X to the right,
// Y down: the board's Y negated), in thousandths of an inch. The pads
// themselves are where the listing puts them.

// The pads of a generated listing: the header, three lines a pad, and the
// trailer unless an error cut the listing short.
std::size_t PadCount(const TPadListing& Listing);

struct TCentreText {
    std::string_view X;
    std::string_view Y;
};

// The first two fields of the pad's line: its centre as the listing writes it.
TCentreText CentreText(const TPadListing& Listing, std::size_t Pad);

// A listing coordinate as a double. The listing writes 15 significant
// digits, which can round the largest doubles beyond the range of a double
// and the smallest below it; Exact tells whether the text is the double.
double ReadCoordinate(std::string_view Text, bool* Exact = nullptr);

struct TExtent {
    double MinX = std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();

    bool Empty() const { return MinX > MaxX; }
    void Include(double Left, double Top, double Right, double Bottom);
};

// A line of text; Y is its baseline. The text is ASCII XML: character
// references stand for anything else.
struct TLabel {
    const char* Id;
    double X;
    double Y;
    const char* Anchor; // "start", "middle" or "end"
    std::string Text;
};

// An arrow from the first pad to the pad To.
struct TArrow {
    const char* Id;
    std::size_t To;
};

// A scale bar of Length thousandths from (Left, Y) to the right, with end
// ticks Tick high, and its label.
struct TScaleBar {
    const char* Id;
    double Left;
    double Y;
    double Length;
    double Tick;
    TLabel Label;
};

struct TPictureLayout {
    std::size_t Pads = 0;
    double PadRadius = 0;
    double HoleRadius = 0;
    double Reach = 0; // the larger of the two radii
    // The pads' bounding box (empty without pads) and its size.
    TExtent Box;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double Font = 0; // the text height
    double Stroke = 0;
    std::vector<TArrow> Arrows;
    std::vector<TLabel> Labels;
    std::vector<TScaleBar> Bars;
    // The counts and sizes, on one line.
    std::string Caption;
    // The page around everything, with a margin.
    double ViewX = 0;
    double ViewY = 0;
    double ViewWidth = 0;
    double ViewHeight = 0;
};

// The picture of a listing that GeneratePadListing made from Parameters.
TPictureLayout LayOutPicture(const TArrayParameters& Parameters, const TPadListing& Listing);
