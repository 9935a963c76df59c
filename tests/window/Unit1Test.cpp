#include "ArrayPictureView.h"
#include "FormFixture.h"
#include "ModalAnswerer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {

using TForm1Layout = TFormTest;

struct TControlCase {
    QWidget* Control;
    const char* Name;
    QRect Geometry;
    const char* Text;
};

// Every control of the window that Tab reaches, in the order Tab visits
// them from Start; a part of a control that takes the focus (the spin box's
// text) counts as the control.
std::vector<QWidget*> TabOrderFrom(TForm1& Form, QWidget* Start)
{
    std::vector<QWidget*> Order;
    QWidget* Widget = Start;
    do {
        QWidget* Control = Widget;
        while (Control->parentWidget() != nullptr && Control->parentWidget() != Form.ClientArea)
            Control = Control->parentWidget();
        if ((Widget->focusPolicy() & Qt::TabFocus) && Widget->window() == &Form &&
            Widget->isVisibleTo(&Form) && Widget->isEnabled() && (Order.empty() || Order.back() != Control))
            Order.push_back(Control);
        Widget = Widget->nextInFocusChain();
    } while (Widget != Start);
    return Order;
}

// The casts are tried in turn, and a control of another type gives the marker text, so a table row
// with the wrong kind of widget fails its text comparison.
QString TextOf(const QWidget* Control)
{
    if (auto* Edit = qobject_cast<const QLineEdit*>(Control)) return Edit->text();
    if (auto* Button = qobject_cast<const QPushButton*>(Control)) return Button->text();
    if (auto* Pane = qobject_cast<const QPlainTextEdit*>(Control)) return Pane->toPlainText();
    return QStringLiteral("<no text>");
}

TEST_F(TForm1Layout, PlacesEveryFieldButtonAndThePaneAsDesignedInTabOrder)
{
    const TControlCase Cases[] = {
        {Form.Memo1, "Memo1", {264, 72, 377, 329}, "Memo1"},
        {Form.Button1, "Button1", {48, 144, 75, 25}, "Create"},
        {Form.Edit1, "Edit1", {48, 184, 57, 21}, "0"},
        {Form.Edit2, "Edit2", {48, 216, 57, 21}, "0"},
        {Form.Edit3, "Edit3", {48, 248, 57, 21}, "0"},
        {Form.Edit4, "Edit4", {48, 280, 57, 21}, "1"},
        {Form.Edit5, "Edit5", {48, 312, 57, 21}, "1"},
        {Form.Edit6, "Edit6", {48, 344, 57, 21}, "100"},
        {Form.Edit7, "Edit7", {48, 376, 57, 21}, "100"},
        {Form.Button2, "Button2", {48, 88, 75, 25}, "Save"},
        {Form.Edit8, "Edit8", {48, 408, 57, 21}, "62"},
        {Form.Edit9, "Edit9", {48, 440, 57, 21}, "42"},
        {Form.Button3, "Button3", {424, 424, 75, 25}, "Clear"},
    };
    std::vector<QWidget*> Expected;
    for (const TControlCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_NE(Case.Control, nullptr);
        EXPECT_EQ(Case.Control->objectName(), QString::fromLatin1(Case.Name));
        EXPECT_EQ(Case.Control->parentWidget(), Form.ClientArea);
        EXPECT_EQ(Case.Control->geometry(), Case.Geometry);
        EXPECT_TRUE(Case.Control->isVisible());
        EXPECT_EQ(TextOf(Case.Control), QString::fromLatin1(Case.Text));
        Expected.push_back(Case.Control);
    }

    // The tab order: every control of the window that Tab can reach, in the
    // order Tab visits them from the pane (a control whose focus goes to a
    // part of it counted once); the numbering's and the tabs after them.
    for (QWidget* const Control :
         {static_cast<QWidget*>(Form.ComboBox1), static_cast<QWidget*>(Form.SpinEdit1),
          static_cast<QWidget*>(Form.TabControl1)})
        Expected.push_back(Control);
    EXPECT_EQ(TabOrderFrom(Form, Form.Memo1), Expected);
}

TEST_F(TForm1Layout, TheBandAboveThePaneHoldsTheNumberingAndTheTabsOfListingAndPicture)
{
    const std::pair<QWidget*, const char*> Controls[] = {
        {Form.ComboBox1, "ComboBox1"}, {Form.SpinEdit1, "SpinEdit1"},     {Form.Label10, "Label10"},
        {Form.Label11, "Label11"},     {Form.TabControl1, "TabControl1"},
    };
    const std::vector<QWidget*> Designed{Form.Memo1,  Form.Button1, Form.Button2, Form.Button3, Form.Edit1,
                                         Form.Edit2,  Form.Edit3,   Form.Edit4,   Form.Edit5,   Form.Edit6,
                                         Form.Edit7,  Form.Edit8,   Form.Edit9,   Form.Label1,  Form.Label2,
                                         Form.Label3, Form.Label4,  Form.Label5,  Form.Label6,  Form.Label7,
                                         Form.Label8, Form.Label9};
    for (const auto& [Control, Name] : Controls) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Control->objectName(), QString::fromLatin1(Name));
        EXPECT_EQ(Control->parentWidget(), Form.ClientArea);
        EXPECT_TRUE(Control->isVisible());
        // Above the pane, over its width, clear of every designed control
        // and of one another.
        const QRect Place = Control->geometry();
        EXPECT_GE(Place.top(), 0);
        EXPECT_LE(Place.bottom(), 71);
        EXPECT_GE(Place.left(), 264);
        EXPECT_LE(Place.right(), 640);
        for (QWidget* const Other : Designed)
            EXPECT_FALSE(Place.intersects(Other->geometry())) << qPrintable(Other->objectName());
        for (const auto& [Neighbour, NeighbourName] : Controls) {
            if (Neighbour != Control) {
                EXPECT_FALSE(Place.intersects(Neighbour->geometry())) << NeighbourName;
            }
        }
    }
    EXPECT_EQ(Form.TabControl1->geometry().bottom(), 71);
    EXPECT_EQ(Form.Label10->text(), QStringLiteral("Numbering"));
    EXPECT_EQ(Form.Label10->buddy(), Form.ComboBox1);
    EXPECT_EQ(Form.Label11->text(), QStringLiteral("First number"));
    EXPECT_EQ(Form.Label11->buddy(), Form.SpinEdit1);
    QStringList Orders;
    for (int Index = 0; Index < Form.ComboBox1->count(); ++Index)
        Orders.append(Form.ComboBox1->itemText(Index));
    EXPECT_EQ(Orders, QStringList({QStringLiteral("rows"), QStringLiteral("columns"),
                                   QStringLiteral("rows-snake"), QStringLiteral("columns-snake"),
                                   QStringLiteral("around"), QStringLiteral("grid")}));
    EXPECT_EQ(Form.ComboBox1->currentText(), QStringLiteral("rows"));
    EXPECT_EQ(Form.SpinEdit1->value(), 1);
    // From 0 to nine digits, as the command's --first-number.
    EXPECT_EQ(Form.SpinEdit1->minimum(), 0);
    EXPECT_EQ(Form.SpinEdit1->maximum(), 999999999);
    ASSERT_EQ(Form.TabControl1->count(), 2);
    EXPECT_EQ(Form.TabControl1->tabText(0), QStringLiteral("Listing"));
    EXPECT_EQ(Form.TabControl1->tabText(1), QStringLiteral("Picture"));

    // The picture takes the pane's place while its tab is chosen, and Tab
    // reaches it there after the tabs.
    EXPECT_EQ(Form.TabControl1->currentIndex(), 0);
    EXPECT_FALSE(Form.PaintBox1->isVisible());
    QTest::mouseClick(Form.TabControl1, Qt::LeftButton, {}, Form.TabControl1->tabRect(1).center());
    EXPECT_TRUE(Form.PaintBox1->isVisible());
    EXPECT_FALSE(Form.Memo1->isVisible());
    EXPECT_EQ(Form.PaintBox1->geometry(), QRect(264, 72, 377, 329));
    EXPECT_EQ(Form.PaintBox1->objectName(), QStringLiteral("PaintBox1"));
    const std::vector<QWidget*> PictureOrder = TabOrderFrom(Form, Form.Button1);
    ASSERT_FALSE(PictureOrder.empty());
    EXPECT_EQ(PictureOrder.back(), Form.PaintBox1);
    QTest::mouseClick(Form.TabControl1, Qt::LeftButton, {}, Form.TabControl1->tabRect(0).center());
    EXPECT_TRUE(Form.Memo1->isVisible());
    EXPECT_FALSE(Form.PaintBox1->isVisible());
    EXPECT_EQ(Form.Memo1->geometry(), QRect(264, 72, 377, 329));
}

TEST_F(TForm1Layout, NamesThePaneAndKeepsTheNamesOfFieldsAndButtonsForScreenReaders)
{
    const std::pair<QWidget*, const char*> Cases[] = {
        {Form.Memo1, "Pad listing"},
        {Form.Button1, "Create"},
        {Form.Button2, "Save"},
        {Form.Button3, "Clear"},
        {Form.Edit1, "X Offset in 1/1000s"},
        {Form.Edit2, "Y Offset in 1/1000s"},
        {Form.Edit3, "Angle in degrees"},
        {Form.Edit4, "Number of columns"},
        {Form.Edit5, "Number of rows"},
        {Form.Edit6, "Pin Spacing in 1/1000s"},
        {Form.Edit7, "Row Spacing in 1/1000s"},
        {Form.Edit8, "Pad size 1/1000s"},
        {Form.Edit9, "Hole size 1/1000s"},
    };
    for (const auto& [Control, Name] : Cases) {
        SCOPED_TRACE(Name);
        QAccessibleInterface* const Accessible = QAccessible::queryAccessibleInterface(Control);
        ASSERT_NE(Accessible, nullptr);
        EXPECT_EQ(Accessible->text(QAccessible::Name), QString::fromLatin1(Name));
    }
    // The numbering's choices are named after their labels, and labelled by
    // them (where Qt names a combo box by its value, as on Linux, the
    // label gives it its name).
    for (const auto& [Control, Name] :
         {std::pair<QWidget*, const char*>{Form.ComboBox1, "Numbering"}, {Form.SpinEdit1, "First number"}}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Control->accessibleName(), QString::fromLatin1(Name));
        QStringList Labels;
        for (const auto& [Label, Relation] :
             QAccessible::queryAccessibleInterface(Control)->relations(QAccessible::Label))
            Labels.append(Label->text(QAccessible::Name));
        EXPECT_EQ(Labels, QStringList{QString::fromLatin1(Name)});
    }
    QAccessibleInterface* const Pane = QAccessible::queryAccessibleInterface(Form.Memo1);
    EXPECT_EQ(Pane->role(), QAccessible::EditableText);
    EXPECT_EQ(Pane->text(QAccessible::Description),
              QStringLiteral("The board listing that Create generates and Save writes; it can be "
                             "edited"));
}

struct TLabelCase {
    QLabel* Label;
    const char* Name;
    QPoint Position;
    // A lower bound, not an exact width: the label may be wider where the font in use needs more
    // room.
    int DesignedWidth;
    const char* Text;
    QLineEdit* Field;
};

TEST_F(TForm1Layout, LabelsShowTheirWholeTextBesideTheirFields)
{
    // Every label keeps the same offset from its field. Edit1 covers columns 48 to 104 and Label1
    // starts at 112, leaving seven pixels between them, and its top at 192 is eight below the
    // field's 184.
    const TLabelCase Cases[] = {
        {Form.Label1, "Label1", {112, 192}, 92, "X Offset in 1/1000s", Form.Edit1},
        {Form.Label2, "Label2", {112, 224}, 92, "Y Offset in 1/1000s", Form.Edit2},
        {Form.Label3, "Label3", {112, 256}, 79, "Angle in degrees", Form.Edit3},
        {Form.Label4, "Label4", {112, 288}, 91, "Number of columns", Form.Edit4},
        {Form.Label5, "Label5", {112, 320}, 74, "Number of rows", Form.Edit5},
        {Form.Label6, "Label6", {112, 352}, 111, "Pin Spacing in 1/1000s", Form.Edit6},
        {Form.Label7, "Label7", {112, 384}, 118, "Row Spacing in 1/1000s", Form.Edit7},
        {Form.Label8, "Label8", {112, 416}, 83, "Pad size 1/1000s", Form.Edit8},
        {Form.Label9, "Label9", {112, 448}, 86, "Hole size 1/1000s", Form.Edit9},
    };
    for (const TLabelCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_NE(Case.Label, nullptr);
        EXPECT_EQ(Case.Label->objectName(), QString::fromLatin1(Case.Name));
        EXPECT_EQ(Case.Label->parentWidget(), Form.ClientArea);
        EXPECT_EQ(Case.Label->text(), QString::fromLatin1(Case.Text));
        // The buddy ties a label to its field, so a label standing beside the right field but tied
        // to another fails here.
        EXPECT_EQ(Case.Label->buddy(), Case.Field);
        EXPECT_EQ(Case.Label->pos(), Case.Position);
        const QFontMetrics Metrics(Case.Label->font());
        const QRect Needed = Metrics.boundingRect(Case.Label->text());
        EXPECT_GE(Case.Label->width(), Case.DesignedWidth);
        // Checked besides the designed width because a wider font could need more than that and
        // the text would be cut off.
        EXPECT_GE(Case.Label->width(), Metrics.horizontalAdvance(Case.Label->text()));
        EXPECT_GE(Case.Label->height(), std::max(13, Needed.height()));
    }
}

TEST_F(TForm1Layout, StartsAtItsPlaceWithTheDesignedClientAreaAndFont)
{
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Rotated pad array generator for Protel Autotrax"));
    // The position is that of the frame, while the size below is that of the area inside it, so
    // the window manager's borders do not count towards 688 x 483.
    EXPECT_EQ(Form.frameGeometry().topLeft(), QPoint(192, 114));
    EXPECT_EQ(Form.geometry().size(), QSize(688, 483));
    EXPECT_EQ(Form.ClientArea->size(), QSize(688, 483));
    // The viewport is exactly as large as the client area; one pixel less in either direction
    // would bring up a scroll bar.
    EXPECT_EQ(Form.ScrollArea->viewport()->size(), QSize(688, 483));
    EXPECT_FALSE(Form.ScrollArea->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Form.ScrollArea->verticalScrollBar()->isVisible());
    // QFontInfo describes the font that is really used, whereas the label's own font() only tells
    // what was asked for.
    EXPECT_EQ(QFontInfo(Form.Label1->font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(Form.Memo1->font()).pixelSize(), 11);
}

TEST_F(TForm1Layout, ASmallerWindowKeepsTheControlsInPlaceAndScrollsToThem)
{
    Form.resize(400, 300);
    // The new size reaches the scroll area and its bars through events, so they have to be handled
    // before anything is measured.
    QApplication::processEvents();
    QScrollBar* const Across = Form.ScrollArea->horizontalScrollBar();
    QScrollBar* const Down = Form.ScrollArea->verticalScrollBar();
    ASSERT_TRUE(Across->isVisible());
    ASSERT_TRUE(Down->isVisible());
    // The range is what does not fit. It is taken from the viewport and not from the 400 pixels of
    // the window, since the vertical bar takes some of that width: a viewport of 385 would give
    // 688 - 385 = 303.
    EXPECT_EQ(Across->maximum(), 688 - Form.ScrollArea->viewport()->width());
    EXPECT_EQ(Down->maximum(), 483 - Form.ScrollArea->viewport()->height());
    EXPECT_EQ(Form.ClientArea->size(), QSize(688, 483));
    EXPECT_EQ(Form.Button3->geometry(), QRect(424, 424, 75, 25));

    // Growing past the designed size must not stretch the client area: it stays 688 x 483 and the
    // rest of the window is left over.
    Form.resize(1000, 800);
    QApplication::processEvents();
    EXPECT_FALSE(Across->isVisible());
    EXPECT_FALSE(Down->isVisible());
    EXPECT_EQ(Form.ClientArea->size(), QSize(688, 483));
    EXPECT_EQ(Form.Memo1->geometry(), QRect(264, 72, 377, 329));
}

TEST_F(TForm1Layout, ThePaneTakesTheFocusFirstAndWrapsWithoutScrollBars)
{
    // Qt reports no focus widget until the window is active, so the check after this has to wait
    // for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_EQ(QApplication::focusWidget(), Form.Memo1);
    EXPECT_EQ(Form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // A line far wider than the pane wraps and shows no scroll bar.
    Form.Memo1->setPlainText(QString(400, u'W'));
    QApplication::processEvents();
    // The text is a single block without spaces, so more than one line in its layout can come only
    // from wrapping inside the word.
    EXPECT_GT(Form.Memo1->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_FALSE(Form.Memo1->horizontalScrollBar()->isVisible());
    // Far more lines than the pane shows: still no scroll bar.
    Form.Memo1->setPlainText(QString(QStringLiteral("line\n")).repeated(200));
    QApplication::processEvents();
    EXPECT_FALSE(Form.Memo1->verticalScrollBar()->isVisible());
}

TEST_F(TForm1Layout, EnterAndEscapePressNoButton)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Form.Memo1->setPlainText(QStringLiteral("kept"));
    // Any button pressed would change the pane or open a modal window.
    AnswerModals({}, [&] {
        // The fields are tried as well as the buttons because a default button would react to
        // Enter pressed in a field.
        for (QWidget* Control :
             std::vector<QWidget*>{Form.Edit1, Form.Edit9, Form.Button1, Form.Button2, Form.Button3}) {
            Control->setFocus();
            // Return and Enter are two keys to Qt, the main one and the one on the keypad, so both
            // are sent.
            QTest::keyClick(Control, Qt::Key_Return);
            QTest::keyClick(Control, Qt::Key_Enter);
            QTest::keyClick(Control, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(Pane(), QStringLiteral("kept"));
    // Escape could also have closed the window without changing the pane.
    EXPECT_TRUE(Form.isVisible());
}

using TForm1Create = TFormTest;

TEST_F(TForm1Create, FillsThePaneWithTheDefaultListing)
{
    Click(Form.Button1);
    EXPECT_EQ(Pane(), DefaultPane);
    // An override cursor set during the work must be gone again, or it would cover the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TForm1Create, ReplacesHandEditsAndGivesTheSameTextAgain)
{
    Form.Memo1->setFocus();
    QTest::keyClicks(Form.Memo1, QStringLiteral(" typed by hand"));
    QTest::keyClick(Form.Memo1, Qt::Key_Return);
    QTest::keyClicks(Form.Memo1, QStringLiteral("and a second line"));
    // The typed text stands in front of the initial "Memo1" because the text cursor starts at the
    // beginning of the pane.
    ASSERT_EQ(Pane(), QStringLiteral(" typed by hand\nand a second lineMemo1"));
    Click(Form.Button1);
    EXPECT_EQ(Pane(), DefaultPane);
    Click(Form.Button1);
    EXPECT_EQ(Pane(), DefaultPane);
}

TEST_F(TForm1Create, ShowsTheArrayTypedIntoTheFields)
{
    Type(Form.Edit1, QStringLiteral("100.5"));
    Type(Form.Edit2, QStringLiteral("-250"));
    Type(Form.Edit4, QStringLiteral("2"));
    Type(Form.Edit8, QStringLiteral("-5"));
    Type(Form.Edit9, QStringLiteral("30"));
    Click(Form.Button1);
    // With the angle at 0, columns advance along Y: the second pad is at -250 + 100 = -150, using
    // the default pin spacing, while X stays 100.5. The pad size appears twice in each pad line,
    // and its minus sign is kept.
    EXPECT_EQ(Pane(), QStringLiteral("PCB FILE 4\n"
                                     "FP\n100.5 -250 -5 -5 1 30 1 13\n0\n"
                                     "FP\n100.5 -150 -5 -5 1 30 1 13\n0\n"
                                     "ENDPCB"));
}

struct TErrorCase {
    const char* Name;
    // Pointers to members, not widgets, because the window they are applied to is created only
    // inside the loop.
    std::vector<std::pair<QLineEdit * TForm1::*, const char*>> Fields;
    const char* Shown;
    const char* PaneAfter; // nullptr: the pane as it was
};

TEST_F(TForm1Create, ShowsErrorsInTheErrorBoxAndLeavesThePaneAsTheErrorLeftIt)
{
    // What is left in the pane tells how far Create got. Errors in reading the fields and the pad
    // limit, 4000 * 2501 = 10004000, come before the pane is touched. Errors in generating leave
    // what was written so far: the first pad where the second fails, or just the header where
    // there are no columns and the second row's term fails. The last case shows that the fields
    // are read before the pads are counted, as its overflow is reported and not its huge pad
    // count.
    const TErrorCase Cases[] = {
        {"reading overflow", {{&TForm1::Edit3, "1e400"}}, "Floating point overflow.", nullptr},
        {"overflow in a later field", {{&TForm1::Edit7, "-1E309"}}, "Floating point overflow.", nullptr},
        {"generation error",
         {{&TForm1::Edit6, "1E20"}, {&TForm1::Edit4, "2"}},
         "Invalid floating point operation.",
         "PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0"},
        {"row term error",
         {{&TForm1::Edit4, "0"}, {&TForm1::Edit5, "2"}, {&TForm1::Edit7, "1E300"}},
         "Invalid floating point operation.",
         "PCB FILE 4"},
        {"pad limit",
         {{&TForm1::Edit4, "4000"}, {&TForm1::Edit5, "2501"}},
         "Too many pads: 10004000 requested, at most 10000000.",
         nullptr},
        {"reading error before the pad limit",
         {{&TForm1::Edit4, "$7FFFFFFF"}, {&TForm1::Edit5, "$7FFFFFFF"}, {&TForm1::Edit2, "1e999"}},
         "Floating point overflow.",
         nullptr},
    };
    for (const TErrorCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TForm1 Fresh;
        Fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fresh));
        for (const auto& [Field, Text] : Case.Fields) Type(Fresh.*Field, QString::fromLatin1(Text));
        const QString Before = QStringLiteral("hand edit\nkept");
        // Text that Create would never produce, so an untouched pane can be told from a rewritten
        // one.
        Fresh.Memo1->setPlainText(Before);

        TBoxSeen Box;
        AnswerModals({PressInBox(Box, QStringLiteral("OK"))}, [&] { Click(Fresh.Button1); });
        EXPECT_EQ(Box.Title, TestTitle());
        EXPECT_EQ(Box.Text, QString::fromLatin1(Case.Shown));
        EXPECT_EQ(Box.Icon, QMessageBox::Critical);
        EXPECT_EQ(Box.Buttons, QStringList{QStringLiteral("OK")});
        // For the generation errors the old text must be gone, replaced by the part that was
        // finished.
        EXPECT_EQ(Fresh.Memo1->toPlainText(), Case.PaneAfter ? QString::fromLatin1(Case.PaneAfter) : Before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // The window goes on working after the error.
        for (const auto& [Field, Text] : Case.Fields) Type(Fresh.*Field, QStringLiteral("1"));
        // The loop above put 1 into each field the case had changed, which is the default only for
        // the column and row counts. The other fields get their own defaults back here, or the
        // listing would differ from DefaultPane.
        Type(Fresh.Edit3, QStringLiteral("0"));
        Type(Fresh.Edit6, QStringLiteral("100"));
        Type(Fresh.Edit7, QStringLiteral("100"));
        Type(Fresh.Edit1, QStringLiteral("0"));
        Type(Fresh.Edit2, QStringLiteral("0"));
        // The empty list means that no modal window is expected this time.
        AnswerModals({}, [&] { Click(Fresh.Button1); });
        EXPECT_EQ(Fresh.Memo1->toPlainText(), DefaultPane);
    }
}

using TForm1Clear = TFormTest;

TEST_F(TForm1Clear, EmptiesThePaneAndNothingElse)
{
    Type(Form.Edit4, QStringLiteral("3"));
    Click(Form.Button3);
    EXPECT_EQ(Pane(), QString());
    EXPECT_EQ(Form.Edit4->text(), QStringLiteral("3"));
    Click(Form.Button1);
    // Makes sure there is a listing to remove; otherwise the second Clear would prove nothing.
    ASSERT_NE(Pane(), QString());
    Click(Form.Button3);
    EXPECT_EQ(Pane(), QString());
    // An empty QTextDocument still has one block, so 1 is the lowest count there is.
    EXPECT_EQ(Form.Memo1->document()->blockCount(), 1);
}

} // namespace
