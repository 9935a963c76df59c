#pragma once

#include "PadListing.h"

#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

// The characters of the pane's text. A text document spends most of its time
// and memory on the bookkeeping of each block (paragraph), and a listing has
// millions of short lines; so the pane holds its lines LinesPerBlock to a
// block, separated inside a block by LINE SEPARATOR, which the pane shows as
// a line break and which reads back as one. In text handed to
// QTextCursor::insertText() a '\n' starts a new block. A keystroke lays out
// again the block it falls in: at 128 lines a block, a keystroke in a long
// listing is typed and painted in about a millisecond, and Create spends a
// fifth less than at 64.
//
// These conversions run over every character of large listings, so each is
// one pass, eight or sixteen characters at a time.

inline constexpr std::size_t LinesPerBlock = 128;

// The pane's line breaks in order: LINE SEPARATOR inside a block, '\n' (a
// new block) after every LinesPerBlock lines.
class TPaneBreaks {
public:
    char16_t Next()
    {
        if (--UntilBlock_ != 0) return QChar::LineSeparator;
        UntilBlock_ = LinesPerBlock;
        return u'\n';
    }
    // Takes Count breaks at once (fewer than LinesPerBlock) and returns which
    // of them, counted from 1, starts a new block, or 0 when none does.
    std::size_t Take(std::size_t Count)
    {
        if (Count < UntilBlock_) {
            UntilBlock_ -= Count;
            return 0;
        }
        const std::size_t Block = UntilBlock_;
        UntilBlock_ = LinesPerBlock - (Count - Block);
        return Block;
    }

private:
    std::size_t UntilBlock_ = LinesPerBlock;
};

// Listing to pane: the 8-bit text (in the system's code page, '\n' between
// lines) as the pane's text, each '\n' made the next of Breaks. Text holds
// whole lines, so that no character is cut. Out is reused for the result.
void ListingTextToPane(std::string_view Text, TPaneBreaks& Breaks, QString& Out);

// Pasted text to pane: the characters that Qt's own text insertion takes as
// line breaks (LF, CR LF as one, a lone CR, PARAGRAPH SEPARATOR and the
// frame marks U+FDD0 and U+FDD1) become the next of Breaks; every other
// character stays. Writes at most End - Begin characters to Out and returns
// the end. [Begin, End) must not end between a CR and its LF.
char16_t* PastedTextToPane(const char16_t* Begin, const char16_t* End, char16_t* Out, TPaneBreaks& Breaks);

// Pane to clipboard: copies a block's characters as the plain text that Qt's
// own copy gives: LINE SEPARATOR, PARAGRAPH SEPARATOR and the frame marks
// become '\n', NO-BREAK SPACE becomes a space. Writes End - Begin characters
// to Out (which may be Begin) and returns the end.
char16_t* CopyAsPlainText(const char16_t* Begin, const char16_t* End, char16_t* Out);

// Pane to listing: reads the pane's text, piece by piece, as its lines in
// the system's 8-bit form, each followed by '\n' as TPadListing::Text() holds
// them. A line ends at PARAGRAPH SEPARATOR (between the document's blocks)
// and at LINE SEPARATOR (inside a block), as at '\n' in the pane's plain
// text; the lines follow the pane's rule (PaneLines.h). Every other character
// is kept as it is. The result goes to Out in pieces small enough to stay in
// the cache.
class TPaneLineReader {
public:
    using TOut = std::function<void(std::string_view)>;

    explicit TPaneLineReader(TOut Out);

    // Appends a piece of the text.
    void Append(QStringView Text);
    // Appends a line break.
    void AppendLineBreak();
    // Ends the text: its last line gets its '\n', and what is left goes out.
    void Finish();

private:
    // Units read at a time: each gives at most three bytes.
    static constexpr qsizetype UnitsAtATime = qsizetype{1} << 14;
    static constexpr std::size_t Capacity = 3 * UnitsAtATime + 16;

    // Room for Bytes (at most Capacity) more bytes.
    char* Room(std::size_t Bytes);

    TOut Out_;
    std::unique_ptr<char[]> Buffer_;
    std::size_t Used_ = 0;
    bool Empty_ = true;
    bool EndsInBreak_ = false;
    // Stateless: a lone surrogate at the end of a run becomes its replacement
    // character at once, in its place, not after the text that follows.
    QStringEncoder Encoder_{QStringEncoder::System, QStringConverter::Flag::Stateless};
};
