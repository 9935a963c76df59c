#pragma once

#include "PaneCharacters.h"

#include <QString>
#include <QStringEncoder>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

// The pane's text to and from the listing's 8-bit lines, with Qt's strings
// and the system's codec around the conversions of PaneCharacters.h.

// Listing to pane: the 8-bit text (in the system's code page, '\n' between
// lines) as the pane's text, each '\n' made the next of Breaks. Text holds
// whole lines, so that no character is cut. Out is reused for the result.
void ListingTextToPane(std::string_view Text, TPaneBreaks& Breaks, QString& Out);

// Pane to listing: reads the pane's text, piece by piece, as its lines in
// the system's 8-bit form, each followed by '\n' as TTextLines::Text() holds
// them. A line ends at PARAGRAPH SEPARATOR (between the document's blocks)
// and at LINE SEPARATOR (inside a block), as at '\n' in the pane's plain
// text; the lines follow the pane's rule (PaneLines.h). Every other character
// is kept as it is. The result goes to Out in pieces small enough to stay in
// the cache.
class TPaneLineReader {
public:
    using TOut = std::function<void(std::string_view)>;

    explicit TPaneLineReader(TOut Out);
    TPaneLineReader(const TPaneLineReader&) = delete;
    TPaneLineReader& operator=(const TPaneLineReader&) = delete;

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
    // The runs of other characters, through Encoder_.
    TEncodeRun EncodeRun_;
};
