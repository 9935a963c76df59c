#pragma once

#include "QtPrinting.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// A freshly started window, shown offscreen, driven like a user does.
class TFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    // Replaces the field's text by typing.
    static void Type(QLineEdit* Field, const QString& Text)
    {
        Field->setFocus();
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Field, Qt::Key_Delete);
        QTest::keyClicks(Field, Text);
    }

    static void Click(QPushButton* Button) { QTest::mouseClick(Button, Qt::LeftButton); }

    QString Pane() const { return Form.Memo1->toPlainText(); }

    // The title of every error box in these tests: the test program's name.
    static QString TestTitle() { return QStringLiteral("window_tests"); }

    TForm1 Form;
};

// The default listing as the pane shows it.
inline const QString DefaultPane = QStringLiteral("PCB FILE 4\nFP\n0 0 62 62 1 42 1 13\n0\nENDPCB");
