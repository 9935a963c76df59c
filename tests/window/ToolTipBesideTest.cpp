// Where a tooltip stands beside its field, in the cases that the window's
// own layout does not reach: a neighbour in the way, no free place, the
// screen's edges.

#include "ToolTipBeside.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <QSize>

#include <ostream>

namespace {

struct TPlaceCase {
    const char* Name;
    QRect Field;
    QSize Size;
    // A neighbour matters only where the tooltip would cover it. The one at (100, 332) shares rows
    // with a tooltip on rows 300 to 349, but its columns end at 156, so the tooltip stays level.
    QList<QRect> Others;
    // At the right edge the tooltip moves left until it fits, even over its field: 1024 - 300 =
    // 724. At the bottom, 740 + 50 would pass 768, and the expected top is 711, which puts the
    // tooltip's last row at 760, level with the field's.
    QRect Screen;
    // Two columns stay free beside the field: it ends at 156, so the tooltip starts at 159.
    QRect Place;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TPlaceCase.
void PrintTo(const TPlaceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TToolTipPlace : public testing::TestWithParam<TPlaceCase> {};

TEST_P(TToolTipPlace, StandsRightOfTheFieldAsNearItsTopAsIsFree)
{
    const TPlaceCase& Case = GetParam();
    EXPECT_EQ(ToolTipPlace(Case.Field, Case.Size, Case.Others, Case.Screen), Case.Place);
}

const QRect Field(100, 300, 57, 21); // right edge 156, bottom 320
const QRect Screen(0, 0, 1024, 768);

// Of the places above and below an obstacle, the one nearer the field's top wins. For the button
// on rows 290 to 314, below means 317, which is 17 pixels away, while above would mean 290 - 2 -
// 50 = 238, which is 62 away. The strip on rows 0 to 767 leaves nothing free, so the tooltip keeps
// the field's top and covers part of it.
INSTANTIATE_TEST_SUITE_P(Places, TToolTipPlace,
                         testing::Values(TPlaceCase{"level with the field",
                                                    Field,
                                                    QSize(300, 50),
                                                    {QRect(100, 332, 57, 21)},
                                                    Screen,
                                                    QRect(159, 300, 300, 50)},
                                         // A button to the right below: the tooltip ends above it, two pixels
                                         // clear, which is nearer than below it.
                                         TPlaceCase{"above a button in the way",
                                                    Field,
                                                    QSize(300, 50),
                                                    {QRect(300, 330, 75, 25)},
                                                    Screen,
                                                    QRect(159, 278, 300, 50)},
                                         TPlaceCase{"below a button in the way",
                                                    Field,
                                                    QSize(300, 50),
                                                    {QRect(300, 290, 75, 25)},
                                                    Screen,
                                                    QRect(159, 317, 300, 50)},
                                         TPlaceCase{"at the field's top where nothing is free",
                                                    Field,
                                                    QSize(300, 50),
                                                    {QRect(160, 0, 20, 768)},
                                                    Screen,
                                                    QRect(159, 300, 300, 50)},
                                         TPlaceCase{"moved left at the screen's right edge",
                                                    QRect(900, 300, 57, 21),
                                                    QSize(300, 50),
                                                    {},
                                                    Screen,
                                                    QRect(724, 300, 300, 50)},
                                         TPlaceCase{"raised at the screen's bottom",
                                                    QRect(100, 740, 57, 21),
                                                    QSize(300, 50),
                                                    {},
                                                    Screen,
                                                    QRect(159, 711, 300, 50)}),
                         TCaseName());

} // namespace
