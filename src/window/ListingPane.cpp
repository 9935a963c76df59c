#include "ListingPane.h"

#include "ListingPaneAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Text put into the pane at a time: large enough that the document's cost per
// insertion does not count, small enough that the piece stays in the cache.
constexpr std::size_t BytesPerPiece = std::size_t{1} << 18;
constexpr std::size_t UnitsPerPiece = std::size_t{1} << 18;

} // namespace

TListingPane::TListingPane(const QString& Text, QWidget* Parent) : QPlainTextEdit(Text, Parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this] { LastCopy_.clear(); });
    TListingPaneAccessible::Install();
    // With assistive tools listening, Qt has already made the plain text
    // pane's interface while the pane was still a plain text pane: that one
    // goes, and the next asking makes the pane's own.
    QAccessibleInterface* const Made = QAccessible::queryAccessibleInterface(this);
    if (Made != nullptr && dynamic_cast<TListingPaneAccessible*>(Made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Made));
}

TListingPane::TListingFill::~TListingFill()
{
    if (!Started_) {
        Pane_.setPlainText(QString());
        return;
    }
    Append_.endEditBlock();
    Pane_.document()->setUndoRedoEnabled(true);
}

void TListingPane::TListingFill::Append(std::string_view Lines)
{
    if (Lines.empty()) return;
    if (PendingBreak_) {
        PendingBreak_ = false;
        Piece_.resize(1);
        Piece_[0] = QChar(Breaks_.Next());
        Put();
    }
    // Whole lines at a time, so that no character is cut between pieces.
    while (!Lines.empty()) {
        std::size_t Size = Lines.size();
        if (Size > BytesPerPiece) {
            const std::size_t Break = Lines.rfind('\n', BytesPerPiece - 1);
            Size = Break != std::string_view::npos ? Break + 1
                                                   : std::min(Lines.find('\n'), Lines.size() - 1) + 1;
        }
        std::string_view Piece = Lines.substr(0, Size);
        Lines.remove_prefix(Size);
        if (Lines.empty() && Piece.back() == '\n') {
            Piece.remove_suffix(1);
            PendingBreak_ = true;
        }
        ListingTextToPane(Piece, Breaks_, Piece_);
        Put();
    }
}

void TListingPane::TListingFill::Put()
{
    if (Piece_.isEmpty()) return;
    if (!Started_) {
        // The first text replaces the pane's as setPlainText() does; the
        // rest is appended in one edit that cannot be undone either.
        Started_ = true;
        Pane_.setPlainText(Piece_);
        QTextDocument* const Document = Pane_.document();
        Document->setUndoRedoEnabled(false);
        Append_ = QTextCursor(Document);
        Append_.movePosition(QTextCursor::End);
        Append_.beginEditBlock();
        return;
    }
    Append_.insertText(Piece_);
}

void TListingPane::ReadLines(const TPaneLineReader::TOut& Out) const
{
    TPaneLineReader Reader(Out);
    ReadText(0, document()->characterCount() - 1, [&Reader](QStringView Text) { Reader.Append(Text); });
    Reader.Finish();
}

TListingPane::TSteppedRead::TSteppedRead(const TListingPane& Pane, TPaneLineReader::TOut Out)
    : Reader_(std::move(Out)), Block_(Pane.document()->firstBlock())
{}

bool TListingPane::TSteppedRead::Step(std::chrono::nanoseconds Budget)
{
    if (Done_) return true;
    const auto Until = std::chrono::steady_clock::now() + Budget;
    // The blocks' texts with a line break between blocks, as ReadText gives
    // them; each block is read whole, without laying it out.
    while (Block_.isValid()) {
        Reader_.Append(Block_.text());
        Block_ = Block_.next();
        if (!Block_.isValid()) break;
        Reader_.AppendLineBreak();
        if (std::chrono::steady_clock::now() >= Until) return false;
    }
    Reader_.Finish();
    Done_ = true;
    return true;
}

template <typename TTake>
void TListingPane::ReadText(int Start, int End, TTake&& Take) const
{
    // Block by block: a block's text is had without laying the block out,
    // as a cursor that selects it would.
    // Each block starts where the one before ends: its position is not
    // looked up again (a search of the document's tree per block).
    static constexpr char16_t Separator = QChar::ParagraphSeparator;
    QTextBlock Block = document()->findBlock(Start);
    for (int BlockStart = Block.position(); Start < End; Block = Block.next()) {
        const QString Text = Block.text();
        const int To = std::min(End - BlockStart, static_cast<int>(Text.size()));
        Take(QStringView(Text).sliced(Start - BlockStart, To - (Start - BlockStart)));
        Start = BlockStart + To;
        if (Start < End) {
            Take(QStringView(&Separator, 1));
            ++Start;
        }
        BlockStart += Block.length();
    }
}

QMimeData* TListingPane::createMimeDataFromSelection() const
{
    const QTextCursor Selection = textCursor();
    const int Start = Selection.selectionStart();
    const int End = Selection.selectionEnd();
    auto* const Data = new QMimeData;
    if (LastCopy_ && LastCopyStart_ == Start && LastCopyEnd_ == End) {
        Data->setText(LastCopy_->text());
    } else {
        QString Text(End - Start, Qt::Uninitialized);
        char16_t* Out = reinterpret_cast<char16_t*>(Text.data());
        ReadText(Start, End, [&Out](QStringView Piece) {
            const char16_t* const Chars = Piece.utf16();
            Out = CopyAsPlainText(Chars, Chars + Piece.size(), Out);
        });
        Data->setText(Text);
    }
    LastCopy_ = Data;
    LastCopyStart_ = Start;
    LastCopyEnd_ = End;
    return Data;
}

void TListingPane::insertFromMimeData(const QMimeData* Source)
{
    // Qt's own paste inserts nothing for empty text, and takes nothing but
    // plain text into a plain text pane.
    const QString Text = Source != nullptr && !isReadOnly() ? Source->text() : QString();
    if (Text.isEmpty()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    // As Qt's paste: the selection replaced by the text, in one step that
    // one undo takes back, the cursor after the text.
    QTextCursor Cursor = textCursor();
    Cursor.beginEditBlock();
    Cursor.removeSelectedText();
    TPaneBreaks Breaks;
    QString Piece;
    const char16_t* Char = reinterpret_cast<const char16_t*>(Text.utf16());
    const char16_t* const End = Char + Text.size();
    while (Char < End) {
        // A surrogate pair stays in one piece, and so does a CR LF: only a
        // CR that a LF follows moves the end on, so that a lone CR before a
        // CR LF does not cut the pair after it.
        const char16_t* PieceEnd = StepEnd(Char, End, UnitsPerPiece);
        if (PieceEnd < End && PieceEnd[-1] == u'\r' && PieceEnd[0] == u'\n') ++PieceEnd;
        Piece.resize(PieceEnd - Char);
        char16_t* const Begin = reinterpret_cast<char16_t*>(Piece.data());
        Piece.resize(PastedTextToPane(Char, PieceEnd, Begin, Breaks) - Begin);
        Cursor.insertText(Piece);
        Char = PieceEnd;
    }
    Cursor.endEditBlock();
    setTextCursor(Cursor);
    ensureCursorVisible();
}

TListingPane::TViewPlace TListingPane::ViewPlace() const
{
    return {verticalScrollBar()->value(), horizontalScrollBar()->value()};
}

void TListingPane::MoveViewTo(TViewPlace Place)
{
    verticalScrollBar()->setValue(Place.Vertical);
    horizontalScrollBar()->setValue(Place.Horizontal);
}

void TListingPane::Select(int Anchor, int Position, bool Scroll)
{
    QTextCursor Cursor = textCursor();
    if (Cursor.anchor() == Anchor && Cursor.position() == Position) return;
    Cursor.setPosition(Anchor);
    Cursor.setPosition(Position, QTextCursor::KeepAnchor);
    const TViewPlace View = ViewPlace();
    setTextCursor(Cursor);
    if (!Scroll) MoveViewTo(View);
}

void TListingPane::OfferSelection() const
{
    QClipboard* const Clipboard = QGuiApplication::clipboard();
    if (Clipboard->supportsSelection() && textCursor().hasSelection())
        Clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void TListingPane::mousePressEvent(QMouseEvent* Event)
{
    const QPoint At = Event->position().toPoint();
    const bool Left = Event->button() == Qt::LeftButton;
    const bool Triple = Left && SinceDoubleClick_.isValid() &&
                        !SinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
                        (At - DoubleClickAt_).manhattanLength() < QApplication::startDragDistance();
    const bool ExtendLines =
        Left && !Triple && Event->modifiers() == Qt::ShiftModifier && TripleLine_.Start >= 0;
    const QTextCursor Before = textCursor();
    const TViewPlace View = ViewPlace();
    if (Left && !Triple && !ExtendLines) {
        // A press that places the cursor ends the line selection; one in the
        // selection may start dragging it, which keeps it.
        const int Hit = cursorForPosition(At).position();
        if (!Before.hasSelection() || Hit < Before.selectionStart() || Hit > Before.selectionEnd())
            TripleLine_ = {-1, -1};
    }
    QPlainTextEdit::mousePressEvent(Event);
    DragByLines_ = false;
    HoldAfterDoubleClick_ = false;
    if (Triple || ExtendLines) {
        // The view as it was before Qt's own selection of a whole block
        // moved it, so that it moves only as far as the lines selected need.
        MoveViewTo(View);
    }
    if (Triple) {
        // The line of the cursor that the double-click left, with its line
        // break, as Qt's own triple-click selects a block.
        SinceDoubleClick_.invalidate();
        const TPaneLine Line = PaneLineAt(*document(), Before.position());
        TripleLine_ = {Line.Start, PaneLineEndWithBreak(*document(), Line)};
        Select(TripleLine_.Start, TripleLine_.End, true);
        DragByLines_ = true;
    } else if (ExtendLines) {
        ExtendByLines(cursorForPosition(At).position());
        ensureCursorVisible();
        DragByLines_ = true;
    }
}

void TListingPane::mouseDoubleClickEvent(QMouseEvent* Event)
{
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    if (Event->button() != Qt::LeftButton) return;
    DoubleClickAt_ = Event->position().toPoint();
    SinceDoubleClick_.start();
    SelectWordAt(cursorForPosition(DoubleClickAt_).position());
}

void TListingPane::SelectWordAt(int Position)
{
    // An empty line has no word: the cursor stays where the click put it.
    const TPaneLine Line = PaneLineAt(*document(), Position);
    if (Line.Start == Line.End) {
        Select(Position, Position, false);
        HoldAfterDoubleClick_ = true;
        return;
    }
    TLinesAround Lines(*document(), Position);
    QTextCursor Word = Lines.CursorAt(Position);
    Word.select(QTextCursor::WordUnderCursor);
    const QTextCursor Before = textCursor();
    Select(Lines.ToPane(Word.anchor()), Lines.ToPane(Word.position()), false);
    if (textCursor() != Before) OfferSelection();
}

void TListingPane::mouseMoveEvent(QMouseEvent* Event)
{
    // Where the pointer is, before Qt's own extension by blocks moves the
    // view.
    const bool Extend = DragByLines_ && (Event->buttons() & Qt::LeftButton) != 0;
    const int Hit = Extend ? cursorForPosition(Event->position().toPoint()).position() : -1;
    const TViewPlace View = ViewPlace();
    const QTextCursor Before = textCursor();
    QPlainTextEdit::mouseMoveEvent(Event);
    if (HoldAfterDoubleClick_ && (Event->buttons() & Qt::LeftButton) != 0) {
        // A drag on from a double-click on an empty line selects nothing.
        Select(Before.anchor(), Before.position(), false);
        return;
    }
    if (!Extend) return;
    MoveViewTo(View);
    ExtendByLines(Hit);
}

void TListingPane::mouseReleaseEvent(QMouseEvent* Event)
{
    QPlainTextEdit::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton) return;
    DragByLines_ = false;
    HoldAfterDoubleClick_ = false;
}

void TListingPane::ExtendByLines(int Position)
{
    // A triple-click on the empty last line selects nothing: a drag from
    // it selects characters, as after a single click.
    if (TripleLine_.Start == TripleLine_.End) {
        Select(TripleLine_.Start, Position, false);
        return;
    }
    // Inside the line first selected, that line; before it, from its end to
    // the start of the line reached; after it, from its start to after the
    // line reached.
    if (Position >= TripleLine_.Start && Position <= TripleLine_.End) {
        Select(TripleLine_.Start, TripleLine_.End, false);
        return;
    }
    const TPaneLine Line = PaneLineAt(*document(), Position);
    if (Position < TripleLine_.End)
        Select(TripleLine_.End, Line.Start, false);
    else
        Select(TripleLine_.Start, PaneLineEndWithBreak(*document(), Line), false);
}

bool TListingPane::MoveByWord(QKeyEvent* Event)
{
    const bool Previous = Event->matches(QKeySequence::MoveToPreviousWord) ||
                          Event->matches(QKeySequence::SelectPreviousWord) ||
                          Event->matches(QKeySequence::DeleteStartOfWord);
    const bool Next = Event->matches(QKeySequence::MoveToNextWord) ||
                      Event->matches(QKeySequence::SelectNextWord) ||
                      Event->matches(QKeySequence::DeleteEndOfWord);
    if (!Previous && !Next) return false;
    const bool Delete =
        Event->matches(QKeySequence::DeleteStartOfWord) || Event->matches(QKeySequence::DeleteEndOfWord);
    QTextCursor Cursor = textCursor();
    // A deletion with a selection deletes the selection, as Qt's own does.
    if (Delete && Cursor.hasSelection()) return false;
    const int Position = Cursor.position();
    const TPaneLine Line = PaneLineAt(*document(), Position);
    const int Last = document()->characterCount() - 1;
    QTextCursor Own = Cursor;
    Own.movePosition(Previous ? QTextCursor::PreviousWord : QTextCursor::NextWord);
    int Target = Own.position();
    if (Previous)
        Target = Position == Line.Start ? std::max(Position - 1, 0) : std::max(Target, Line.Start);
    else
        Target = Position == Line.End ? std::min(Position + 1, Last) : std::min(Target, Line.End);
    if (Target == Own.position()) return false;
    const bool Keep = Delete || Event->matches(QKeySequence::SelectPreviousWord) ||
                      Event->matches(QKeySequence::SelectNextWord);
    Cursor.setPosition(Target, Keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (Delete) Cursor.removeSelectedText();
    setTextCursor(Cursor);
    Event->accept();
    return true;
}

void TListingPane::keyPressEvent(QKeyEvent* Event)
{
    if (!MoveByWord(Event)) QPlainTextEdit::keyPressEvent(Event);
}
