#pragma once

#include <stdexcept>

// Pads that the chosen numbering cannot number, or rows said to hold a
// number of pads that the pads do not make: wrong usage. what() is e.g.
// "the numbering \"around\" takes two lines of pads or one, these are 3 rows
// of 4" (no final full stop).
class ENumberingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
