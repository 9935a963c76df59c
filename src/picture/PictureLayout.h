#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where each thing of an array's picture goes, on the page (X to the right,
// Y down: the board's Y negated), in thousandths of an inch. The pads
// themselves are where the listing puts them. The command's SVG picture and
// the window's picture are both drawn from it.

// A thousandth of an inch in millimetres.
inline constexpr double MillimetresPerThousandth = 0.0254;

// A pad's sizes as the listing gives them (fields 3, 4 and 6).
struct TPadSizes {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Hole = 0;
    bool operator==(const TPadSizes&) const = default;
};

// A pad as the picture shows it: its centre on the board (thousandths, Y
// up) and its sizes.
struct TPicturePad {
    double X = 0;
    double Y = 0;
    TPadSizes Sizes;
};

// Rows of Columns pads each, in the listing's order.
struct TPictureRows {
    std::int64_t Columns = 0;
    std::int64_t Rows = 0;
};

// What a picture shows: the pads and what is known of them.
struct TPictureSubject {
    std::size_t Pads = 0;
    // Pad Index (from 0), in the listing's order.
    std::function<TPicturePad(std::size_t)> Pad;
    // The rows as the array was made or as they were found from the pads;
    // none where the pads make no whole rows.
    std::optional<TPictureRows> Rows;
    // Which way the first row runs, in degrees from +X counted towards +Y;
    // none where that is not known.
    std::optional<double> RowAngleFromX;
    // The sizes of every pad, where all are alike.
    std::optional<TPadSizes> Sizes;
    // The listing ends before its trailer.
    bool CutShort = false;
    // The pad marked and labelled as pad 1.
    std::size_t Marked = 0;
    // The number pad Index carries, where the pads are numbered.
    std::function<std::string(std::size_t)> Number;
};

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
    // The largest radius of a pad's copper or hole.
    double Reach = 0;
    // The pads' bounding box (empty without pads) and its size.
    TExtent Box;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double Font = 0; // the text height
    double Stroke = 0;
    std::size_t Marked = 0;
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

// The picture at true size: text 2.54 mm high at least, and a fiftieth of
// the array's larger side where that is more.
TPictureLayout LayOutPicture(const TPictureSubject& Subject);

// The picture to be shown in an area Width × Height (in any unit, such as
// pixels), its view scaled to fit, with text FontHeight high there; the text
// is smaller where that much of it cannot fit. Texts are short, for the
// pads to get the room: the box's size is not written out (the box and the
// scale bars show it), and the arrows' labels leave the counts to the
// caption.
TPictureLayout LayOutPictureToFit(const TPictureSubject& Subject, double Width, double Height,
                                  double FontHeight);

// How far a layout's page is scaled to fit into Width × Height.
double ScaleToFit(const TPictureLayout& Layout, double Width, double Height);

// The height of the number Characters long written inside a pad of Sizes:
// as high as fits in the pad's copper.
double PadNumberHeight(TPadSizes Sizes, std::size_t Characters);

// A character's average width as a fraction of the text height, as the
// layout counts it.
inline constexpr double CharacterWidth = 0.6;
