/*
 * Presents the listing pane to assistive tools as editable text, through a factory that Qt asks
 * for an interface. Offsets are positions in the pane's document; reading and changing both go
 * through text cursors on it. Since a block of the pane holds many lines, questions about words,
 * paragraphs and formats are answered in a TLinesAround, where each line is a block, and the
 * answers are mapped back with ToPane. The text before, at and after an offset all come from
 * PieceAt.
 */
#include "ListingPaneAccessible.h"

#include "ListingPane.h"
#include "PaneLineView.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace {

// Goes by the object's type and not by the class name, because TListingPane has no Q_OBJECT and so
// no name of its own there. Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* PaneInterface(const QString& /*ClassName*/, QObject* Object)
{
    auto* const Pane = dynamic_cast<TListingPane*>(Object);
    return Pane != nullptr ? new TListingPaneAccessible(Pane) : nullptr;
}

} // namespace

TListingPaneAccessible::TListingPaneAccessible(TListingPane* Pane)
    : QAccessibleWidget(Pane, QAccessible::EditableText)
{}

void TListingPaneAccessible::Install()
{
    // Each pane's constructor calls this; the static's initializer runs once, so the factory is
    // installed once. The comma gives the void call a value to initialize with.
    static const bool Installed = (QAccessible::installFactory(&PaneInterface), true);
    (void)Installed;
}

TListingPane* TListingPaneAccessible::Pane() const
{
    // The cast holds because the constructor takes nothing but a TListingPane.
    return static_cast<TListingPane*>(widget());
}

QString TListingPaneAccessible::text(QAccessible::Text Type) const
{
    if (Type == QAccessible::Value) return Pane()->toPlainText();
    return QAccessibleWidget::text(Type);
}

void TListingPaneAccessible::setText(QAccessible::Text Type, const QString& Text)
{
    if (Type != QAccessible::Value) {
        QAccessibleWidget::setText(Type, Text);
        return;
    }
    // A read-only pane keeps its text. Otherwise the whole text is replaced, and setPlainText()
    // also drops the undo history.
    if (!Pane()->isReadOnly()) Pane()->setPlainText(Text);
}

QAccessible::State TListingPaneAccessible::state() const
{
    QAccessible::State State = QAccessibleWidget::state();
    State.selectableText = true;
    State.multiLine = true;
    if (Pane()->isReadOnly())
        State.readOnly = true;
    else
        State.editable = true;
    return State;
}

// The result is a void pointer that the caller casts straight to the interface asked for. Each
// base has its own address inside the object, so the static_cast must come first; a plain "this"
// would point to the wrong part.
void* TListingPaneAccessible::interface_cast(QAccessible::InterfaceType Type)
{
    if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (Type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

// Works on a copy of the pane's cursor: the one the user sees moves only when the copy is given to
// setTextCursor().
QTextCursor TListingPaneAccessible::CursorAt(int Offset) const
{
    QTextCursor Cursor = Pane()->textCursor();
    Cursor.setPosition(Offset);
    return Cursor;
}

// The anchor goes to StartOffset and the position to EndOffset, so a selection set from this has
// its cursor at EndOffset.
QTextCursor TListingPaneAccessible::Range(int StartOffset, int EndOffset) const
{
    QTextCursor Cursor = Pane()->textCursor();
    Cursor.setPosition(StartOffset);
    Cursor.setPosition(EndOffset, QTextCursor::KeepAnchor);
    return Cursor;
}

void TListingPaneAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const
{
    *StartOffset = *EndOffset = 0;
    // A text cursor has one selection at most, so index 0 is the only one; for another index, or
    // with nothing selected, both offsets stay 0.
    const QTextCursor Cursor = Pane()->textCursor();
    if (SelectionIndex != 0 || !Cursor.hasSelection()) return;
    *StartOffset = Cursor.selectionStart();
    *EndOffset = Cursor.selectionEnd();
}

int TListingPaneAccessible::selectionCount() const
{
    return Pane()->textCursor().hasSelection() ? 1 : 0;
}

// There is no second selection to add: the new one replaces what was selected.
void TListingPaneAccessible::addSelection(int StartOffset, int EndOffset)
{
    setSelection(0, StartOffset, EndOffset);
}

void TListingPaneAccessible::removeSelection(int SelectionIndex)
{
    if (SelectionIndex != 0) return;
    QTextCursor Cursor = Pane()->textCursor();
    // The anchor is brought to the cursor, which stays where it was.
    Cursor.clearSelection();
    Pane()->setTextCursor(Cursor);
}

void TListingPaneAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset)
{
    if (SelectionIndex != 0) return;
    Pane()->setTextCursor(Range(StartOffset, EndOffset));
}

int TListingPaneAccessible::cursorPosition() const
{
    return Pane()->textCursor().position();
}

void TListingPaneAccessible::setCursorPosition(int Position)
{
    Pane()->setTextCursor(CursorAt(Position));
}

QString TListingPaneAccessible::text(int StartOffset, int EndOffset) const
{
    const QTextCursor Cursor = Range(StartOffset, EndOffset);
    return PaneTextAsLines(*Pane()->document(), Cursor.anchor(), Cursor.position());
}

// Finds the start and end of the piece of the asked kind that holds Position, in pane positions.
QPair<int, int> TListingPaneAccessible::PieceAt(int Position, QAccessible::TextBoundaryType Boundary) const
{
    QTextDocument& Document = *Pane()->document();
    if (Boundary == QAccessible::LineBoundary || Boundary == QAccessible::NoBoundary) {
        // Lines as laid out, which a line break ends in a block as it ends
        // the block; and the whole text.
        QTextCursor Cursor(&Document);
        Cursor.setPosition(Position);
        return QAccessible::qAccessibleTextBoundaryHelper(Cursor, Boundary);
    }
    // Characters, words, sentences and paragraphs as Qt finds them in a
    // document of one block per line.
    TLinesAround Lines(Document, Position);
    // The helper answers in positions of Lines' own document, so both ends have to go through
    // ToPane before they mean anything in the pane.
    const QPair<int, int> Piece =
        QAccessible::qAccessibleTextBoundaryHelper(Lines.CursorAt(Position), Boundary);
    return {Lines.ToPane(Piece.first), Lines.ToPane(Piece.second)};
}

QString TListingPaneAccessible::Piece(QPair<int, int> Piece, int* StartOffset, int* EndOffset) const
{
    *StartOffset = Piece.first;
    *EndOffset = Piece.second;
    return text(Piece.first, Piece.second);
}

QString TListingPaneAccessible::textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                                 int* StartOffset, int* EndOffset) const
{
    QTextCursor Cursor = CursorAt(Offset);
    // One position before the piece that holds Offset lies in the piece before it: if that piece
    // starts at 3, the second search is made at 2.
    Cursor.setPosition(PieceAt(Cursor.position(), Boundary).first - 1);
    return Piece(PieceAt(Cursor.position(), Boundary), StartOffset, EndOffset);
}

QString TListingPaneAccessible::textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                                int* StartOffset, int* EndOffset) const
{
    QTextCursor Cursor = CursorAt(Offset);
    // The end of a piece is exclusive, so it is already the place to search from: after a piece
    // from 3 to 6, the search is made at 6.
    Cursor.setPosition(PieceAt(Cursor.position(), Boundary).second);
    return Piece(PieceAt(Cursor.position(), Boundary), StartOffset, EndOffset);
}

QString TListingPaneAccessible::textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary,
                                             int* StartOffset, int* EndOffset) const
{
    return Piece(PieceAt(CursorAt(Offset).position(), Boundary), StartOffset, EndOffset);
}

int TListingPaneAccessible::characterCount() const
{
    // Qt counts the separator that ends the last block as well, so an empty document has 1
    // character there and 0 here.
    return Pane()->document()->characterCount() - 1;
}

QRect TListingPaneAccessible::characterRect(int Offset) const
{
    // Where the character is painted, in screen coordinates.
    if (Offset < 0 || Offset >= characterCount()) return {};
    QTextCursor Cursor(Pane()->document());
    Cursor.setPosition(Offset);
    const QRect At = Pane()->cursorRect(Cursor);
    const QFontMetrics Metrics(Pane()->font());
    const QString Char = text(Offset, Offset + 1);
    // The character is set on the bottom edge of the cursor's rectangle. QRect's bottom() is the
    // last row inside, hence the + 1: a cursor rectangle with top 10 and height 20 has bottom 29,
    // and with a font height of 16 the result starts at 14 and ends at 29 too.
    const QRect Rect(At.left(), At.bottom() + 1 - Metrics.height(), Metrics.horizontalAdvance(Char),
                     Metrics.height());
    return Rect.translated(Pane()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TListingPaneAccessible::offsetAtPoint(const QPoint& Point) const
{
    const QPoint At = Pane()->viewport()->mapFromGlobal(Point);
    // cursorForPosition() gives a nearby position even for a point outside the text area, so such
    // points are turned away first.
    if (!Pane()->viewport()->rect().contains(At)) return -1;
    return Pane()->cursorForPosition(At).position();
}

void TListingPaneAccessible::scrollToSubstring(int StartIndex, int /*EndIndex*/)
{
    // Scrolls by moving the pane's cursor to the start of the substring, which also drops the
    // selection.
    Pane()->setTextCursor(CursorAt(StartIndex));
    Pane()->ensureCursorVisible();
}

QString TListingPaneAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const
{
    // The pane's text has one format throughout; its runs are its lines,
    // each with its line break, as a block is in a document of one block per
    // line.
    if (Offset == -2) Offset = cursorPosition();
    const int Count = characterCount();
    // Comes after -2 has become the cursor's position, since a cursor at the very end needs this
    // step too. Both -1 and the end mean the last character; in an empty pane that gives -1, which
    // the next test rejects.
    if (Offset == -1 || Offset == Count) Offset = Count - 1;
    if (Offset < 0 || Offset > Count) {
        *StartOffset = *EndOffset = -1;
        return {};
    }
    // From here on, positions are those of Lines' document until ToPane turns the run's ends back.
    TLinesAround Lines(*Pane()->document(), Offset);
    const QTextCursor Cursor = Lines.CursorAt(Offset);
    const QTextBlock Block = Cursor.block();
    const int At = Cursor.position();
    const int BlockEnd = Block.position() + Block.length();
    // The run of one format that holds the offset, inside its line; past
    // the line's last character, from there to after its line break.
    int RunStart = Block.position();
    int RunEnd = BlockEnd;
    QTextCharFormat Format = Block.charFormat();
    for (QTextBlock::iterator Fragment = Block.begin(); !Fragment.atEnd(); ++Fragment) {
        const QTextFragment Run = Fragment.fragment();
        if (Run.contains(At)) {
            RunStart = std::max(Run.position(), Block.position());
            RunEnd = std::min(Run.position() + Run.length(), BlockEnd);
            Format = Run.charFormat();
            break;
        }
        // Moves the start past each run that does not hold the offset. For a line "abc" at 0 with
        // the offset on its line break, 3, no run matches: the start ends up at 3 and the end
        // stays at 4, the block's length with its separator.
        RunStart = Run.position() + Run.length();
    }
    *StartOffset = Lines.ToPane(RunStart);
    *EndOffset = Lines.ToPane(RunEnd);
    const QFont Font = Format.font();
    QString Attributes;
    if (!Font.family().isEmpty()) {
        QString Family = Font.family();
        // The backslash is escaped first: done later, it would double the backslashes put before
        // the other characters. A family "a;b" becomes "a\;b".
        for (const char Special : {'\\', ':', ',', '=', ';', '"'})
            Family.replace(QLatin1Char(Special), QStringLiteral("\\") + QLatin1Char(Special));
        Attributes += QStringLiteral("font-family:\"%1\";").arg(Family);
    }
    if (const int Size = static_cast<int>(Font.pointSize()))
        Attributes += QStringLiteral("font-size:%1pt;").arg(Size);
    Attributes += QStringLiteral("font-weight:%1;")
                      .arg(Font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    Attributes += QStringLiteral("font-style:%1;")
                      .arg(Font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                           : Font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                                 : QStringLiteral("normal"));
    Attributes += QStringLiteral("text-position:baseline;");
    if ((Cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
        Attributes += QStringLiteral("text-align:left;");
    return Attributes;
}

// Removes the text through a cursor of its own, without selecting it in the pane first.
void TListingPaneAccessible::deleteText(int StartOffset, int EndOffset)
{
    Range(StartOffset, EndOffset).removeSelectedText();
}

void TListingPaneAccessible::insertText(int Offset, const QString& Text)
{
    CursorAt(Offset).insertText(Text);
}

void TListingPaneAccessible::replaceText(int StartOffset, int EndOffset, const QString& Text)
{
    QTextCursor Cursor = Range(StartOffset, EndOffset);
    // The removal leaves the cursor where the range began, so the new text goes in at that place;
    // with equal offsets nothing is removed and this is a plain insertion.
    Cursor.removeSelectedText();
    Cursor.insertText(Text);
}
