#pragma once

#include "TextLines.h"

// A pad listing: the lines of one array's board file (the header, one record
// per pad and the trailer) as the generator appends them, held as text lines
// and written in place through TPadListing::TWriter.
using TPadListing = TTextLines;
