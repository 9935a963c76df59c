#pragma once

#include <string_view>
#include <vector>

// The lines of a listing's text, without their line breaks: a line ends at
// LF or CR LF (a saved listing has CR LF, one edited by hand may have LF),
// and the last line may lack its break. An empty text has no lines. The
// lines point into Text.
std::vector<std::string_view> ListingTextLines(std::string_view Text);
