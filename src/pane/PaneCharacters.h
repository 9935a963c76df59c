#pragma once

#include <cstddef>
#include <functional>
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
// one pass, eight or sixteen characters at a time. The characters that the
// system's codec decodes and encodes are left to the caller.

inline constexpr std::size_t LinesPerBlock = 128;

// The characters that the text document treats as line breaks.
inline constexpr char16_t LineSeparator = u'\u2028';
inline constexpr char16_t ParagraphSeparator = u'\u2029';
// Marks of the document's frames, which its plain text gives as line breaks.
inline constexpr char16_t FrameStart = u'\uFDD0';
inline constexpr char16_t FrameEnd = u'\uFDD1';
inline constexpr char16_t NoBreakSpace = u'\u00A0';

// The pane's line breaks in order: LINE SEPARATOR inside a block, '\n' (a
// new block) after every LinesPerBlock lines.
class TPaneBreaks {
public:
    char16_t Next()
    {
        if (--UntilBlock_ != 0) return LineSeparator;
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

// Listing to pane, the ASCII part: widens the leading ASCII bytes of the
// 8-bit text [Char, End) ('\n' between lines) to the pane's text at Out,
// each '\n' made the next of Breaks, and moves Out past them. Stops at the
// latest at the first byte above 0x7F, and returns where it stopped: the
// bytes from there on are the caller's to decode.
const char* WidenAscii(const char* Char, const char* End, char16_t*& Out, TPaneBreaks& Breaks);

// Pasted text to pane: the characters that Qt's own text insertion takes as
// line breaks (LF, CR LF as one, a lone CR, PARAGRAPH SEPARATOR and the
// frame marks) become the next of Breaks; every other character stays.
// Writes at most End - Begin characters to Out and returns the end.
// [Begin, End) must not end between a CR and its LF.
char16_t* PastedTextToPane(const char16_t* Begin, const char16_t* End, char16_t* Out, TPaneBreaks& Breaks);

// Pane to clipboard: copies a block's characters as the plain text that Qt's
// own copy gives: LINE SEPARATOR, PARAGRAPH SEPARATOR and the frame marks
// become '\n', NO-BREAK SPACE becomes a space. Writes End - Begin characters
// to Out (which may be Begin) and returns the end.
char16_t* CopyAsPlainText(const char16_t* Begin, const char16_t* End, char16_t* Out);

// Whether a character of the pane's text ends a line: PARAGRAPH SEPARATOR
// (between the document's blocks) and LINE SEPARATOR (inside a block).
constexpr bool IsPaneLineBreak(char16_t Char)
{
    return Char == ParagraphSeparator || Char == LineSeparator;
}

// The end of a step of at most Units units from Char on, before End: one unit
// further where it would part a surrogate pair.
constexpr const char16_t* StepEnd(const char16_t* Char, const char16_t* End, std::size_t Units)
{
    if (static_cast<std::size_t>(End - Char) <= Units) return End;
    const char16_t* const Step = Char + Units;
    const bool High = (Step[-1] & 0xFC00) == 0xD800;
    const bool Low = (Step[0] & 0xFC00) == 0xDC00;
    return High && Low ? Step + 1 : Step;
}

// Encodes a run of characters that are neither ASCII nor line breaks at Out,
// in the system's 8-bit form, at most three bytes a unit, and returns the end.
using TEncodeRun = std::function<char*(char* Out, std::u16string_view Run)>;

// Pane to listing: the pane's text [Char, End) in the system's 8-bit form at
// Out: ASCII characters as they are, each line break '\n', every other run
// of characters through EncodeRun. A surrogate pair stays in one run, so
// [Char, End) must not end between the two. Writes at most three bytes a
// unit and returns the end.
char* PaneTextToLines(const char16_t* Char, const char16_t* End, char* Out, const TEncodeRun& EncodeRun);
