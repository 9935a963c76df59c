#pragma once

#include <string_view>
#include <vector>

// The lines of a listing's text, without their line breaks, as both programs
// and the reader's tests cut it before ReadListingPads: a line ends at LF or
// CR LF (a saved listing has CR LF, one edited by hand may have LF), and the
// last line may lack its break. Only the one CR before an LF is part of the
// break; any other stays in the line. An empty text has no lines. The lines
// point into Text.
std::vector<std::string_view> ListingTextLines(std::string_view Text);
