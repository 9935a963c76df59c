#include "PictureLayout.h"

#include "ListingPicture.h"

#include "GenerationTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TListingPicture Read(const TTestArray& Values, TNumberingOrder Order = TNumberingOrder::Rows)
{
    return ReadListingPicture(Whole(Array(Values)).Text, Order, 1);
}

struct TFitCase {
    const char* Name;
    TTestArray Values;
    double Width;
    double Height;
};

TEST(PictureLayout, FitsAnAreaWithTextOfTheHeightAskedAndEverythingInside)
{
    const TFitCase Cases[] = {
        {"2 rows of 8 at 45 degrees in the pane's place",
         {.Angle = 45, .Columns = 8, .Rows = 2, .RowSpacing = 300},
         375,
         327},
        {"a long row", {.Columns = 2000, .PinSpacing = 50}, 375, 327},
        {"one pad", {}, 375, 327},
        {"a hundred thousand pads", {.Angle = 45, .Columns = 1000, .Rows = 100, .RowSpacing = 300}, 375, 327},
        {"a wide area", {.Columns = 3, .Rows = 2}, 1000, 200},
    };
    for (const TFitCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TListingPicture Picture = Read(Case.Values);
        const TPictureLayout Layout = LayOutPictureToFit(Picture.Subject(), Case.Width, Case.Height, 11);
        const double Scale = ScaleToFit(Layout, Case.Width, Case.Height);
        EXPECT_NEAR(Layout.Font * Scale, 11, 0.01);
        EXPECT_LE(Layout.ViewWidth * Scale, Case.Width * (1 + 1e-9));
        EXPECT_LE(Layout.ViewHeight * Scale, Case.Height * (1 + 1e-9));
        // The view holds the pads and every label.
        EXPECT_LE(Layout.ViewX, Layout.Box.MinX);
        EXPECT_GE(Layout.ViewX + Layout.ViewWidth, Layout.Box.MaxX);
        for (const TLabel& Label : Layout.Labels) {
            EXPECT_GE(Label.X, Layout.ViewX) << Label.Id;
            EXPECT_LE(Label.Y, Layout.ViewY + Layout.ViewHeight) << Label.Id;
        }
    }
}

TEST(PictureLayout, TextTooLargeForTheAreaShrinksAndLeavesThePadsTheirPart)
{
    const TListingPicture Picture = Read({.Columns = 3, .Rows = 2});
    const TPictureLayout Layout = LayOutPictureToFit(Picture.Subject(), 60, 40, 11);
    const double Scale = ScaleToFit(Layout, 60, 40);
    EXPECT_LT(Layout.Font * Scale, 11);
    EXPECT_GT(Layout.Font * Scale, 0);
    EXPECT_GT(Layout.BoxWidth * Scale, 1);
}

TEST(PictureLayout, LabelsThePinOneOfTheNumberingByItsNumberBesideIt)
{
    // Around, pin 1 is the first pad of the second row; its label stands
    // beside it, on the side away from the array.
    const TListingPicture Picture =
        Read({.Angle = 45, .Columns = 8, .Rows = 2, .RowSpacing = 300}, TNumberingOrder::Around);
    const TPictureSubject Subject = Picture.Subject();
    ASSERT_EQ(Subject.Marked, 8u);
    const TPictureLayout Layout = LayOutPicture(Subject);
    EXPECT_EQ(Layout.Marked, 8u);
    const TLabel* Label = nullptr;
    for (const TLabel& Each : Layout.Labels)
        if (std::string(Each.Id) == "first-pad-label") Label = &Each;
    ASSERT_NE(Label, nullptr);
    EXPECT_EQ(Label->Text, "pad 1");
    const TPicturePad Pin = Subject.Pad(8);
    const double Near = std::hypot(Label->X - Pin.X, Label->Y + Pin.Y);
    EXPECT_LT(Near, Layout.Reach + 2 * Layout.Font);
    const double MiddleX = (Layout.Box.MinX + Layout.Box.MaxX) / 2;
    const double MiddleY = (Layout.Box.MinY + Layout.Box.MaxY) / 2;
    EXPECT_GT(std::hypot(Label->X - MiddleX, Label->Y - MiddleY),
              std::hypot(Pin.X - MiddleX, -Pin.Y - MiddleY));
}

struct TNumberHeightCase {
    TPadSizes Sizes;
    std::size_t Characters;
    double Height;
};

TEST(PictureLayout, APadsNumberIsAsHighAsFitsInItsCopper)
{
    // Three fifths of the smaller side high, and four fifths of it wide at
    // most.
    const TNumberHeightCase Cases[] = {
        {{62, 62, 42}, 1, 62 * 0.6}, {{62, 62, 42}, 2, 62 * 0.6}, {{62, 62, 42}, 3, 62 * 0.8 / 1.8},
        {{80, 40, 20}, 1, 40 * 0.6}, {{0, 0, 0}, 1, 0},           {{-5, -5, 42}, 2, 0},
        {{62, 62, 42}, 0, 62 * 0.6},
    };
    for (const TNumberHeightCase& Case : Cases)
        EXPECT_DOUBLE_EQ(PadNumberHeight(Case.Sizes, Case.Characters), Case.Height)
            << Case.Sizes.Width << " x " << Case.Sizes.Height << ", " << Case.Characters;
}

} // namespace
