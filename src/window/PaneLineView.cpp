/*
 * Finds a line's bounds from the nearest LINE SEPARATOR on either side within its block, and uses
 * them to copy a line and its neighbours into a small document whose positions differ by one fixed
 * shift.
 */
#include "PaneLineView.h"

#include <QTextBlock>

TPaneLine PaneLineAt(const QTextDocument& Document, int Position)
{
    const QTextBlock Block = Document.findBlock(Position);
    const QString Text = Block.text();
    const int Start = Block.position();
    const int Within = Position - Start;
    // At Within 0 the search is skipped, because lastIndexOf takes -1 as the text's last
    // character. In a block at 10 holding "ab", a separator and "cd", position 13 gives 13 to 15.
    const auto Before = Within > 0 ? Text.lastIndexOf(QChar::LineSeparator, Within - 1) : qsizetype{-1};
    const auto After = Text.indexOf(QChar::LineSeparator, Within);
    return {Start + static_cast<int>(Before + 1), Start + static_cast<int>(After < 0 ? Text.size() : After)};
}

int PaneLineEndWithBreak(const QTextDocument& Document, TPaneLine Line)
{
    // characterCount() also counts the last block's end, so the text itself ends one earlier.
    return Line.End < Document.characterCount() - 1 ? Line.End + 1 : Line.End;
}

QString PaneTextAsLines(QTextDocument& Document, int Start, int End)
{
    QTextCursor Cursor(&Document);
    Cursor.setPosition(Start);
    Cursor.setPosition(End, QTextCursor::KeepAnchor);
    return Cursor.selectedText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'\n');
}

TLinesAround::TLinesAround(QTextDocument& Document, int Position)
{
    const int Last = Document.characterCount() - 1;
    const TPaneLine Line = PaneLineAt(Document, Position);
    const int First = Line.Start > 0 ? PaneLineAt(Document, Line.Start - 1).Start : Line.Start;
    const int End = Line.End < Last ? PaneLineAt(Document, Line.End + 1).End : Line.End;
    Lines_.setPlainText(PaneTextAsLines(Document, First, End));
    Shift_ = First;
}

QTextCursor TLinesAround::CursorAt(int Position)
{
    QTextCursor Cursor(&Lines_);
    Cursor.setPosition(Position - Shift_);
    return Cursor;
}
