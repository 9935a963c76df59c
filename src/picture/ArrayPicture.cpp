#include "ArrayPicture.h"

#include "PadListingFormat.h"
#include "PictureColours.h"
#include "PictureLayout.h"
#include "RowDirection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

// A number of the layout (label places, line widths): at most two decimals,
// which is far below what the eye sees at any scale, in the shortest text
// that reads back as the same double.
std::string Number(double Value)
{
    if (std::fabs(Value) < 1e13) Value = std::nearbyint(Value * 100) / 100;
    if (Value == 0) Value = 0; // no "-0"
    char Text[32];
    return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

// A pad coordinate as the picture writes it: the listing's own text, or the
// nearest double where that text lies beyond the range of a double (which
// SVG readers would take for infinity).
void AppendCoordinate(std::string& Line, std::string_view Text)
{
    bool Exact = false;
    const double Value = ReadCoordinate(Text, &Exact);
    if (Exact) {
        Line.append(Text);
        return;
    }
    char Nearest[32];
    Line.append(Nearest, std::to_chars(Nearest, Nearest + sizeof Nearest, Value).ptr);
}

std::string CoordinateAttribute(const char* Name, std::string_view Text)
{
    std::string Attribute = std::string(" ") + Name + "=\"";
    AppendCoordinate(Attribute, Text);
    return Attribute + "\"";
}

std::string Attribute(const char* Name, std::string_view Value)
{
    return std::string(" ") + Name + "=\"" + std::string(Value) + "\"";
}

std::string NumberAttribute(const char* Name, double Value)
{
    return Attribute(Name, Number(Value));
}

// A number's baseline below the middle of its digits, as a fraction of the
// text's height (digits about seven tenths of it high).
constexpr double NumberBaselineDrop = 0.35;

// The pads of a generated listing: the header, three lines a pad, and the
// trailer unless an error cut the listing short.
std::size_t PadCount(const TPadListing& Listing)
{
    return Listing.Count() == 0 ? 0 : (Listing.Count() - 1) / 3;
}

struct TCentreText {
    std::string_view X;
    std::string_view Y;
};

// The first two fields of the pad's line: its centre as the listing writes it.
TCentreText CentreText(const TPadListing& Listing, std::size_t Pad)
{
    const std::string_view Line = Listing[2 + 3 * Pad];
    const std::size_t XEnd = Line.find(' ');
    const std::size_t YEnd = Line.find(' ', XEnd + 1);
    return {Line.substr(0, XEnd), Line.substr(XEnd + 1, YEnd - XEnd - 1)};
}

// The array as made: its rows and sizes as the parameters say, its pads
// where the listing puts them, numbered as its footprint where a numbering
// is given.
TPictureSubject GeneratedSubject(const TArrayParameters& Parameters, const TPadListing& Listing,
                                 const TPadNumbering* Numbering)
{
    const TPadSizes Sizes{Parameters.PadSize, Parameters.PadSize, Parameters.HoleSize};
    TPictureSubject Subject;
    Subject.Pads = PadCount(Listing);
    Subject.Pad = [&Listing, Sizes](std::size_t Pad) {
        const TCentreText Centre = CentreText(Listing, Pad);
        return TPicturePad{ReadCoordinate(Centre.X), ReadCoordinate(Centre.Y), Sizes};
    };
    Subject.Rows = TPictureRows{Parameters.Columns, Parameters.Rows};
    Subject.RowAngleFromX = RowAngleFromX(Parameters.Angle);
    Subject.Sizes = Sizes;
    // An error ends the listing before its trailer.
    Subject.CutShort = Listing.Count() == 0 || Listing[Listing.Count() - 1] != PadListingTrailer;
    if (Numbering != nullptr && Numbering->Count() == Subject.Pads && Subject.Pads > 0) {
        Subject.Marked = Numbering->PinOne();
        Subject.Number = [Numbering](std::size_t Pad) { return Numbering->Text(Pad); };
    }
    return Subject;
}

} // namespace

TTextLines DrawArrayPicture(const TArrayParameters& Parameters, const TPadListing& Listing,
                            const TPadNumbering* Numbering)
{
    const TPictureSubject Subject = GeneratedSubject(Parameters, Listing, Numbering);
    const TPictureLayout Layout = LayOutPicture(Subject);
    const std::size_t Pads = Layout.Pads;
    const double Stroke = Layout.Stroke;
    const double PadRadius = std::max(Parameters.PadSize, 0) / 2.0;
    const double HoleRadius = std::max(Parameters.HoleSize, 0) / 2.0;

    TTextLines Picture;
    Picture.Reserve(Pads + 64, Pads * 48 + 8192);
    const auto Add = [&Picture](const std::string& Line) { Picture.Add(Line); };

    Add(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    Add(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1")" +
        Attribute("width", Number(Layout.ViewWidth * MillimetresPerThousandth) + "mm") +
        Attribute("height", Number(Layout.ViewHeight * MillimetresPerThousandth) + "mm") +
        Attribute("viewBox", Number(Layout.ViewX) + " " + Number(Layout.ViewY) + " " +
                                 Number(Layout.ViewWidth) + " " + Number(Layout.ViewHeight)) +
        ">");
    Add("<title>Pad array: " + Layout.Caption + "</title>");
    Add("<desc>Board coordinates in thousandths of an inch, Y up, at true size. Every pad of the listing "
        "in its order, the first one marked; arrows along the first row and the first column.</desc>");

    Add("<defs>");
    Add(R"(<marker id="arrowhead" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="5" markerHeight="5")"
        R"( orient="auto"><path d="M 0 0 L 10 5 L 0 10 z")" +
        Attribute("fill", ArrowColour) + "/></marker>");
    const std::string Hole =
        "<circle" + NumberAttribute("r", HoleRadius) + Attribute("fill", HoleColour) +
        Attribute("stroke", HoleEdgeColour) +
        NumberAttribute("stroke-width", std::max(std::max(PadRadius, HoleRadius), 1.0) / 20) + "/>";
    Add(R"(<g id="pad"><circle)" + NumberAttribute("r", PadRadius) + Attribute("fill", CopperColour) + "/>" +
        Hole + "</g>");
    Add(R"(<g id="first-pad"><circle)" + NumberAttribute("r", PadRadius) + Attribute("fill", FirstPadColour) +
        "/>" + Hole + "</g>");
    Add("</defs>");
    Add("<rect" + NumberAttribute("x", Layout.ViewX) + NumberAttribute("y", Layout.ViewY) +
        NumberAttribute("width", Layout.ViewWidth) + NumberAttribute("height", Layout.ViewHeight) +
        Attribute("fill", BackgroundColour) + "/>");

    // The board, Y up: everything in it at the listing's coordinates.
    Add(R"svg(<g id="board" transform="scale(1,-1)">)svg");
    if (Pads > 0) {
        Add(R"(<rect id="bounding-box")" + NumberAttribute("x", Layout.Box.MinX) +
            NumberAttribute("y", -Layout.Box.MaxY) + NumberAttribute("width", Layout.BoxWidth) +
            NumberAttribute("height", Layout.BoxHeight) + R"( fill="none")" + Attribute("stroke", BoxColour) +
            NumberAttribute("stroke-width", Stroke / 2) +
            Attribute("stroke-dasharray", Number(Stroke * 2) + " " + Number(Stroke)) + "/>");
    }
    Add(R"(<g id="pads">)");
    std::string Line;
    for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
        const TCentreText Centre = CentreText(Listing, Pad);
        Line.assign(R"(<use xlink:href="#pad" x=")");
        AppendCoordinate(Line, Centre.X);
        Line.append(R"(" y=")");
        AppendCoordinate(Line, Centre.Y);
        Line.append(R"("/>)");
        Picture.Add(Line);
    }
    Add("</g>");
    if (Pads > 0) {
        const TCentreText First = CentreText(Listing, 0);
        const TCentreText Marked = CentreText(Listing, Layout.Marked);
        Add(R"(<use id="first-pad-mark" xlink:href="#first-pad")" + CoordinateAttribute("x", Marked.X) +
            CoordinateAttribute("y", Marked.Y) + "/>");
        for (const TArrow& Arrow : Layout.Arrows) {
            const TCentreText To = CentreText(Listing, Arrow.To);
            Add(std::string("<line") + Attribute("id", Arrow.Id) + CoordinateAttribute("x1", First.X) +
                CoordinateAttribute("y1", First.Y) + CoordinateAttribute("x2", To.X) +
                CoordinateAttribute("y2", To.Y) + Attribute("stroke", ArrowColour) +
                NumberAttribute("stroke-width", Stroke) +
                R"svg( stroke-opacity="0.85" marker-end="url(#arrowhead)"/>)svg");
        }
    }
    Add("</g>");

    // The labels and scale bars, on the page (Y down).
    Add("<g" + Attribute("fill", TextColour) + R"( font-family="sans-serif")" +
        NumberAttribute("font-size", Layout.Font) + ">");
    for (const TLabel& Label : Layout.Labels) {
        Add(std::string("<text") + Attribute("id", Label.Id) + NumberAttribute("x", Label.X) +
            NumberAttribute("y", Label.Y) + Attribute("text-anchor", Label.Anchor) + ">" + Label.Text +
            "</text>");
    }
    for (const TScaleBar& Bar : Layout.Bars) {
        Add(std::string("<path") + Attribute("id", Bar.Id) +
            Attribute("d", "M " + Number(Bar.Left) + " " + Number(Bar.Y - Bar.Tick) + " V " + Number(Bar.Y) +
                               " H " + Number(Bar.Left + Bar.Length) + " V " + Number(Bar.Y - Bar.Tick)) +
            R"( fill="none")" + Attribute("stroke", TextColour) + NumberAttribute("stroke-width", Stroke) +
            "/>");
        // The bar's label starts where its place says, as text does.
        Add(std::string("<text") + Attribute("id", Bar.Label.Id) + NumberAttribute("x", Bar.Label.X) +
            NumberAttribute("y", Bar.Label.Y) + ">" + Bar.Label.Text + "</text>");
    }
    Add("</g>");
    if (Subject.Number) {
        // Each pad's number on it, its digits' middle on the pad's centre,
        // on the page (Y down).
        Add("<g" + Attribute("id", "pad-numbers") + Attribute("fill", TextColour) +
            R"( font-family="sans-serif">)");
        for (std::size_t Pad = 0; Pad < Pads; ++Pad) {
            const std::string Text = Subject.Number(Pad);
            const TPicturePad Centre = Subject.Pad(Pad);
            const double Height = PadNumberHeight(Centre.Sizes, Text.size());
            Line.assign("<text x=\"");
            AppendCoordinate(Line, CentreText(Listing, Pad).X);
            Line.append("\"" + NumberAttribute("y", -Centre.Y + NumberBaselineDrop * Height) +
                        Attribute("text-anchor", "middle") + NumberAttribute("font-size", Height) + ">" +
                        Text + "</text>");
            Picture.Add(Line);
        }
        Add("</g>");
    }
    Add("</svg>");
    return Picture;
}
