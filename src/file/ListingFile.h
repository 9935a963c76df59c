#pragma once

#include "InOutError.h"
#include "PadListing.h"
#include "SafeReplace.h"

#include <string>

// True when something exists under Path (the question before replacing it).
bool ListingFileExists(const std::string& Path);

// Writes every line of Listing, each followed by CR LF, to Path. The old
// file stays intact when the write fails. Throws EInOutError.
void WriteListingFile(const std::string& Path, const TPadListing& Listing);

// Puts every line of Listing, each followed by CR LF, into Sink, gathered into
// large chunks: the bytes of a saved listing, for a file or a stream.
void WriteListingLines(TByteSink& Sink, const TPadListing& Listing);
