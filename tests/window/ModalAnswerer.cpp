/*
 * Lets a test run an action that blocks in modal windows: a timer keeps firing inside each
 * window's own event loop, finds the active modal window and hands it to the next step. The steps
 * built here are closures that first note what the window shows, where asked to, and then press
 * keys or click to close it. Those that fill a Seen struct hold a reference to it, so it must
 * outlive the call that runs them.
 */
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

void AnswerModals(const std::vector<TModalStep>& Steps, const std::function<void()>& Action)
{
    std::size_t Next = 0;
    // Becomes null when the window is destroyed, so a later window at the same address still
    // counts as new.
    QPointer<QWidget> Answered;
    QDeadlineTimer StillOpenSince;
    QTimer Poll;
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        QWidget* const Modal = QApplication::activeModalWidget();
        if (Modal == nullptr || !Modal->isVisible()) return;
        if (Modal == Answered.data()) {
            // A step that did not close its window would hang the test.
            if (StillOpenSince.hasExpired()) {
                ADD_FAILURE() << "modal window left open: " << Modal->windowTitle().toStdString();
                if (auto* Dialog = qobject_cast<QDialog*>(Modal)) Dialog->reject();
            }
            return;
        }
        Answered = Modal;
        StillOpenSince = QDeadlineTimer(5000);
        // Rejecting the window lets Action return, so the test fails instead of hanging.
        if (Next == Steps.size()) {
            ADD_FAILURE() << "unexpected modal window: " << Modal->windowTitle().toStdString();
            if (auto* Dialog = qobject_cast<QDialog*>(Modal)) Dialog->reject();
            return;
        }
        // Answered from the event loop, not from inside this slot: a step
        // whose click opens a further modal window must not block the poll
        // that answers that window.
        const TModalStep& Step = Steps[Next++];
        // Step refers to an element of Steps, so it stays valid after this slot returns. With
        // Modal as the context object, Qt drops the queued call if the window is destroyed first.
        QMetaObject::invokeMethod(
            Modal, [&Step, Modal] { Step(Modal); }, Qt::QueuedConnection);
    });
    // Must run before Action, which may not return until its windows have been answered.
    Poll.start();
    Action();
    Poll.stop();
    // Next counts the steps handed out: two steps but only one window gives 1 against 2.
    EXPECT_EQ(Next, Steps.size()) << "modal windows that never came up";
}

namespace {

// A failed ASSERT leaves only this function, so the calling step goes on and must check the
// window's type itself.
void RecordBox(QWidget* Modal, TBoxSeen& Seen)
{
    auto* const Box = qobject_cast<QMessageBox*>(Modal);
    ASSERT_NE(Box, nullptr) << "not a message box: " << Modal->metaObject()->className();
    Seen.Title = Box->windowTitle();
    Seen.Text = Box->text();
    Seen.Icon = Box->icon();
    // Cleared so that a Seen used for a second box does not keep the first one's buttons.
    Seen.Buttons.clear();
    for (QAbstractButton* Button : Box->buttons()) Seen.Buttons << Button->text();
    Seen.DefaultButton = Box->defaultButton() ? Box->defaultButton()->text() : QString();
    Seen.EscapeButton = Box->escapeButton() ? Box->escapeButton()->text() : QString();
}

QFileDialog* AsFileDialog(QWidget* Modal)
{
    auto* const Dialog = qobject_cast<QFileDialog*>(Modal);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; callers stop on
    // null.
    EXPECT_NE(Dialog, nullptr) << "not a file dialog: " << Modal->metaObject()->className();
    return Dialog;
}

// Moves the file type box down to FileType, as the arrow keys do.
void PickFileType(QFileDialog* Dialog, const QString& FileType)
{
    // An object name inside Qt's own widget dialog; a native platform dialog has no such child.
    auto* const Types = Dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(Types, nullptr);
    const int Wanted = Types->findText(FileType);
    // findText() gives -1 for an unknown type, and the Up loop below would then never end, as the
    // index stops at 0.
    ASSERT_GE(Wanted, 0) << FileType.toStdString();
    while (Types->currentIndex() < Wanted) QTest::keyClick(Types, Qt::Key_Down);
    while (Types->currentIndex() > Wanted) QTest::keyClick(Types, Qt::Key_Up);
}

void TypeName(QFileDialog* Dialog, const QString& Name)
{
    QLineEdit* const Field = FileNameField(Dialog);
    ASSERT_NE(Field, nullptr);
    Field->setFocus();
    // Selects and deletes the name on offer, which the typed one would otherwise be added to.
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Field, Qt::Key_Delete);
    QTest::keyClicks(Field, Name);
}

QAbstractButton* DialogButton(QFileDialog* Dialog, QDialogButtonBox::StandardButton Which)
{
    auto* const Buttons = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return Buttons ? Buttons->button(Which) : nullptr;
}

} // namespace

QLineEdit* FileNameField(QFileDialog* Dialog)
{
    return Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

TModalStep PressInBox(TBoxSeen& Seen, const QString& ButtonText)
{
    return [&Seen, ButtonText](QWidget* Modal) {
        RecordBox(Modal, Seen);
        auto* const Box = qobject_cast<QMessageBox*>(Modal);
        if (Box == nullptr) return;
        // The text must match exactly, including any '&' that marks a shortcut key.
        for (QAbstractButton* Button : Box->buttons())
            if (Button->text() == ButtonText) {
                Button->click();
                return;
            }
        ADD_FAILURE() << "no button " << ButtonText.toStdString();
    };
}

TModalStep EscapeFromBox(TBoxSeen& Seen)
{
    return [&Seen](QWidget* Modal) {
        RecordBox(Modal, Seen);
        QTest::keyClick(Modal, Qt::Key_Escape);
    };
}

TModalStep SaveAs(const QString& Name, const QString& FileType)
{
    return [Name, FileType](QWidget* Modal) {
        QFileDialog* const Dialog = AsFileDialog(Modal);
        if (Dialog == nullptr) return;
        // The type goes first, since Qt's dialog can change the name's extension when the filter
        // changes.
        if (!FileType.isEmpty()) PickFileType(Dialog, FileType);
        if (!Name.isEmpty()) TypeName(Dialog, Name);
        QAbstractButton* const Save = DialogButton(Dialog, QDialogButtonBox::Save);
        ASSERT_NE(Save, nullptr);
        // Clicking a disabled button does nothing, which would leave the dialog open until the
        // poll's five seconds run out.
        ASSERT_TRUE(Save->isEnabled());
        Save->click();
    };
}

TModalStep LookAndCancel(TDialogSeen& Seen, const QString& NameTypedBeforeCancel,
                         const QString& FileTypeBeforeCancel)
{
    return [&Seen, NameTypedBeforeCancel, FileTypeBeforeCancel](QWidget* Modal) {
        QFileDialog* const Dialog = AsFileDialog(Modal);
        if (Dialog == nullptr) return;
        QLineEdit* const Field = FileNameField(Dialog);
        // The marker tells a missing field from an empty one.
        Seen.TypedName = Field ? Field->text() : QStringLiteral("<no field>");
        Seen.SelectedFiles = Dialog->selectedFiles();
        Seen.SelectedFilter = Dialog->selectedNameFilter();
        Seen.Filters = Dialog->nameFilters();
        // Changes start only after everything is recorded, so Seen keeps the opening state.
        if (!FileTypeBeforeCancel.isEmpty()) PickFileType(Dialog, FileTypeBeforeCancel);
        if (!NameTypedBeforeCancel.isEmpty()) TypeName(Dialog, NameTypedBeforeCancel);
        QAbstractButton* const Cancel = DialogButton(Dialog, QDialogButtonBox::Cancel);
        ASSERT_NE(Cancel, nullptr);
        Cancel->click();
    };
}
