#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Wrong usage found once the command line has been read: under --strict,
// texts that read otherwise than they look and a footprint that a board
// house would not make; pads that the numbering cannot number. Each problem
// is a line of its own, without the program's name.
class EMisuseError : public std::runtime_error {
public:
    explicit EMisuseError(std::vector<std::string> Problems)
        : std::runtime_error(Problems.empty() ? std::string() : Problems.front()),
          Problems_(std::move(Problems))
    {}

    const std::vector<std::string>& Problems() const { return Problems_; }

private:
    std::vector<std::string> Problems_;
};
