#pragma once

#include "PadListing.h"

#include <QStringEncoder>
#include <QStringView>

// Turns the pane's text, piece by piece, into its lines in the system's
// 8-bit form. A line ends at PARAGRAPH SEPARATOR (between the document's
// blocks) and at LINE SEPARATOR (inside a block), as at '\n' in the pane's
// plain text; the lines then follow the pane's rule (SplitPaneLines). Every
// other character is kept as it is.
class TPaneLineReader {
public:
    // Lines must be empty; it receives the lines when Finish() is called.
    explicit TPaneLineReader(TPadListing& Lines) : Lines_(Lines) {}

    // Appends a piece of the text.
    void Append(QStringView Text);
    // Appends a line break.
    void AppendLineBreak();
    // Ends the text and makes its lines.
    void Finish();

private:
    TPadListing& Lines_;
    TPadListing::TWriter Writer_{Lines_};
    // Stateless: a lone surrogate at the end of a run becomes its replacement
    // character at once, in its place, not after the text that follows.
    QStringEncoder Encoder_{QStringEncoder::System, QStringConverter::Flag::Stateless};
    // Bytes written so far into the listing's room, '\n' after each line.
    std::size_t Written_ = 0;
    // Line breaks among them.
    std::size_t Breaks_ = 0;
};
