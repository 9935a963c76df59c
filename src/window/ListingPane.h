#pragma once

#include "PaneText.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <string_view>

class QMimeData;

// The listing pane: a plain text pane whose text is a listing's lines.
//
// Create fills it from a listing and Save reads its lines out; both go
// through here, in large pieces, with the pane's lines held many to a block
// (PaneText.h). Text that the user pastes or drops in takes the same way in,
// and the pane offers its selection to the clipboard and to drag and drop as
// plain text only, the text that Qt's own copy gives.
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
    // after every line, as TPadListing::Text() holds them.
    void ReadLines(const TPaneLineReader::TOut& Out) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* Source) override;

private:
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
};
