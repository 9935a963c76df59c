/*
 * Runs one parameterized test over a table of screen areas, passing each with the same designed
 * frame to FitIntoArea and comparing the whole returned rectangle, position and size. The rows
 * cover areas that hold the frame as it stands, areas that force a move, and areas too small for
 * it. The two PrintTo overloads make googletest's messages readable when a row fails.
 */
#include "WindowPlacement.h"
#include "QtPrinting.h"

#include <QRect>

#include <gtest/gtest.h>

#include <ostream>

// Sits outside the unnamed namespace because googletest finds it by argument-dependent lookup, and
// QRect is a global type.
inline void PrintTo(const QRect& Rect, std::ostream* Out)
{
    *Out << Rect.x() << ", " << Rect.y() << ", " << Rect.width() << " x " << Rect.height();
}

namespace {

struct TFitCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    QRect Available;
    QRect Expected;
};

void PrintTo(const TFitCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The window's designed frame: 696 x 510 at left 192, top 114.
const QRect Designed(192, 114, 696, 510);

class TFitIntoArea : public testing::TestWithParam<TFitCase> {};

TEST_P(TFitIntoArea, KeepsTheDesignedPlaceOrMovesJustEnoughToFit)
{
    EXPECT_EQ(FitIntoArea(Designed, GetParam().Available), GetParam().Expected);
}

// Moves are the least that fit: in RightEdgeTooClose the frame would end at 192 + 696 = 888, past
// 800, so left becomes 800 - 696 = 104 and top stays 114. A side longer than the area shrinks to
// it, as width 640 at left 0 in NarrowerThanTheWindow. OnePixelShort (888 against 887, 624 against
// 623) catches off-by-one errors, easily made since QRect::right() is left + width - 1.
INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, TFitIntoArea,
    testing::Values(TFitCase{"RoomEnough", {0, 0, 1280, 1024}, Designed},
                    TFitCase{"ExactlyTheDesignedPlace", Designed, Designed},
                    TFitCase{"PanelsAroundTheRoom", {40, 32, 1240, 960}, Designed},
                    TFitCase{"RightEdgeTooClose", {0, 0, 800, 800}, {104, 114, 696, 510}},
                    TFitCase{"BottomEdgeTooClose", {0, 0, 1024, 600}, {192, 90, 696, 510}},
                    TFitCase{"BothEdgesTooClose", {0, 0, 800, 600}, {104, 90, 696, 510}},
                    TFitCase{"PanelOnTheLeft", {300, 0, 1000, 1024}, {300, 114, 696, 510}},
                    TFitCase{"PanelAtTheTop", {0, 150, 1280, 874}, {192, 150, 696, 510}},
                    TFitCase{"ScreenRightOfTheFirst", {1280, 0, 1920, 1080}, {1280, 114, 696, 510}},
                    TFitCase{"ScreenAboveTheFirst", {0, -1080, 1920, 1080}, {192, -510, 696, 510}},
                    TFitCase{"NarrowerThanTheWindow", {0, 0, 640, 1024}, {0, 114, 640, 510}},
                    TFitCase{"LowerThanTheWindow", {0, 0, 1280, 480}, {192, 0, 696, 480}},
                    TFitCase{"ScaleTwoOn1280x1024WithPanel", {0, 0, 640, 488}, {0, 0, 640, 488}},
                    TFitCase{"OnePixelShort", {0, 0, 887, 623}, {191, 113, 696, 510}}),
    [](const testing::TestParamInfo<TFitCase>& Info) { return std::string(Info.param.Name); });

} // namespace
