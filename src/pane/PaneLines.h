#pragma once

// The pane's line rule: the pane's text has one line more than it has line
// breaks, except that a text that ends in a line break has no further empty
// line, and an empty text has no lines at all.

// Whether the last line of a text still needs its end after the text's last
// character: not for an empty text, nor after a final line break.
constexpr bool LastLineOpen(bool Empty, bool EndsInBreak)
{
    return !Empty && !EndsInBreak;
}
