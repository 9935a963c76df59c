#pragma once

#include "InOutError.h"
#include "PadListing.h"

#include <string>

// True when something exists under Path (the question before replacing it).
bool ListingFileExists(const std::string& Path);

// Writes every line of Listing, each followed by CR LF, to Path. The old
// file stays intact when the write fails. Throws EInOutError.
void WriteListingFile(const std::string& Path, const TPadListing& Listing);
