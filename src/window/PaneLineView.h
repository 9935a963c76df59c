#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

// The pane's lines as lines: its document holds many lines to a block,
// parted inside a block by LINE SEPARATOR (PaneText.h), while what the user
// and assistive tools see must be what a document of one block per line
// gives. A position counts the same in both: a line break is one character,
// whether it ends a block or parts lines inside one.

// The line that holds Position: where it starts, and where it ends (before
// its line break, or at the end of the text).
struct TPaneLine {
    int Start;
    int End;
};

TPaneLine PaneLineAt(const QTextDocument& Document, int Position);

// The position after the line's break: the start of the next line, or the
// end of the text after the last line.
int PaneLineEndWithBreak(const QTextDocument& Document, TPaneLine Line);

// The text from Start to End with every line break as '\n', whether it ends
// a block or parts lines inside one.
QString PaneTextAsLines(QTextDocument& Document, int Start, int End);

// The lines next to a position, the one before it and the one after it
// included, copied into a document of their own, one block per line: Qt's
// own cursor movements there (by character, word, sentence, block) give
// what they give in a document of one block per line holding the pane's
// text, and positions map back by a shift.
class TLinesAround {
public:
    TLinesAround(QTextDocument& Document, int Position);

    // A cursor at the pane's Position (one of the lines copied).
    QTextCursor CursorAt(int Position);
    // The pane's position of a position in the copy.
    int ToPane(int Position) const { return Position + Shift_; }

private:
    QTextDocument Lines_;
    int Shift_ = 0;
};
