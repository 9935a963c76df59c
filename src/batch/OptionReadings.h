#pragma once

#include "CommandLine.h"

#include <span>
#include <string>
#include <vector>

// What the command tells of the texts of the array's options: for each one
// that reads as something other than it looks, as the window's tooltip of
// that field works it out, one line, without the program's name, e.g.
//   --rows '1,5' reads as 1: the reading stops at ",5" after "1", and the
//   rest is ignored; this field takes whole numbers only.
// (on one line). A text that the reading refuses has no line: its error
// stops the command.
std::vector<std::string> MisreadOptionLines(std::span<const TArrayOption> Options);
