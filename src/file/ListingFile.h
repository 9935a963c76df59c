#pragma once

#include "PadListing.h"

#include <stdexcept>
#include <string>

// A failure to create or write a file, carrying the system's error number.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int ErrorCode);
    int ErrorCode;
};

// The message shown for a file error number, e.g. "File access denied".
std::string InOutErrorMessage(int ErrorCode);

// True when something exists under Path (the question before replacing it).
bool ListingFileExists(const std::string& Path);

// Writes every line of Listing, each followed by CR LF, to Path. The old
// file stays intact when the write fails. Throws EInOutError.
void WriteListingFile(const std::string& Path, const TPadListing& Listing);
