/*
 * Swallows, before an editor widget sees them, key presses with Ctrl, Alt or Meta held that are no
 * editing keys of the platform. The filter object receives the editor's events first: it ends the
 * delivery of such a press and hands on everything else to the base class, which lets it through.
 * The table of standard keys decides what counts as editing, so a key the editor should keep must
 * have its entry there.
 */
#include "UnusedKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QObject>
#include <QWidget>

#include <iterator>

namespace {

// The platform's keys for the editing that the pane and the fields do.
constexpr QKeySequence::StandardKey EditingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::InsertParagraphSeparator,
    QKeySequence::InsertLineSeparator,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,
    QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,
    QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine,
    QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,
    QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

// Pressing Ctrl or Alt by itself also arrives as a key press. It types nothing, so the filter lets
// it through.
bool IsModifierKey(int Key)
{
    return Key == Qt::Key_Control || Key == Qt::Key_Alt || Key == Qt::Key_Meta || Key == Qt::Key_Shift ||
           Key == Qt::Key_AltGr || Key == Qt::Key_Super_L || Key == Qt::Key_Super_R ||
           Key == Qt::Key_Hyper_L || Key == Qt::Key_Hyper_R;
}

// QKeyEvent::matches asks for the running platform's bindings, so the same combination can be an
// editing key on one desktop and swallowed on another.
bool IsEditingKey(const QKeyEvent& Event)
{
    for (const QKeySequence::StandardKey Key : EditingKeys) {
        if (Event.matches(Key)) return true;
    }
    return false;
}

class TUnusedKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
        const auto& Key = *static_cast<QKeyEvent*>(Event);
        constexpr Qt::KeyboardModifiers Commanding = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        // Shift is not among the commanding modifiers: Shift+S passes and types a capital, Ctrl+C
        // passes as Copy, and Alt+S is taken.
        if (!(Key.modifiers() & Commanding) || IsModifierKey(Key.key()) || IsEditingKey(Key))
            return QObject::eventFilter(Watched, Event);
        // Taken here, so that it reaches neither the editor nor its parents.
        Event->accept();
        return true;
    }
};

} // namespace

void KeepUnusedKeysFromTyping(QWidget* Editor)
{
    // The editor is the filter's parent and deletes it, so nothing else has to keep or free the
    // pointer.
    Editor->installEventFilter(new TUnusedKeyFilter(Editor));
}
