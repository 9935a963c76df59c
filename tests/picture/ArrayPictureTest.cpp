#include "ArrayPicture.h"

#include "ArrayParameters.h"
#include "FootprintPads.h"
#include "ListingReader.h"
#include "PadNumbering.h"
#include "PadPlacement.h"
#include "ParameterFields.h"
#include "PictureCheck.h"
#include "SvgDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// "×" and "°" as the picture shows them.
const std::string Times = "\xC3\x97";
const std::string Degrees = "\xC2\xB0";

using TTextSetting = std::pair<std::string TArrayParameterTexts::*, const char*>;

// The window's default texts with some changed.
TArrayParameterTexts Texts(const std::vector<TTextSetting>& Settings)
{
    TArrayParameterTexts Result = DefaultParameterTexts();
    for (const auto& [Field, Text] : Settings) Result.*Field = Text;
    return Result;
}

struct TPadText {
    std::string X;
    std::string Y;
};

// A listing made as the command makes it, cut short or not, its picture, and
// the picture read back.
class TDrawn {
public:
    explicit TDrawn(const TArrayParameterTexts& Texts) : Parameters(ReadArrayParameters(Texts))
    {
        try {
            GeneratePadListing(Parameters, Listing);
        } catch (const std::exception&) {
            CutShort = true;
        }
        Svg = std::string(DrawArrayPicture(Parameters, Listing).Text());
        Document = std::make_unique<TSvgDocument>(Svg);
    }

    // The centre texts of every pad line of the listing.
    std::vector<TPadText> PadTexts() const
    {
        std::vector<TPadText> Pads;
        for (std::size_t Index = 2; Index + 1 < Listing.Count() && Listing[Index - 1] == "FP"; Index += 3) {
            std::istringstream Fields{std::string(Listing[Index])};
            TPadText Pad;
            Fields >> Pad.X >> Pad.Y;
            Pads.push_back(Pad);
        }
        return Pads;
    }

    const TSvgDocument& Picture() const { return *Document; }

    TArrayParameters Parameters;
    TPadListing Listing;
    bool CutShort = false;
    std::string Svg;

private:
    std::unique_ptr<TSvgDocument> Document;
};

std::vector<TSvgDocument::TElement> PadUses(const TSvgDocument& Picture)
{
    return Picture.Select("//svg:g[@id='pads']/svg:use");
}

// The picture's text for a listing coordinate: the same, unless the 15
// digits of the listing round beyond the range of a double, where the
// picture has the largest double.
std::string PictureCoordinate(const std::string& Text)
{
    if (std::isfinite(std::strtod(Text.c_str(), nullptr))) return Text;
    return Text.starts_with('-') ? "-1.7976931348623157e+308" : "1.7976931348623157e+308";
}

double Number(const std::string& Text)
{
    char* End = nullptr;
    const double Value = std::strtod(Text.c_str(), &End);
    EXPECT_TRUE(End != Text.c_str() && *End == '\0') << "not a number: " << Text;
    return Value;
}

struct TArrayCase {
    const char* Name;
    std::vector<TTextSetting> Settings;
};

// Arrays of every kind: plain, turned, fractional, empty, cut short, and
// with coordinates at the ends of the range of a double.
const std::vector<TArrayCase> ArrayCases = {
    {"defaults", {}},
    {"two rows of eight at 45 degrees",
     {{&TArrayParameterTexts::Columns, "8"},
      {&TArrayParameterTexts::Rows, "2"},
      {&TArrayParameterTexts::Angle, "45"},
      {&TArrayParameterTexts::RowSpacing, "300"}}},
    {"fractional offsets at 30 degrees",
     {{&TArrayParameterTexts::XOffset, "0.5"},
      {&TArrayParameterTexts::YOffset, "-250"},
      {&TArrayParameterTexts::Angle, "30"},
      {&TArrayParameterTexts::Columns, "2"},
      {&TArrayParameterTexts::Rows, "2"},
      {&TArrayParameterTexts::PinSpacing, "50"},
      {&TArrayParameterTexts::RowSpacing, "75"}}},
    {"offsets with 15 significant digits",
     {{&TArrayParameterTexts::XOffset, "0.1"},
      {&TArrayParameterTexts::YOffset, "-12345.6789012345"},
      {&TArrayParameterTexts::Columns, "3"}}},
    {"no rows", {{&TArrayParameterTexts::Rows, "0"}, {&TArrayParameterTexts::Columns, "5"}}},
    {"negative columns", {{&TArrayParameterTexts::Columns, "-3"}}},
    {"cut short after the first pad",
     {{&TArrayParameterTexts::PinSpacing, "1E20"}, {&TArrayParameterTexts::Columns, "2"}}},
    {"cut short before any pad",
     {{&TArrayParameterTexts::Columns, "0"},
      {&TArrayParameterTexts::Rows, "2"},
      {&TArrayParameterTexts::RowSpacing, "1E300"}}},
    {"negative pad size", {{&TArrayParameterTexts::PadSize, "-5"}, {&TArrayParameterTexts::Columns, "2"}}},
    {"pads and holes of size zero",
     {{&TArrayParameterTexts::PadSize, "0"}, {&TArrayParameterTexts::HoleSize, "0"}}},
    {"every pad at one point",
     {{&TArrayParameterTexts::Angle, "1E21"}, {&TArrayParameterTexts::Columns, "3"}}},
    {"huge offsets",
     {{&TArrayParameterTexts::XOffset, "1e300"},
      {&TArrayParameterTexts::YOffset, "-1e300"},
      {&TArrayParameterTexts::Columns, "3"}}},
    {"offset at the largest double, written beyond it",
     {{&TArrayParameterTexts::XOffset, "1.7976931348623157e308"},
      {&TArrayParameterTexts::YOffset, "-1.7976931348623157e308"}}},
    {"offset at the smallest subnormal", {{&TArrayParameterTexts::XOffset, "4.9406564584124654e-324"}}},
    {"spacing beyond the 32-bit range",
     {{&TArrayParameterTexts::PinSpacing, "1e15"}, {&TArrayParameterTexts::Columns, "3"}}},
    {"a long thin row",
     {{&TArrayParameterTexts::Columns, "2000"}, {&TArrayParameterTexts::PinSpacing, "50"}}},
};

TEST(ArrayPicture, IsValidSvgWithFiniteNumbersAndDrawsEveryPadOfTheListingInItsOrder)
{
    for (const TArrayCase& Case : ArrayCases) {
        SCOPED_TRACE(Case.Name);
        const TDrawn Array(Texts(Case.Settings));
        EXPECT_EQ(PictureFaults(Array.Picture()), "");

        const std::vector<TPadText> Pads = Array.PadTexts();
        const std::vector<TSvgDocument::TElement> Uses = PadUses(Array.Picture());
        ASSERT_EQ(Uses.size(), Pads.size());
        for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
            EXPECT_EQ(Uses[Index].Attribute("xlink:href"), "#pad") << Index;
            EXPECT_EQ(Uses[Index].Attribute("x"), PictureCoordinate(Pads[Index].X)) << Index;
            EXPECT_EQ(Uses[Index].Attribute("y"), PictureCoordinate(Pads[Index].Y)) << Index;
        }
    }
}

TEST(ArrayPicture, DrawsTheBoardWithYUp)
{
    // The pads, the box and the arrows are in the listing's coordinates
    // inside one group that turns Y up.
    const TDrawn Array(Texts({{&TArrayParameterTexts::Columns, "3"}, {&TArrayParameterTexts::Rows, "2"}}));
    const TSvgDocument& Picture = Array.Picture();
    EXPECT_EQ(Picture.ById("board").Attribute("transform"), "scale(1,-1)");
    for (const char* Id : {"pads", "bounding-box", "first-pad-mark", "row-direction", "column-direction"})
        EXPECT_EQ(Picture.Select("//svg:g[@id='board']//*[@id='" + std::string(Id) + "']").size(), 1u) << Id;

    // At angle 0 the row runs along +Y, up the page, so its label stands
    // above its last pad (page Y is the board's Y negated); the rows follow
    // along +X, so the column's label stands right of its last pad.
    EXPECT_LT(Number(Picture.ById("row-label").Attribute("y")), -200);
    EXPECT_GT(Number(Picture.ById("column-label").Attribute("x")), 100);

    // At 90 degrees the row runs along +X and the rows follow towards -Y:
    // down the page.
    const TDrawn Turned(Texts({{&TArrayParameterTexts::Angle, "90"},
                               {&TArrayParameterTexts::Columns, "3"},
                               {&TArrayParameterTexts::Rows, "2"}}));
    EXPECT_GT(Number(Turned.Picture().ById("row-label").Attribute("x")), 200);
    EXPECT_GT(Number(Turned.Picture().ById("column-label").Attribute("y")), 100);
}

struct TSizeCase {
    const char* PadSize;
    const char* HoleSize;
    const char* PadRadius;
    const char* HoleRadius;
};

TEST(ArrayPicture, PadsAreCirclesOfThePadSizeWithTheirHoles)
{
    const TSizeCase Cases[] = {
        {"62", "42", "31", "21"}, {"63", "43", "31.5", "21.5"}, {"62.9", "$2A", "31", "21"},
        {"40", "60", "20", "30"}, {"-5", "42", "0", "21"},      {"0", "-1", "0", "0"},
    };
    for (const TSizeCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.PadSize) + " / " + Case.HoleSize);
        const TDrawn Array(Texts({{&TArrayParameterTexts::PadSize, Case.PadSize},
                                  {&TArrayParameterTexts::HoleSize, Case.HoleSize}}));
        for (const char* Shape : {"pad", "first-pad"}) {
            const auto Circles =
                Array.Picture().Select("//svg:g[@id='" + std::string(Shape) + "']/svg:circle");
            ASSERT_EQ(Circles.size(), 2u) << Shape;
            EXPECT_EQ(Circles[0].Attribute("r"), Case.PadRadius) << Shape;
            EXPECT_EQ(Circles[1].Attribute("r"), Case.HoleRadius) << Shape;
            EXPECT_EQ(Circles[1].Attribute("fill"), "#ffffff") << Shape;
        }
    }
}

TEST(ArrayPicture, MarksAndLabelsTheFirstPad)
{
    const TDrawn Array(Texts({{&TArrayParameterTexts::XOffset, "100.5"},
                              {&TArrayParameterTexts::YOffset, "-250"},
                              {&TArrayParameterTexts::Columns, "2"}}));
    const TSvgDocument::TElement Mark = Array.Picture().ById("first-pad-mark");
    EXPECT_EQ(Mark.Attribute("xlink:href"), "#first-pad");
    EXPECT_EQ(Mark.Attribute("x"), "100.5");
    EXPECT_EQ(Mark.Attribute("y"), "-250");
    EXPECT_NE(Array.Picture().Select("//svg:g[@id='first-pad']/svg:circle")[0].Attribute("fill"),
              Array.Picture().Select("//svg:g[@id='pad']/svg:circle")[0].Attribute("fill"));
    EXPECT_EQ(Array.Picture().ById("first-pad-label").Text(), "pad 1");
}

TEST(ArrayPicture, NumberedAsTheFootprintMarksItsPinOneAndWritesEachPadsNumber)
{
    // A DIP-16 numbered around: pin 1 is the first pad of the second row.
    const TArrayParameters Parameters =
        ReadArrayParameters(Texts({{&TArrayParameterTexts::Columns, "8"},
                                   {&TArrayParameterTexts::Rows, "2"},
                                   {&TArrayParameterTexts::Angle, "45"},
                                   {&TArrayParameterTexts::RowSpacing, "300"}}));
    TPadListing Listing;
    GeneratePadListing(Parameters, Listing);
    std::vector<std::string_view> Lines;
    for (std::size_t Index = 0; Index < Listing.Count(); ++Index) Lines.push_back(Listing[Index]);
    const TPadNumbering Numbering(NanometrePads(ReadListingPads(Lines)), TNumberingOrder::Around, 1);
    ASSERT_EQ(Numbering.PinOne(), 8u);
    const TSvgDocument Picture(DrawArrayPicture(Parameters, Listing, &Numbering).Text());
    EXPECT_EQ(PictureFaults(Picture), "");

    const TSvgDocument::TElement Mark = Picture.ById("first-pad-mark");
    EXPECT_EQ(Mark.Attribute("x"), "212");
    EXPECT_EQ(Mark.Attribute("y"), "-212");
    EXPECT_EQ(Picture.ById("first-pad-label").Text(), "pad 1");
    // Each pad's number on it, in the listing's order, on the page (Y down).
    const std::vector<TSvgDocument::TElement> Numbers = Picture.Select("//svg:g[@id='pad-numbers']/svg:text");
    ASSERT_EQ(Numbers.size(), 16u);
    const std::vector<TSvgDocument::TElement> Pads = PadUses(Picture);
    for (std::size_t Pad = 0; Pad < 16; ++Pad) {
        SCOPED_TRACE(Pad);
        EXPECT_EQ(Numbers[Pad].Text(), Numbering.Text(Pad));
        EXPECT_EQ(Numbers[Pad].Attribute("x"), Pads[Pad].Attribute("x"));
        EXPECT_EQ(Numbers[Pad].Attribute("text-anchor"), "middle");
    }
    EXPECT_EQ(Numbers[0].Text(), "16");
    EXPECT_EQ(Numbers[8].Text(), "1");

    // Without a numbering, none.
    const TSvgDocument Plain(DrawArrayPicture(Parameters, Listing).Text());
    EXPECT_TRUE(Plain.Select("//svg:g[@id='pad-numbers']").empty());
    EXPECT_EQ(Plain.ById("first-pad-mark").Attribute("x"), "0");
}

struct TArrowCase {
    const char* Name;
    std::vector<TTextSetting> Settings;
    std::optional<std::size_t> RowEnd;    // the pad the row arrow points to
    std::optional<std::size_t> ColumnEnd; // the pad the column arrow points to
    std::optional<std::string> RowLabel;
    const char* ColumnLabel;
};

TEST(ArrayPicture, ArrowsRunFromTheFirstPadAlongTheFirstRowAndTheFirstColumn)
{
    const TArrowCase Cases[] = {
        {"8 x 2 at 45 degrees",
         {{&TArrayParameterTexts::Columns, "8"},
          {&TArrayParameterTexts::Rows, "2"},
          {&TArrayParameterTexts::Angle, "45"}},
         7,
         8,
         "row 1 (8 columns), 45" + Degrees + " from +X",
         "column 1 (2 rows)"},
        {"one column",
         {{&TArrayParameterTexts::Rows, "3"}},
         std::nullopt,
         2,
         std::nullopt,
         "column 1 (3 rows)"},
        {"one row",
         {{&TArrayParameterTexts::Columns, "5"}},
         4,
         std::nullopt,
         "row 1 (5 columns), 90" + Degrees + " from +X",
         nullptr},
        // The row's direction from +X, counted towards +Y, is 90 degrees
        // less the angle, within half a turn either way.
        {"10 x 3 at 30 degrees",
         {{&TArrayParameterTexts::Columns, "10"},
          {&TArrayParameterTexts::Rows, "3"},
          {&TArrayParameterTexts::Angle, "30"}},
         9,
         20,
         "row 1 (10 columns), 60" + Degrees + " from +X",
         "column 1 (3 rows)"},
        {"two at 120.25 degrees",
         {{&TArrayParameterTexts::Columns, "2"}, {&TArrayParameterTexts::Angle, "120.25"}},
         1,
         std::nullopt,
         "row 1 (2 columns), -30.25" + Degrees + " from +X",
         nullptr},
        {"two at -90 degrees",
         {{&TArrayParameterTexts::Columns, "2"}, {&TArrayParameterTexts::Angle, "-90"}},
         1,
         std::nullopt,
         "row 1 (2 columns), 180" + Degrees + " from +X",
         nullptr},
        {"two at a millionth of a degree off +X",
         {{&TArrayParameterTexts::Columns, "2"}, {&TArrayParameterTexts::Angle, "89.999999"}},
         1,
         std::nullopt,
         "row 1 (2 columns), 0.000001" + Degrees + " from +X",
         nullptr},
        // Beyond a billion degrees the direction is not given.
        {"two at a billion degrees",
         {{&TArrayParameterTexts::Columns, "2"}, {&TArrayParameterTexts::Angle, "1E9"}},
         1,
         std::nullopt,
         "row 1 (2 columns)",
         nullptr},
        {"one pad", {}, std::nullopt, std::nullopt, std::nullopt, nullptr},
        {"pads of a row at one point",
         {{&TArrayParameterTexts::Columns, "3"},
          {&TArrayParameterTexts::Rows, "2"},
          {&TArrayParameterTexts::PinSpacing, "0"}},
         std::nullopt,
         3,
         std::nullopt,
         "column 1 (2 rows)"},
        {"cut short in the first row",
         {{&TArrayParameterTexts::Columns, "2"},
          {&TArrayParameterTexts::Rows, "3"},
          {&TArrayParameterTexts::PinSpacing, "1E20"}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         nullptr},
    };
    for (const TArrowCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDrawn Array(Texts(Case.Settings));
        const TSvgDocument& Picture = Array.Picture();
        const std::vector<TPadText> Pads = Array.PadTexts();
        const auto Check = [&](const char* Id, const char* LabelId, std::optional<std::size_t> End,
                               const std::string& Label) {
            ASSERT_EQ(Picture.HasId(Id), End.has_value()) << Id;
            ASSERT_EQ(Picture.HasId(LabelId), End.has_value()) << LabelId;
            if (!End) return;
            const TSvgDocument::TElement Arrow = Picture.ById(Id);
            EXPECT_EQ(Arrow.Attribute("x1"), Pads[0].X);
            EXPECT_EQ(Arrow.Attribute("y1"), Pads[0].Y);
            EXPECT_EQ(Arrow.Attribute("x2"), Pads.at(*End).X);
            EXPECT_EQ(Arrow.Attribute("y2"), Pads.at(*End).Y);
            EXPECT_EQ(Arrow.Attribute("marker-end"), "url(#arrowhead)");
            EXPECT_EQ(Picture.ById(LabelId).Text(), Label);
        };
        Check("row-direction", "row-label", Case.RowEnd, Case.RowLabel.value_or(""));
        Check("column-direction", "column-label", Case.ColumnEnd,
              Case.ColumnLabel == nullptr ? "" : Case.ColumnLabel);
    }
}

struct TBoxCase {
    const char* Name;
    std::vector<TTextSetting> Settings;
    const char* X;
    const char* Y;
    const char* Width;
    const char* Height;
    std::string Size;
    std::string Millimetres;
};

TEST(ArrayPicture, BoundsThePadsWithABoxAndStatesItsSize)
{
    const TBoxCase Cases[] = {
        {"3 x 2",
         {{&TArrayParameterTexts::Columns, "3"}, {&TArrayParameterTexts::Rows, "2"}},
         "-31",
         "-31",
         "162",
         "262",
         "bounding box 162 " + Times + " 262 thousandths",
         "= 4.1148 " + Times + " 6.6548 mm"},
        {"one pad, holes wider than the pads, off the origin",
         {{&TArrayParameterTexts::XOffset, "100.5"},
          {&TArrayParameterTexts::YOffset, "-250"},
          {&TArrayParameterTexts::PadSize, "40"},
          {&TArrayParameterTexts::HoleSize, "60"}},
         "70.5",
         "-280",
         "60",
         "60",
         "bounding box 60 " + Times + " 60 thousandths",
         "= 1.524 " + Times + " 1.524 mm"},
        {"8 x 2 at 45 degrees",
         {{&TArrayParameterTexts::Columns, "8"},
          {&TArrayParameterTexts::Rows, "2"},
          {&TArrayParameterTexts::Angle, "45"},
          {&TArrayParameterTexts::RowSpacing, "300"}},
         "-31",
         "-243",
         "769",
         "769",
         "bounding box 769 " + Times + " 769 thousandths",
         "= 19.5326 " + Times + " 19.5326 mm"},
    };
    for (const TBoxCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDrawn Array(Texts(Case.Settings));
        const TSvgDocument::TElement Box = Array.Picture().ById("bounding-box");
        EXPECT_EQ(Box.Attribute("x"), Case.X);
        EXPECT_EQ(Box.Attribute("y"), Case.Y);
        EXPECT_EQ(Box.Attribute("width"), Case.Width);
        EXPECT_EQ(Box.Attribute("height"), Case.Height);
        EXPECT_EQ(Array.Picture().ById("box-size").Text(), Case.Size);
        EXPECT_EQ(Array.Picture().ById("box-size-millimetres").Text(), Case.Millimetres);
    }
}

// The length of a scale bar drawn as "M x y V y H x2 V y".
double BarLength(const TSvgDocument::TElement& Bar)
{
    std::istringstream Path(Bar.Attribute("d"));
    std::string M, X, Y, V1, Y1, H, X2;
    Path >> M >> X >> Y >> V1 >> Y1 >> H >> X2;
    EXPECT_EQ(M + V1 + H, "MVH") << Bar.Attribute("d");
    return Number(X2) - Number(X);
}

struct TScaleCase {
    const char* Name;
    std::vector<TTextSetting> Settings;
    double Thousandths;
    const char* ThousandthsLabel;
    double Millimetres; // in thousandths
    const char* MillimetresLabel;
};

TEST(ArrayPicture, ScaleBarsOfRoundLengthsInThousandthsAndMillimetres)
{
    const TScaleCase Cases[] = {
        {"a small array",
         {{&TArrayParameterTexts::Columns, "8"}},
         200,
         "200 thousandths",
         10 / 0.0254,
         "10 mm"},
        {"20 x 30 at 30 degrees",
         {{&TArrayParameterTexts::Columns, "20"},
          {&TArrayParameterTexts::Rows, "30"},
          {&TArrayParameterTexts::Angle, "30"}},
         500,
         "500 thousandths",
         20 / 0.0254,
         "20 mm"},
        {"a long row",
         {{&TArrayParameterTexts::Columns, "2000"}},
         20000,
         "20000 thousandths",
         1000 / 0.0254,
         "1000 mm"},
    };
    for (const TScaleCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDrawn Array(Texts(Case.Settings));
        const TSvgDocument& Picture = Array.Picture();
        EXPECT_NEAR(BarLength(Picture.ById("scale-thousandths")), Case.Thousandths, 0.01);
        EXPECT_EQ(Picture.ById("scale-thousandths-label").Text(), Case.ThousandthsLabel);
        EXPECT_NEAR(BarLength(Picture.ById("scale-millimetres")), Case.Millimetres, 0.01);
        EXPECT_EQ(Picture.ById("scale-millimetres-label").Text(), Case.MillimetresLabel);
    }
}

TEST(ArrayPicture, IsDrawnAtTrueSizeAroundEverythingItShows)
{
    const TDrawn Array(Texts({{&TArrayParameterTexts::Columns, "20"},
                              {&TArrayParameterTexts::Rows, "30"},
                              {&TArrayParameterTexts::Angle, "30"}}));
    const TSvgDocument::TElement Svg = Array.Picture().Select("/svg:svg")[0];
    std::istringstream ViewBox(Svg.Attribute("viewBox"));
    double Left, Top, Width, Height;
    ViewBox >> Left >> Top >> Width >> Height;
    const std::string WidthText = Svg.Attribute("width");
    const std::string HeightText = Svg.Attribute("height");
    ASSERT_TRUE(WidthText.ends_with("mm") && HeightText.ends_with("mm")) << WidthText << " " << HeightText;
    EXPECT_NEAR(Number(WidthText.substr(0, WidthText.size() - 2)), Width * 0.0254, 0.01);
    EXPECT_NEAR(Number(HeightText.substr(0, HeightText.size() - 2)), Height * 0.0254, 0.01);

    // The box (board coordinates, Y up) and every label's anchor (on the
    // page) lie inside the view.
    const TSvgDocument::TElement Box = Array.Picture().ById("bounding-box");
    const double BoxLeft = Number(Box.Attribute("x"));
    const double BoxBottom = Number(Box.Attribute("y"));
    EXPECT_GE(BoxLeft, Left);
    EXPECT_LE(BoxLeft + Number(Box.Attribute("width")), Left + Width);
    EXPECT_GE(-(BoxBottom + Number(Box.Attribute("height"))), Top);
    EXPECT_LE(-BoxBottom, Top + Height);
    for (const TSvgDocument::TElement& Label : Array.Picture().Select("//svg:text")) {
        SCOPED_TRACE(Label.Text());
        EXPECT_GE(Number(Label.Attribute("x")), Left);
        EXPECT_LE(Number(Label.Attribute("x")), Left + Width);
        EXPECT_GE(Number(Label.Attribute("y")), Top);
        EXPECT_LE(Number(Label.Attribute("y")), Top + Height);
    }
}

struct TCaptionCase {
    const char* Name;
    std::vector<TTextSetting> Settings;
    std::string Counts;
    std::string Sizes;
};

TEST(ArrayPicture, CaptionCountsThePadsDrawnAndSaysWhenTheListingWasCutShort)
{
    const TCaptionCase Cases[] = {
        {"8 x 2",
         {{&TArrayParameterTexts::Columns, "8"}, {&TArrayParameterTexts::Rows, "2"}},
         "16 pads: 8 columns " + Times + " 2 rows",
         "pad 62, hole 42 thousandths"},
        {"one pad", {}, "1 pad: 1 column " + Times + " 1 row", "pad 62, hole 42 thousandths"},
        {"no rows",
         {{&TArrayParameterTexts::Rows, "0"},
          {&TArrayParameterTexts::Columns, "5"},
          {&TArrayParameterTexts::PadSize, "-5"}},
         "0 pads: 5 columns " + Times + " 0 rows",
         "pad -5, hole 42 thousandths"},
        {"cut short",
         {{&TArrayParameterTexts::Columns, "2"}, {&TArrayParameterTexts::PinSpacing, "1E20"}},
         "1 pad: 2 columns " + Times + " 1 row, cut short",
         "pad 62, hole 42 thousandths"},
        {"cut short before any pad",
         {{&TArrayParameterTexts::Columns, "0"},
          {&TArrayParameterTexts::Rows, "2"},
          {&TArrayParameterTexts::RowSpacing, "1E300"}},
         "0 pads: 0 columns " + Times + " 2 rows, cut short",
         "pad 62, hole 42 thousandths"},
    };
    for (const TCaptionCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDrawn Array(Texts(Case.Settings));
        EXPECT_EQ(Array.Picture().ById("caption").Text(), Case.Counts);
        EXPECT_EQ(Array.Picture().ById("caption-sizes").Text(), Case.Sizes);
        EXPECT_EQ(Array.Picture().Select("/svg:svg/svg:title")[0].Text(),
                  "Pad array: " + Case.Counts + ", " + Case.Sizes);
    }
}

TEST(ArrayPicture, AnArrayWithoutPadsHasOnlyItsCaption)
{
    const TDrawn Array(Texts({{&TArrayParameterTexts::Rows, "0"}}));
    EXPECT_EQ(PadUses(Array.Picture()).size(), 0u);
    for (const char* Id : {"bounding-box", "first-pad-mark", "first-pad-label", "box-size",
                           "scale-thousandths", "scale-millimetres", "row-direction", "column-direction"})
        EXPECT_FALSE(Array.Picture().HasId(Id)) << Id;
    EXPECT_TRUE(Array.Picture().HasId("caption"));
}

} // namespace
