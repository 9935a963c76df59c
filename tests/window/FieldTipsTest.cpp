// The fields' tooltips in the window: each says, as the user types, what
// Create reads from that field.

#include "FormFixture.h"

#include <QApplication>
#include <QTextDocument>
#include <QToolTip>

#include <ostream>
#include <string>

namespace {

// What the user reads in a tooltip.
QString Shown(const QString& ToolTip)
{
    QTextDocument Document;
    Document.setHtml(ToolTip);
    return Document.toPlainText();
}

struct TFieldCase {
    const char* Name;
    QLineEdit* TForm1::*Field;
    const char* Initial;     // the tooltip for the default text
    const char* Typed;       // the tooltip for "2.54mm"
    const char* Overflowing; // the tooltip for "1e400"
};

void PrintTo(const TFieldCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const char* const DecimalDistance = "reads as 254 thousandths of an inch (6.4516 mm)\n"
                                    "the reading stops at \"mm\" after \"2.54\", and the rest is ignored\n"
                                    "so the digits read count as a whole number, without the decimal point";
const char* const Overflow = "Create stops with the error \"Floating point overflow.\"\n"
                             "the number is too large for the field";
const char* const CountOf1e400 = "reads as 1\n"
                                 "the reading stops at \"e400\" after \"1\", and the rest is ignored\n"
                                 "this field takes whole numbers only";
const char* const SizeOf1e400 = "reads as 1 thousandth of an inch (0.0254 mm)\n"
                                "the reading stops at \"e400\" after \"1\", and the rest is ignored\n"
                                "this field takes whole numbers only";

class TForm1FieldTips : public TFormTest, public testing::WithParamInterface<TFieldCase> {};

TEST_P(TForm1FieldTips, ShowWhatCreateReadsInTheFieldsUnitAsTheUserTypes)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QLineEdit* const Field = Form.*GetParam().Field;
    EXPECT_EQ(Shown(Field->toolTip()), QString::fromLatin1(GetParam().Initial));

    // The pointer rests on the field while the user types.
    QTest::mouseMove(Field);
    ASSERT_TRUE(QTest::qWaitFor([Field] { return Field->underMouse(); }));
    Type(Field, QStringLiteral("2.54mm"));
    const QString Expected = QString::fromLatin1(GetParam().Typed);
    EXPECT_EQ(Shown(Field->toolTip()), Expected);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(Shown(QToolTip::text()), Expected);

    // Text set by the program changes the tooltip too, without showing it.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    Field->setText(QStringLiteral("1e400"));
    EXPECT_EQ(Shown(Field->toolTip()), QString::fromLatin1(GetParam().Overflowing));
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    FieldTips, TForm1FieldTips,
    testing::Values(TFieldCase{"XOffset", &TForm1::Edit1, "reads as 0 thousandths of an inch (0 mm)",
                               DecimalDistance, Overflow},
                    TFieldCase{"YOffset", &TForm1::Edit2, "reads as 0 thousandths of an inch (0 mm)",
                               DecimalDistance, Overflow},
                    TFieldCase{"Angle", &TForm1::Edit3, "reads as 0 degrees",
                               "reads as 254 degrees\n"
                               "the reading stops at \"mm\" after \"2.54\", and the rest is ignored\n"
                               "so the digits read count as a whole number, without the decimal point",
                               Overflow},
                    TFieldCase{"Columns", &TForm1::Edit4, "reads as 1",
                               "reads as 2\n"
                               "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                               "this field takes whole numbers only",
                               CountOf1e400},
                    TFieldCase{"Rows", &TForm1::Edit5, "reads as 1",
                               "reads as 2\n"
                               "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                               "this field takes whole numbers only",
                               CountOf1e400},
                    TFieldCase{"PinSpacing", &TForm1::Edit6, "reads as 100 thousandths of an inch (2.54 mm)",
                               DecimalDistance, Overflow},
                    TFieldCase{"RowSpacing", &TForm1::Edit7, "reads as 100 thousandths of an inch (2.54 mm)",
                               DecimalDistance, Overflow},
                    TFieldCase{"PadSize", &TForm1::Edit8, "reads as 62 thousandths of an inch (1.5748 mm)",
                               "reads as 2 thousandths of an inch (0.0508 mm)\n"
                               "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                               "this field takes whole numbers only",
                               SizeOf1e400},
                    TFieldCase{"HoleSize", &TForm1::Edit9, "reads as 42 thousandths of an inch (1.0668 mm)",
                               "reads as 2 thousandths of an inch (0.0508 mm)\n"
                               "the reading stops at \".54mm\" after \"2\", and the rest is ignored\n"
                               "this field takes whole numbers only",
                               SizeOf1e400}),
    [](const testing::TestParamInfo<TFieldCase>& Info) { return std::string(Info.param.Name); });

using TForm1FieldTip = TFormTest;

TEST_F(TForm1FieldTip, FollowsEveryKeyAndShowsTheTextAsTyped)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QTest::mouseMove(Form.Edit6);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.Edit6->underMouse(); }));
    Type(Form.Edit6, QStringLiteral("2"));
    EXPECT_EQ(Shown(QToolTip::text()), QStringLiteral("reads as 2 thousandths of an inch (0.0508 mm)"));
    QTest::keyClicks(Form.Edit6, QStringLiteral(".5"));
    EXPECT_EQ(Shown(QToolTip::text()), QStringLiteral("reads as 2.5 thousandths of an inch (0.0635 mm)"));
    // Markup in the field is shown as typed, not as markup.
    Type(Form.Edit6, QStringLiteral("<b>1</b>"));
    EXPECT_EQ(Shown(Form.Edit6->toolTip()),
              QStringLiteral("reads as 0 thousandths of an inch (0 mm)\n"
                             "the reading stops at \"<b>1</b>\" before any digit, and the rest is "
                             "ignored\n"
                             "there are no digits before it, so it reads as 0"));
    // What Create then uses is what the tooltip said.
    Type(Form.Edit6, QStringLiteral("2.54mm"));
    Type(Form.Edit4, QStringLiteral("2"));
    Click(Form.Button1);
    EXPECT_EQ(Pane().toStdString(), QStringLiteral("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\n"
                                                   "FP\n0 254 62 62 1 42 1 13\n0\nENDPCB")
                                        .toStdString());
}

TEST_F(TForm1FieldTip, ComesUpWhileTypingOnlyWhereThePointerRestsOnTheField)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    // The pointer on the pane: typing into a field changes its tooltip for the
    // next time the pointer rests on it, and pops up nothing over the window.
    QTest::mouseMove(Form.Memo1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.Memo1->underMouse(); }));
    Type(Form.Edit4, QStringLiteral("2.9"));
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(Shown(Form.Edit4->toolTip()),
              QStringLiteral("reads as 2\n"
                             "the reading stops at \".9\" after \"2\", and the rest is ignored\n"
                             "this field takes whole numbers only"));
}

} // namespace
