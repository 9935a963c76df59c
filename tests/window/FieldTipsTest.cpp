// The fields' tooltips in the window: each says, as the user types, what
// Create reads from that field (the words themselves are the field reading's
// own, tested on their own), beside the field, clear of the others; and a
// mark inside the field shows while its text reads otherwise.

#include "FieldTips.h"
#include "FieldReadingTip.h"
#include "FormFixture.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

#include <ostream>
#include <string>
#include <vector>

namespace {

// What the user reads in a tooltip.
QString Shown(const QString& ToolTip)
{
    QTextDocument Document;
    Document.setHtml(ToolTip);
    return Document.toPlainText();
}

// The field's tooltip for Text, as the field reading words it.
QString TipFor(TFieldKind Kind, const std::string& Text)
{
    return QString::fromStdString(FieldReadingTip(Kind, Text));
}

// The reading alone, which the mark gives.
QString ReadingFor(TFieldKind Kind, const std::string& Text)
{
    const TFieldReading Reading = ReadFieldText(Kind, Text);
    std::string Said = Reading.Value;
    for (const std::string& Note : Reading.Notes) Said += "\n" + Note;
    return QString::fromStdString(Said);
}

struct TFieldCase {
    const char* Name;
    QLineEdit* TForm1::*Field;
    TFieldKind Kind;
    const char* Default;
};

void PrintTo(const TFieldCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TFieldCase FieldCases[] = {
    {"XOffset", &TForm1::Edit1, TFieldKind::Thousandths, "0"},
    {"YOffset", &TForm1::Edit2, TFieldKind::Thousandths, "0"},
    {"Angle", &TForm1::Edit3, TFieldKind::Degrees, "0"},
    {"Columns", &TForm1::Edit4, TFieldKind::Count, "1"},
    {"Rows", &TForm1::Edit5, TFieldKind::Count, "1"},
    {"PinSpacing", &TForm1::Edit6, TFieldKind::Thousandths, "100"},
    {"RowSpacing", &TForm1::Edit7, TFieldKind::Thousandths, "100"},
    {"PadSize", &TForm1::Edit8, TFieldKind::WholeThousandths, "62"},
    {"HoleSize", &TForm1::Edit9, TFieldKind::WholeThousandths, "42"},
};

class TForm1FieldTips : public TFormTest, public testing::WithParamInterface<TFieldCase> {
protected:
    void SetUp() override
    {
        TFormTest::SetUp();
        // No tooltip of an earlier test still showing.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    QLineEdit* Field() const { return Form.*GetParam().Field; }
    TFieldKind Kind() const { return GetParam().Kind; }
    QAction* Mark() const
    {
        return Field()->findChild<QAction*>(Field()->objectName() + QStringLiteral("Mark"));
    }
    QToolButton* MarkButton() const { return Field()->findChild<QToolButton*>(); }

    void RestPointerOn(QWidget* Widget)
    {
        QTest::mouseMove(Widget);
        ASSERT_TRUE(QTest::qWaitFor([Widget] { return Widget->underMouse(); }));
    }

    // Every other field and every button: what the pointer reaches at its
    // centre and at its corners is the widget itself, and the tooltip
    // covers none of it.
    void ExpectEveryOtherFieldAndButtonClickable() const
    {
        QWidget* ToolTip = nullptr;
        for (QWidget* const Widget : QApplication::topLevelWidgets()) {
            if (Widget->windowType() == Qt::ToolTip && Widget->isVisible()) ToolTip = Widget;
        }
        ASSERT_NE(ToolTip, nullptr);
        std::vector<QWidget*> Others{Form.Button1, Form.Button2, Form.Button3};
        for (const TFieldCase& Other : FieldCases) {
            if (Form.*Other.Field != Field()) Others.push_back(Form.*Other.Field);
        }
        for (QWidget* const Other : Others) {
            SCOPED_TRACE(Other->objectName().toStdString());
            const QRect Inside = Other->rect().adjusted(1, 1, -1, -1);
            for (const QPoint At : {Inside.center(), Inside.topLeft(), Inside.topRight(), Inside.bottomLeft(),
                                    Inside.bottomRight()})
                EXPECT_EQ(QApplication::widgetAt(Other->mapToGlobal(At)), Other);
            EXPECT_FALSE(
                ToolTip->geometry().intersects(QRect(Other->mapToGlobal(QPoint(0, 0)), Other->size())));
        }
        // Beside the field: to its right, level with it.
        const QRect Place(Field()->mapToGlobal(QPoint(0, 0)), Field()->size());
        EXPECT_GT(ToolTip->geometry().left(), Place.right());
        EXPECT_LT(ToolTip->geometry().top(), Place.bottom() + Place.height());
        EXPECT_GT(ToolTip->geometry().bottom(), Place.top() - Place.height());
    }
};

TEST_P(TForm1FieldTips, SayWhatCreateReadsFromTheFieldAsTheUserTypes)
{
    EXPECT_EQ(Field()->text(), QString::fromLatin1(GetParam().Default));
    EXPECT_EQ(Shown(Field()->toolTip()), TipFor(Kind(), GetParam().Default));

    // The pointer rests on the field while the user types.
    RestPointerOn(Field());
    Type(Field(), QStringLiteral("2.54mm"));
    EXPECT_EQ(Shown(Field()->toolTip()), TipFor(Kind(), "2.54mm"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(Shown(QToolTip::text()), TipFor(Kind(), "2.54mm"));

    // Text set by the program changes the tooltip too, without showing it.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    Field()->setText(QStringLiteral("1e400"));
    EXPECT_EQ(Shown(Field()->toolTip()), TipFor(Kind(), "1e400"));
    QApplication::processEvents();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_P(TForm1FieldTips, StandBesideTheFieldWithEveryOtherFieldAndButtonClickable)
{
    // While the tooltip follows the typing: its longest, on the angle.
    RestPointerOn(Field());
    Type(Field(), QStringLiteral("2.54mm"));
    ASSERT_TRUE(QToolTip::isVisible());
    ExpectEveryOtherFieldAndButtonClickable();

    // While the pointer rests on the field, as Qt asks for the tooltip.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint At = Field()->rect().center();
    QHelpEvent Hover(QEvent::ToolTip, At, Field()->mapToGlobal(At));
    QApplication::sendEvent(Field(), &Hover);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(Shown(QToolTip::text()), TipFor(Kind(), "2.54mm"));
    ExpectEveryOtherFieldAndButtonClickable();
}

struct TMarkCase {
    const char* Text;
    bool OnDecimal; // the mark shows on an offset, the angle or a spacing
    bool OnWhole;   // on a count or a size
};

// The texts that every field is shown with in the field reading's own tests.
const TMarkCase MarkCases[] = {
    {"100", false, false}, {"-250", false, false},  {"100.5", false, true}, {"2.54mm", true, true},
    {"1,5", true, true},   {"-10 ", true, true},    {" 12.5", false, true}, {"$1F", true, true},
    {"1e400", true, true}, {"", true, true},        {"45", false, false},   {"-3", false, false},
    {"5.", false, true},   {"2.5E20", false, true},
};

TEST_P(TForm1FieldTips, MarkTheFieldWhileItsTextReadsOtherwiseAndSayWhatItReadsAs)
{
    const QRect Designed = Field()->geometry();
    ASSERT_NE(Mark(), nullptr);
    ASSERT_NE(MarkButton(), nullptr);
    const bool Decimal = Kind() == TFieldKind::Thousandths || Kind() == TFieldKind::Degrees;
    for (const TMarkCase& Case : MarkCases) {
        SCOPED_TRACE(Case.Text);
        Type(Field(), QString::fromLatin1(Case.Text));
        const bool Marked = Decimal ? Case.OnDecimal : Case.OnWhole;
        EXPECT_EQ(Mark()->isVisible(), Marked);
        EXPECT_EQ(MarkButton()->isVisible(), Marked);
        EXPECT_EQ(Marked, !ReadFieldText(Kind(), Case.Text).Notes.empty());
        if (Marked) {
            EXPECT_EQ(Shown(Mark()->toolTip()), ReadingFor(Kind(), Case.Text));
            EXPECT_EQ(MarkButton()->accessibleDescription(), ReadingFor(Kind(), Case.Text));
        }
        // The field keeps its place and size.
        EXPECT_EQ(Field()->geometry(), Designed);
    }
}

TEST_P(TForm1FieldTips, MarksOwnTooltipStandsBesideTheField)
{
    Type(Field(), QStringLiteral("2.54mm"));
    ASSERT_TRUE(MarkButton()->isVisible());
    QToolButton* const Button = MarkButton();
    const QPoint At = Button->rect().center();
    QHelpEvent Hover(QEvent::ToolTip, At, Button->mapToGlobal(At));
    QApplication::sendEvent(Button, &Hover);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(Shown(QToolTip::text()), ReadingFor(Kind(), "2.54mm"));
    ExpectEveryOtherFieldAndButtonClickable();
}

INSTANTIATE_TEST_SUITE_P(FieldTips, TForm1FieldTips, testing::ValuesIn(FieldCases),
                         [](const testing::TestParamInfo<TFieldCase>& Info) {
                             return std::string(Info.param.Name);
                         });

using TForm1FieldTip = TFormTest;

TEST_F(TForm1FieldTip, FollowsEveryKeyAndShowsTheTextAsTyped)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QTest::mouseMove(Form.Edit6);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.Edit6->underMouse(); }));
    Type(Form.Edit6, QStringLiteral("2"));
    EXPECT_EQ(Shown(QToolTip::text()), TipFor(TFieldKind::Thousandths, "2"));
    QTest::keyClicks(Form.Edit6, QStringLiteral(".5"));
    EXPECT_EQ(Shown(QToolTip::text()), TipFor(TFieldKind::Thousandths, "2.5"));
    EXPECT_EQ(Shown(QToolTip::text()), QStringLiteral("reads as 2.5 thousandths of an inch (0.0635 mm)"));
    // Markup in the field is shown as typed, not as markup.
    Type(Form.Edit6, QStringLiteral("<b>1</b>"));
    EXPECT_EQ(Shown(Form.Edit6->toolTip()), TipFor(TFieldKind::Thousandths, "<b>1</b>"));
    EXPECT_TRUE(Shown(Form.Edit6->toolTip()).contains(QStringLiteral("\"<b>1</b>\"")));
    // What Create then uses is what the tooltip said, with the mark showing.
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
    EXPECT_EQ(Shown(Form.Edit4->toolTip()), TipFor(TFieldKind::Count, "2.9"));
}

} // namespace
