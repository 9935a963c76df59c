#pragma once

#include <stdexcept>

// The two arithmetic failures of the generator. Their what() is the exact
// text that the error box shows (before it adds the full stop).

class EOverflow : public std::runtime_error {
public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

class EInvalidOp : public std::runtime_error {
public:
    EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};
