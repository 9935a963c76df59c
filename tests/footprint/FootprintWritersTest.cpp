#include "GedaFootprint.h"
#include "KicadFootprint.h"

#include "CaseName.h"
#include "GenerationTestHelpers.h"
#include "ListingTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct TFootprintCase {
    const char* Name;
    const char* FootprintName;
    const char* Listing;
    const char* Kicad;
    const char* Geda;
};

void PrintTo(const TFootprintCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::vector<TListingPad> PadsOf(std::string_view Listing)
{
    const std::vector<std::string_view> Lines = ListingTextLines(Listing);
    return ReadListingPads(Lines);
}

// The listing of a 3 by 1 array at 30 degrees from offsets with fractions,
// pad size 60 and hole size 30, as generated.
constexpr const char* RotatedListing = "PCB FILE 4\n"
                                       "FP\n0.1234 -2.5 60 60 1 30 1 13\n0\n"
                                       "FP\n50.1234 84.5 60 60 1 30 1 13\n0\n"
                                       "FP\n100.1234 170.5 60 60 1 30 1 13\n0\n"
                                       "ENDPCB\n";

const TFootprintCase FootprintCases[] = {
    {"one pad", "SinglePad", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n",
     "(footprint \"SinglePad\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0 -2.04) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"SinglePad\" (at 0 2.04) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_rect (start -1.04 -1.04) (end 1.04 1.04) (layer \"F.CrtYd\") (width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole circle (at 0 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     ")\n",
     "Element[\"\" \"SinglePad\" \"\" \"\" 0 0 -0.7874mm -1.7874mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"1\" \"1\" \"\"]\n"
     ")\n"},
    {"rotated with fractional offsets", "Rotated", RotatedListing,
     "(footprint \"Rotated\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 1.275 -6.35) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"Rotated\" (at 1.275 2.08) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_rect (start -1.01 -5.35) (end 3.56 1.08) (layer \"F.CrtYd\") (width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole circle (at 0.003134 0.0635) (size 1.524 1.524) (drill 0.762) (layers *.Cu "
     "*.Mask))\n"
     "  (pad \"2\" thru_hole circle (at 1.273134 -2.1463) (size 1.524 1.524) (drill 0.762) (layers *.Cu "
     "*.Mask))\n"
     "  (pad \"3\" thru_hole circle (at 2.543134 -4.3307) (size 1.524 1.524) (drill 0.762) (layers *.Cu "
     "*.Mask))\n"
     ")\n",
     "Element[\"\" \"Rotated\" \"\" \"\" 0 0 -0.758866mm -6.0927mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0.003134mm 0.0635mm 1.524mm 0.508mm 1.6764mm 0.762mm \"1\" \"1\" \"\"]\n"
     "\tPin[1.273134mm -2.1463mm 1.524mm 0.508mm 1.6764mm 0.762mm \"2\" \"2\" \"\"]\n"
     "\tPin[2.543134mm -4.3307mm 1.524mm 0.508mm 1.6764mm 0.762mm \"3\" \"3\" \"\"]\n"
     ")\n"},
    // Negative coordinates, a comma, ties to even in both coordinates
    // (-0.0025 is -63.5 nm, 0.0075 is 190.5 nm), CR LF line ends.
    {"negative and ties", "Edited",
     "PCB FILE 4\r\nFP\r\n-71.5 -0.0025 50 50 1 28 1 13\r\n0\r\nFP\r\n0,0075 100 50 50 1 28 1 "
     "13\r\n0\r\nENDPCB\r\n",
     "(footprint \"Edited\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at -0.91 -4.43) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"Edited\" (at -0.91 1.89) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_rect (start -2.71 -3.43) (end 0.89 0.89) (layer \"F.CrtYd\") (width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole circle (at -1.8161 0.000064) (size 1.27 1.27) (drill 0.7112) (layers *.Cu "
     "*.Mask))\n"
     "  (pad \"2\" thru_hole circle (at 0.00019 -2.54) (size 1.27 1.27) (drill 0.7112) (layers *.Cu "
     "*.Mask))\n"
     ")\n",
     "Element[\"\" \"Edited\" \"\" \"\" 0 0 -2.4511mm -4.175mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[-1.8161mm 0.000064mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"1\" \"1\" \"\"]\n"
     "\tPin[0.00019mm -2.54mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"2\" \"2\" \"\"]\n"
     ")\n"},
    {"name with quote and backslash", "a\"b\\c", "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n",
     "(footprint \"a\\\"b\\\\c\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0 -2.04) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"a\\\"b\\\\c\" (at 0 2.04) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_rect (start -1.04 -1.04) (end 1.04 1.04) (layer \"F.CrtYd\") (width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole circle (at 0 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     ")\n",
     "Element[\"\" \"a\\\"b\\\\c\" \"\" \"\" 0 0 -0.7874mm -1.7874mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"1\" \"1\" \"\"]\n"
     ")\n"},
    {"no pads", "Empty", "PCB FILE 4\nENDPCB\n",
     "(footprint \"Empty\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0 -1) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"Empty\" (at 0 1) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     ")\n",
     "Element[\"\" \"Empty\" \"\" \"\" 0 0 0mm -1mm 0 100 \"\"]\n"
     "(\n"
     ")\n"},
};

class FootprintWritersTest : public testing::TestWithParam<TFootprintCase> {};

TEST_P(FootprintWritersTest, KicadText)
{
    EXPECT_EQ(KicadFootprintText(GetParam().FootprintName, PadsOf(GetParam().Listing)), GetParam().Kicad);
}

TEST_P(FootprintWritersTest, GedaText)
{
    EXPECT_EQ(GedaFootprintText(GetParam().FootprintName, PadsOf(GetParam().Listing)), GetParam().Geda);
}

INSTANTIATE_TEST_SUITE_P(Arrays, FootprintWritersTest, testing::ValuesIn(FootprintCases), TCaseName());

TEST(FootprintWritersTest, RotatedListingIsAsGenerated)
{
    EXPECT_EQ(Whole(Array({.Angle = 30,
                           .XOffset = 0.1234,
                           .YOffset = -2.5,
                           .Columns = 3,
                           .RowSpacing = 50,
                           .PadSize = 60,
                           .HoleSize = 30}))
                  .Text,
              RotatedListing);
}

TEST(FootprintWritersTest, RefuseWhatAPadCannotHold)
{
    const std::vector<TListingPad> Pads =
        PadsOf("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nFP\n0 0 -5 -5 1 42 1 13\n0\nENDPCB\n");
    const char* const Message = "Line 6: the pad size -5 is not above zero";
    for (const auto Writer : {&KicadFootprintText, &GedaFootprintText}) {
        try {
            Writer("Bad", Pads);
            ADD_FAILURE() << "written";
        } catch (const EListingReadError& Error) {
            EXPECT_STREQ(Error.what(), Message);
        }
    }
}

} // namespace
