#pragma once

#include "PaneLineView.h"
#include "PaneText.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>

#include <chrono>

#include <string_view>

class QMimeData;

// The listing pane: a plain text pane whose text is a listing's lines.
//
// Create fills it from a listing and Save reads its lines out; both go
// through here, in large pieces, with the pane's lines held many to a block
// (PaneText.h). Text that the user pastes or drops in takes the same way in,
// and the pane offers its selection to the clipboard and to drag and drop as
// plain text only, the text that Qt's own copy gives. The mouse and the keys
// that select and move by lines and words act on the pane's lines as Qt's
// own act on blocks, as in a document of one block per line.
class TListingPane : public QPlainTextEdit {
public:
    explicit TListingPane(const QString& Text, QWidget* Parent = nullptr);

    // Fills the pane with a listing given a piece at a time, replacing what
    // it held, as setPlainText() does: the cursor at the start, nothing to
    // undo. Each piece is shown as soon as it is appended.
    class TListingFill {
    public:
        explicit TListingFill(TListingPane& Pane) : Pane_(Pane) {}
        ~TListingFill();
        TListingFill(const TListingFill&) = delete;
        TListingFill& operator=(const TListingFill&) = delete;

        // Appends whole lines, each followed by '\n' (8-bit, the system's
        // code page).
        void Append(std::string_view Lines);

    private:
        // Puts Piece_ into the pane.
        void Put();

        TListingPane& Pane_;
        TPaneBreaks Breaks_;
        QString Piece_;
        QTextCursor Append_;
        // The '\n' after the last line appended: the pane has no empty line
        // after its last one, so it is put in only before a further line.
        bool PendingBreak_ = false;
        bool Started_ = false;
    };

    // Reads the pane's lines out, in pieces, in their 8-bit form with '\n'
    // after every line, as TTextLines::Text() holds them.
    void ReadLines(const TPaneLineReader::TOut& Out) const;

    // Reads the pane's lines out as ReadLines does, a step at a time, so
    // that the event loop can run between the steps. The reading holds only
    // while the pane's text stays as it was when the reading began.
    class TSteppedRead {
    public:
        TSteppedRead(const TListingPane& Pane, TPaneLineReader::TOut Out);

        // Reads on for about Budget, whole blocks at a time; true once the
        // last line has gone out.
        bool Step(std::chrono::nanoseconds Budget);

    private:
        TPaneLineReader Reader_;
        QTextBlock Block_;
        bool Done_ = false;
    };

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* Source) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Where the view is scrolled to, to keep it there while Qt's own mouse
    // handling selects whole blocks.
    struct TViewPlace {
        int Vertical;
        int Horizontal;
    };
    TViewPlace ViewPlace() const;
    void MoveViewTo(TViewPlace Place);
    // Selects from Anchor to Position; the view scrolls only where Scroll.
    void Select(int Anchor, int Position, bool Scroll);
    // Extends the line selected by a triple-click to whole lines up to the
    // line that holds Position, as a drag or Shift+click after it does.
    void ExtendByLines(int Position);
    // The word that a double-click at Position selects.
    void SelectWordAt(int Position);
    // Offers the selection as the X11 primary selection, as a mouse
    // selection does.
    void OfferSelection() const;
    // Moves or deletes by a word as Qt's own key does, but stopping at the
    // line's start or end and crossing a line break alone; false for other
    // keys, and where Qt's own move gives the same.
    bool MoveByWord(QKeyEvent* Event);

    // Hands the text from Start to End to Take in pieces (QStringView), the
    // line break between blocks as PARAGRAPH SEPARATOR.
    template <typename TTake>
    void ReadText(int Start, int End, TTake&& Take) const;

    // The last copy offered, while the document and selection are as they
    // were: selecting all on X11 offers the selection, and a Copy right
    // after offers it again to the clipboard, sharing the same text.
    mutable QPointer<QMimeData> LastCopy_;
    mutable int LastCopyStart_ = -1;
    mutable int LastCopyEnd_ = -1;

    // The last double-click, which a third click soon after and near it
    // makes a triple-click.
    QElapsedTimer SinceDoubleClick_;
    QPoint DoubleClickAt_;
    // The line selected by the last triple-click, with its line break;
    // Start < 0 when there is none.
    TPaneLine TripleLine_{-1, -1};
    // While the button pressed by a triple-click (or a Shift+click after
    // one) is held: a drag extends by lines.
    bool DragByLines_ = false;
    // While the button of a double-click on an empty line is held: a drag
    // selects nothing.
    bool HoldAfterDoubleClick_ = false;
};
