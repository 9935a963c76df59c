#pragma once

#include "TextLines.h"

#include <string>

// Saves the picture's lines to Path as safely as the window saves a listing
// (the same replacement, the same messages; each line ends in CR LF, which
// XML reads as a plain line end). Throws EInOutError.
void WritePictureFile(const std::string& Path, const TTextLines& Picture);
