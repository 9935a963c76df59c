#pragma once

#include "ArrayParameters.h"

#include <cstddef>
#include <functional>
#include <string_view>

// Generates an array's listing on a thread of its own, a piece ahead of the
// one who shows it, so that generating the next piece and showing this one
// take place at the same time.
//
// Take is called on the calling thread with the listing's lines in order, a
// piece at a time: whole lines, each followed by '\n', at least PieceBytes
// bytes but the last. The pieces together are GeneratePadListing's lines,
// byte for byte. When the generation stops with an error, Take has had
// every line generated before it, and then the error is thrown here. When
// Take throws, the generation is stopped and Take's exception goes on. Where
// no thread can be started, the listing is generated on this one.
void GenerateListingAhead(const TArrayParameters& Parameters, std::size_t PieceBytes,
                          const std::function<void(std::string_view)>& Take);
