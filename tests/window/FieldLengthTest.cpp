/*
 * Checks that the window's nine fields neither refuse nor cut long text, and that Create reads
 * such text to its last character.
 */
#include "FormFixture.h"

#include <QString>

namespace {

using TForm1Fields = TFormTest;

TEST_F(TForm1Fields, TakeTextOfAnyLength)
{
    // Longer than Qt's default limit of 32767 characters, pasted or typed.
    const QString Long = QString(40000, u'7');
    for (QLineEdit* const Field : {Form.Edit1, Form.Edit2, Form.Edit3, Form.Edit4, Form.Edit5, Form.Edit6,
                                   Form.Edit7, Form.Edit8, Form.Edit9}) {
        SCOPED_TRACE(Field->objectName().toStdString());
        const QString Before = Field->text();
        Field->setText(Long);
        EXPECT_EQ(Field->text().size(), Long.size());
        EXPECT_TRUE(Field->text() == Long);
        // Filled exactly to 32767 characters, so the two typed keys are the ones that cross the
        // limit: 32767 + 2 = 32769.
        Field->setText(QString(32767, u'0'));
        Field->setFocus();
        QTest::keyClick(Field, Qt::Key_End);
        QTest::keyClicks(Field, QStringLiteral("12"));
        EXPECT_EQ(Field->text().size(), 32769);
        EXPECT_TRUE(Field->text() == QString(32767, u'0') + QStringLiteral("12"));
        Field->setText(Before);
    }
}

TEST_F(TForm1Fields, ReadTheWholeTextOfALongField)
{
    // 32,766 zeros and then 90: an angle of 90 degrees, not of 9.
    Form.Edit3->setText(QString(32766, u'0') + QStringLiteral("90"));
    Type(Form.Edit4, QStringLiteral("2"));
    Click(Form.Button1);
    // The second pad shows the angle: with a pin spacing of 100 it stands at "100 0" for 90
    // degrees, where 0 degrees would put it at "0 100".
    EXPECT_EQ(Pane(), QStringLiteral("PCB FILE 4\n"
                                     "FP\n0 0 62 62 1 42 1 13\n0\n"
                                     "FP\n100 0 62 62 1 42 1 13\n0\n"
                                     "ENDPCB"));
}

} // namespace
