#include "ListingPane.h"

#include "ListingPaneAccessible.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace {

// Text put into the pane at a time: large enough that the document's cost per
// insertion does not count, small enough that the piece stays in the cache.
constexpr std::size_t BytesPerPiece = std::size_t{1} << 18;
constexpr qsizetype UnitsPerPiece = qsizetype{1} << 18;

} // namespace

TListingPane::TListingPane(const QString& Text, QWidget* Parent) : QPlainTextEdit(Text, Parent)
{
    connect(document(), &QTextDocument::contentsChange, this, [this] { LastCopy_.clear(); });
    TListingPaneAccessible::Install();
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
            const void* const Break = ::memrchr(Lines.data(), '\n', BytesPerPiece);
            Size = Break != nullptr
                       ? static_cast<std::size_t>(static_cast<const char*>(Break) - Lines.data()) + 1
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
        const char16_t* PieceEnd = End - Char > UnitsPerPiece ? Char + UnitsPerPiece : End;
        // A CR LF and a surrogate pair stay in one piece.
        if (PieceEnd < End && (PieceEnd[-1] == u'\r' || QChar::isHighSurrogate(PieceEnd[-1]))) ++PieceEnd;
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
