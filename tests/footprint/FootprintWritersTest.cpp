#include "Footprint.h"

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
    TFootprintOptions Options;
    const char* Kicad;
    const char* Geda;
};

void PrintTo(const TFootprintCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::string FootprintOf(TFootprintFormat Format, std::string_view Name, std::string_view Listing,
                        const TFootprintOptions& Options = {})
{
    const std::vector<std::string_view> Lines = ListingTextLines(Listing);
    return TFootprint(Format, Name, Lines, Options).Text();
}

constexpr const char* OnePad = "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB\n";

// The listing of a 3 by 1 array at 30 degrees from offsets with fractions,
// pad size 60 and hole size 30, as generated.
constexpr const char* RotatedListing = "PCB FILE 4\n"
                                       "FP\n0.1234 -2.5 60 60 1 30 1 13\n0\n"
                                       "FP\n50.1234 84.5 60 60 1 30 1 13\n0\n"
                                       "FP\n100.1234 170.5 60 60 1 30 1 13\n0\n"
                                       "ENDPCB\n";

// Negative coordinates, a comma, ties to even in both coordinates
// (-0.0025 is -63.5 nm, 0.0075 is 190.5 nm), CR LF line ends.
constexpr const char* EditedListing = "PCB FILE 4\r\nFP\r\n-71.5 -0.0025 50 50 1 28 1 "
                                      "13\r\n0\r\nFP\r\n0,0075 100 50 50 1 28 1 13\r\n0\r\nENDPCB\r\n";

constexpr const char* NoPads = "PCB FILE 4\nENDPCB\n";

// Two rows of two at 180 degrees, pin spacing 100 and row spacing 300: a
// DIP-4, numbered around as KiCad's Package_DIP.pretty/DIP-4_W7.62mm.kicad_mod.
constexpr const char* DipListing = "PCB FILE 4\n"
                                   "FP\n0 0 62 62 1 42 1 13\n0\n"
                                   "FP\n0 -100 62 62 1 42 1 13\n0\n"
                                   "FP\n-300 0 62 62 1 42 1 13\n0\n"
                                   "FP\n-300 -100 62 62 1 42 1 13\n0\n"
                                   "ENDPCB\n";
TFootprintOptions DipOptions()
{
    TFootprintOptions Options;
    Options.Numbering = TNumberingOrder::Around;
    Options.ModelPath = "${KICAD6_3DMODEL_DIR}/Package_DIP.3dshapes/DIP-4_W7.62mm.wrl";
    return Options;
}

TFootprintOptions ListingOrigin()
{
    TFootprintOptions Options;
    Options.ListingOrigin = true;
    return Options;
}

// The whole texts: pin 1 square and at the origin, the outlines, the
// courtyard turned with the array on the 0.01 mm grid.
const TFootprintCase FootprintCases[] = {
    {"one pad",
     "SinglePad",
     OnePad,
     {},
     "(footprint \"SinglePad\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, 1 pad; pads 1.5748 mm, holes 1.0668 mm; numbered rows from 1, pin 1 "
     "at the origin\")\n"
     "  (tags \"THT pad array 1x1\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0 -2.04) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"SinglePad\" (at 0 2.04) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text user \"${REFERENCE}\" (at 0 0) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_poly (pts (xy -0.7874 -0.3937) (xy -0.3937 -0.7874) (xy 0.7874 -0.7874) (xy 0.7874 0.7874) (xy "
     "-0.7874 0.7874)) (layer \"F.Fab\") (width 0.1) (fill none))\n"
     "  (fp_poly (pts (xy -1.0484 -1.0484) (xy 1.0484 -1.0484) (xy 1.0484 1.0484) (xy -1.0484 1.0484)) "
     "(layer \"F.SilkS\") (width 0.12) (fill none))\n"
     "  (fp_line (start -1.3484 0) (end -1.3484 -1.3484) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_line (start -1.3484 -1.3484) (end 0 -1.3484) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_poly (pts (xy -1.04 -1.04) (xy 1.04 -1.04) (xy 1.04 1.04) (xy -1.04 1.04)) (layer \"F.CrtYd\") "
     "(width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole rect (at 0 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     ")\n",
     "Element[\"\" \"SinglePad\" \"\" \"\" 0 0 -1.04mm -2.04mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"1\" \"1\" \"square\"]\n"
     "\tElementLine[-1.0484mm -1.0484mm 1.0484mm -1.0484mm 0.12mm]\n"
     "\tElementLine[1.0484mm -1.0484mm 1.0484mm 1.0484mm 0.12mm]\n"
     "\tElementLine[1.0484mm 1.0484mm -1.0484mm 1.0484mm 0.12mm]\n"
     "\tElementLine[-1.0484mm 1.0484mm -1.0484mm -1.0484mm 0.12mm]\n"
     "\tElementLine[-1.3484mm 0mm -1.3484mm -1.3484mm 0.12mm]\n"
     "\tElementLine[-1.3484mm -1.3484mm 0mm -1.3484mm 0.12mm]\n"
     ")\n"},
    {"rotated with fractional offsets",
     "Rotated",
     RotatedListing,
     {},
     "(footprint \"Rotated\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, 1 row of 3 pads, pin spacing 2.54 mm, at 30 degrees; pads 1.524 mm, "
     "holes 0.762 mm; numbered rows from 1, pin 1 at the origin\")\n"
     "  (tags \"THT pad array 1x3 2.54mm\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 1.265 -7.48) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"Rotated\" (at 1.265 3.08) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text user \"${REFERENCE}\" (at 1.267249 -2.19869) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_poly (pts (xy -1.739053 0.460369) (xy 2.070947 -6.130931) (xy 4.27355 -4.85775) (xy 0.781845 "
     "1.182899) (xy -0.087101 1.415255)) (layer \"F.Fab\") (width 0.1) (fill none))\n"
     "  (fp_poly (pts (xy -1.889336 0.500555) (xy 2.030762 -6.281214) (xy 4.423833 -4.897936) (xy 0.503736 "
     "1.883833)) (layer \"F.SilkS\") (width 0.12) (fill none))\n"
     "  (fp_line (start -0.840182 1.453515) (end 0.613333 2.293697) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_line (start 0.613333 2.293697) (end 1.453515 0.840182) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_poly (pts (xy -2.09 0.55) (xy 1.98 -6.48) (xy 4.62 -4.95) (xy 0.56 2.08)) (layer \"F.CrtYd\") "
     "(width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole rect (at 0 0 59.970598) (size 1.524 1.524) (drill 0.762) (layers *.Cu *.Mask))\n"
     "  (pad \"2\" thru_hole circle (at 1.27 -2.2098) (size 1.524 1.524) (drill 0.762) (layers *.Cu "
     "*.Mask))\n"
     "  (pad \"3\" thru_hole circle (at 2.54 -4.3942) (size 1.524 1.524) (drill 0.762) (layers *.Cu "
     "*.Mask))\n"
     ")\n",
     "Element[\"\" \"Rotated\" \"\" \"\" 0 0 -2.09mm -7.48mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.524mm 0.508mm 1.6764mm 0.762mm \"1\" \"1\" \"square\"]\n"
     "\tPin[1.27mm -2.2098mm 1.524mm 0.508mm 1.6764mm 0.762mm \"2\" \"2\" \"\"]\n"
     "\tPin[2.54mm -4.3942mm 1.524mm 0.508mm 1.6764mm 0.762mm \"3\" \"3\" \"\"]\n"
     "\tElementLine[-1.889336mm 0.500555mm 2.030762mm -6.281214mm 0.12mm]\n"
     "\tElementLine[2.030762mm -6.281214mm 4.423833mm -4.897936mm 0.12mm]\n"
     "\tElementLine[4.423833mm -4.897936mm 0.503736mm 1.883833mm 0.12mm]\n"
     "\tElementLine[0.503736mm 1.883833mm -1.889336mm 0.500555mm 0.12mm]\n"
     "\tElementLine[-0.840182mm 1.453515mm 0.613333mm 2.293697mm 0.12mm]\n"
     "\tElementLine[0.613333mm 2.293697mm 1.453515mm 0.840182mm 0.12mm]\n"
     ")\n"},
    {"negative and ties",
     "Edited",
     EditedListing,
     {},
     "(footprint \"Edited\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, 1 row of 2 pads, pin spacing 3.12 mm, at 35.6 degrees; pads 1.27 "
     "mm, holes 0.7112 mm; numbered rows from 1, pin 1 at the origin\")\n"
     "  (tags \"THT pad array 1x2 3.12mm\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0.905 -6.08) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"Edited\" (at 0.905 3.54) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text user \"${REFERENCE}\" (at 0.908145 -1.270032) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_poly (pts (xy -1.543161 0.81596) (xy -1.724105 -0.273129) (xy 1.454403 -4.718241) (xy 3.994467 "
     "-2.901951) (xy 0.361887 2.178177)) (layer \"F.Fab\") (width 0.1) (fill none))\n"
     "  (fp_poly (pts (xy -2.331637 0.387383) (xy 1.428907 -4.871701) (xy 4.147927 -2.927447) (xy 0.387383 "
     "2.331637)) (layer \"F.SilkS\") (width 0.12) (fill none))\n"
     "  (fp_line (start -1.146623 1.603541) (end -2.750164 0.456918) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_line (start -2.750164 0.456918) (end -1.603541 -1.146623) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_poly (pts (xy -2.54 0.42) (xy 1.39 -5.08) (xy 4.35 -2.96) (xy 0.42 2.54)) (layer \"F.CrtYd\") "
     "(width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole rect (at 0 0 54.433079) (size 1.27 1.27) (drill 0.7112) (layers *.Cu *.Mask))\n"
     "  (pad \"2\" thru_hole circle (at 1.81629 -2.540064) (size 1.27 1.27) (drill 0.7112) (layers *.Cu "
     "*.Mask))\n"
     ")\n",
     "Element[\"\" \"Edited\" \"\" \"\" 0 0 -2.54mm -6.08mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"1\" \"1\" \"square\"]\n"
     "\tPin[1.81629mm -2.540064mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"2\" \"2\" \"\"]\n"
     "\tElementLine[-2.331637mm 0.387383mm 1.428907mm -4.871701mm 0.12mm]\n"
     "\tElementLine[1.428907mm -4.871701mm 4.147927mm -2.927447mm 0.12mm]\n"
     "\tElementLine[4.147927mm -2.927447mm 0.387383mm 2.331637mm 0.12mm]\n"
     "\tElementLine[0.387383mm 2.331637mm -2.331637mm 0.387383mm 0.12mm]\n"
     "\tElementLine[-1.146623mm 1.603541mm -2.750164mm 0.456918mm 0.12mm]\n"
     "\tElementLine[-2.750164mm 0.456918mm -1.603541mm -1.146623mm 0.12mm]\n"
     ")\n"},
    {"name with quote and backslash",
     "a\"b\\c",
     OnePad,
     {},
     "(footprint \"a\\\"b\\\\c\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, 1 pad; pads 1.5748 mm, holes 1.0668 mm; numbered rows from 1, pin 1 "
     "at the origin\")\n"
     "  (tags \"THT pad array 1x1\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 0 -2.04) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"a\\\"b\\\\c\" (at 0 2.04) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text user \"${REFERENCE}\" (at 0 0) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_poly (pts (xy -0.7874 -0.3937) (xy -0.3937 -0.7874) (xy 0.7874 -0.7874) (xy 0.7874 0.7874) (xy "
     "-0.7874 0.7874)) (layer \"F.Fab\") (width 0.1) (fill none))\n"
     "  (fp_poly (pts (xy -1.0484 -1.0484) (xy 1.0484 -1.0484) (xy 1.0484 1.0484) (xy -1.0484 1.0484)) "
     "(layer \"F.SilkS\") (width 0.12) (fill none))\n"
     "  (fp_line (start -1.3484 0) (end -1.3484 -1.3484) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_line (start -1.3484 -1.3484) (end 0 -1.3484) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_poly (pts (xy -1.04 -1.04) (xy 1.04 -1.04) (xy 1.04 1.04) (xy -1.04 1.04)) (layer \"F.CrtYd\") "
     "(width 0.05) (fill none))\n"
     "  (pad \"1\" thru_hole rect (at 0 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     ")\n",
     "Element[\"\" \"a\\\"b\\\\c\" \"\" \"\" 0 0 -1.04mm -2.04mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[0mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"1\" \"1\" \"square\"]\n"
     "\tElementLine[-1.0484mm -1.0484mm 1.0484mm -1.0484mm 0.12mm]\n"
     "\tElementLine[1.0484mm -1.0484mm 1.0484mm 1.0484mm 0.12mm]\n"
     "\tElementLine[1.0484mm 1.0484mm -1.0484mm 1.0484mm 0.12mm]\n"
     "\tElementLine[-1.0484mm 1.0484mm -1.0484mm -1.0484mm 0.12mm]\n"
     "\tElementLine[-1.3484mm 0mm -1.3484mm -1.3484mm 0.12mm]\n"
     "\tElementLine[-1.3484mm -1.3484mm 0mm -1.3484mm 0.12mm]\n"
     ")\n"},
    {"no pads",
     "Empty",
     NoPads,
     {},
     "(footprint \"Empty\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, no pads\")\n"
     "  (tags \"THT pad array\")\n"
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
    {"DIP-4 around with a model", "DIP-4", DipListing, DipOptions(),
     "(footprint \"DIP-4\" (version 20211014) (generator padarray)\n"
     "  (layer \"F.Cu\")\n"
     "  (descr \"Through-hole pad array, 2 rows of 2 pads, pin spacing 2.54 mm, row spacing 7.62 mm, at 180 "
     "degrees; pads 1.5748 mm, holes 1.0668 mm; numbered around from 1, pin 1 at the origin\")\n"
     "  (tags \"THT pad array 2x2 2.54mm 7.62mm\")\n"
     "  (attr through_hole)\n"
     "  (fp_text reference \"REF**\" (at 3.81 -2.52) (layer \"F.SilkS\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text value \"DIP-4\" (at 3.81 5.06) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_text user \"${REFERENCE}\" (at 3.81 1.27) (layer \"F.Fab\")\n"
     "    (effects (font (size 1 1) (thickness 0.15)))\n"
     "  )\n"
     "  (fp_poly (pts (xy 6.985 -1.27) (xy 6.985 3.81) (xy 0.635 3.81) (xy 0.635 -0.27) (xy 1.635 -1.27)) "
     "(layer \"F.Fab\") (width 0.1) (fill none))\n"
     "  (fp_poly (pts (xy 6.5716 -1.38) (xy 6.5716 3.92) (xy 1.0484 3.92) (xy 1.0484 -1.38)) (layer "
     "\"F.SilkS\") (width 0.12) (fill none))\n"
     "  (fp_line (start 0 -1.68) (end -1.0484 -1.68) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_line (start -1.0484 -1.68) (end -1.0484 0) (layer \"F.SilkS\") (width 0.12))\n"
     "  (fp_poly (pts (xy -1.04 -1.52) (xy 8.66 -1.52) (xy 8.66 4.06) (xy -1.04 4.06)) (layer \"F.CrtYd\") "
     "(width 0.05) (fill none))\n"
     "  (pad \"4\" thru_hole circle (at 7.62 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     "  (pad \"3\" thru_hole circle (at 7.62 2.54) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu "
     "*.Mask))\n"
     "  (pad \"1\" thru_hole rect (at 0 0) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     "  (pad \"2\" thru_hole circle (at 0 2.54) (size 1.5748 1.5748) (drill 1.0668) (layers *.Cu *.Mask))\n"
     "  (model \"${KICAD6_3DMODEL_DIR}/Package_DIP.3dshapes/DIP-4_W7.62mm.wrl\"\n"
     "    (offset (xyz 0 0 0))\n"
     "    (scale (xyz 1 1 1))\n"
     "    (rotate (xyz 0 0 0))\n"
     "  )\n"
     ")\n",
     "Element[\"\" \"DIP-4\" \"\" \"\" 0 0 -1.04mm -2.52mm 0 100 \"\"]\n"
     "(\n"
     "\tPin[7.62mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"4\" \"4\" \"\"]\n"
     "\tPin[7.62mm 2.54mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"3\" \"3\" \"\"]\n"
     "\tPin[0mm 0mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"1\" \"1\" \"square\"]\n"
     "\tPin[0mm 2.54mm 1.5748mm 0.508mm 1.7272mm 1.0668mm \"2\" \"2\" \"\"]\n"
     "\tElementLine[6.5716mm -1.38mm 6.5716mm 3.92mm 0.12mm]\n"
     "\tElementLine[6.5716mm 3.92mm 1.0484mm 3.92mm 0.12mm]\n"
     "\tElementLine[1.0484mm 3.92mm 1.0484mm -1.38mm 0.12mm]\n"
     "\tElementLine[1.0484mm -1.38mm 6.5716mm -1.38mm 0.12mm]\n"
     "\tElementLine[0mm -1.68mm -1.0484mm -1.68mm 0.12mm]\n"
     "\tElementLine[-1.0484mm -1.68mm -1.0484mm 0mm 0.12mm]\n"
     ")\n"},
};

class FootprintWritersTest : public testing::TestWithParam<TFootprintCase> {};

TEST_P(FootprintWritersTest, KicadText)
{
    EXPECT_EQ(FootprintOf(TFootprintFormat::Kicad, GetParam().FootprintName, GetParam().Listing,
                          GetParam().Options),
              GetParam().Kicad);
}

TEST_P(FootprintWritersTest, GedaText)
{
    EXPECT_EQ(
        FootprintOf(TFootprintFormat::Geda, GetParam().FootprintName, GetParam().Listing, GetParam().Options),
        GetParam().Geda);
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

TEST(FootprintWritersTest, TheListingsOriginKeepsItsCoordinates)
{
    const TFootprintOptions Listing = ListingOrigin();
    const std::string Kicad = FootprintOf(TFootprintFormat::Kicad, "Edited", EditedListing, Listing);
    EXPECT_NE(
        Kicad.find("  (pad \"1\" thru_hole rect (at -1.8161 0.000064 54.433079) (size 1.27 1.27) (drill "
                   "0.7112) (layers *.Cu *.Mask))\n"
                   "  (pad \"2\" thru_hole circle (at 0.00019 -2.54) (size 1.27 1.27) (drill 0.7112) (layers "
                   "*.Cu *.Mask))\n"),
        std::string::npos)
        << Kicad;
    EXPECT_NE(Kicad.find("numbered rows from 1, at the listing's coordinates"), std::string::npos) << Kicad;
    const std::string Geda = FootprintOf(TFootprintFormat::Geda, "Edited", EditedListing, Listing);
    EXPECT_NE(
        Geda.find("\tPin[-1.8161mm 0.000064mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"1\" \"1\" \"square\"]\n"
                  "\tPin[0.00019mm -2.54mm 1.27mm 0.508mm 1.4224mm 0.7112mm \"2\" \"2\" \"\"]\n"),
        std::string::npos)
        << Geda;
    // The drawing is the same, moved with the pads.
    EXPECT_NE(Geda.find("\tElementLine[-4.147737mm 0.387447mm -0.387193mm -4.871637mm 0.12mm]\n"),
              std::string::npos)
        << Geda;
}

std::string FootprintError(TFootprintFormat Format, std::string_view Listing,
                           const TFootprintOptions& Options = {})
{
    try {
        FootprintOf(Format, "Bad", Listing, Options);
    } catch (const EListingReadError& Error) {
        return Error.what();
    }
    return "(written)";
}

TEST(FootprintWritersTest, RefuseWhatAPadCannotHold)
{
    for (const TFootprintFormat Format : {TFootprintFormat::Kicad, TFootprintFormat::Geda}) {
        EXPECT_EQ(FootprintError(
                      Format, "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nFP\n0 0 -5 -5 1 42 1 13\n0\nENDPCB\n"),
                  "Line 6: the pad size -5 is not above zero");
        // 84000 thousandths is 2133.6 mm: within the range from the
        // listing's origin, beyond it from pin 1 at -84000.
        const char* const Far =
            "PCB FILE 4\nFP\n-84000 0 62 62 1 42 1 13\n0\nFP\n84000 0 62 62 1 42 1 13\n0\nENDPCB\n";
        EXPECT_EQ(FootprintError(Format, Far),
                  "Line 6: the pad reaches beyond the 2147.483647 mm from pin 1 that a footprint holds");
        EXPECT_EQ(FootprintError(Format, Far, ListingOrigin()), "(written)");
    }
}

} // namespace
