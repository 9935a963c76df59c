#pragma once

#include "PadListing.h"

#include <QStringEncoder>
#include <QStringView>

// Turns the pane's text, piece by piece, into its lines in the system's
// 8-bit form. A line ends at PARAGRAPH SEPARATOR (between the document's
// blocks) and at LINE SEPARATOR (inside a block), as at '\n' in the pane's
// plain text; a text that ends in a line break has no further empty line,
// an empty text has none. Every other character is kept as it is.
class TPaneLineReader {
public:
    explicit TPaneLineReader(TPadListing& Lines) : Lines_(Lines) {}

    // Appends a piece of the text.
    void Append(QStringView Text);
    // Appends a line break.
    void AppendLineBreak();
    // Ends the text: its last line, unless the text ended in a line break.
    void Finish();

private:
    TPadListing& Lines_;
    QStringEncoder Encoder_{QStringEncoder::System};
    // Bytes of the current line, written after the listing's last line.
    std::size_t Pending_ = 0;
};
