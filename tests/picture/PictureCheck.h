#pragma once

#include "SvgDocument.h"

#include <string>

// The checks that every picture passes, whatever the array: valid against
// the SVG 1.1 DTD, and every number of its geometry a finite number in SVG's
// own syntax. Returns what is wrong, or an empty text.
std::string PictureFaults(const TSvgDocument& Picture);
