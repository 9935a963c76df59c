#pragma once

#include "ArrayParameters.h"
#include "PadListing.h"

#include <cstddef>
#include <functional>

// GeneratePadListing handed out in pieces, for a consumer that takes the
// listing as it is generated rather than holding all of it at once.
//
// The lines are appended to Piece (lines it already holds come first);
// whenever, after a line or a pad's record, Piece holds at least PieceBytes
// bytes, TakePiece(Piece) is called and Piece is emptied, keeping its buffer
// for the next piece. Each piece is whole lines, at least PieceBytes bytes: it
// is handed out with the line or record that brought it there. What is left
// stays in Piece for the caller: on return, fewer than PieceBytes bytes; when
// the generation stops with an error (EInvalidOp, as GeneratePadListing), the
// lines generated since the last piece. The pieces and the rest together are
// GeneratePadListing's lines, byte for byte. A piece counts as taken once it
// is given: when TakePiece throws, Piece is emptied and the exception goes on.
// Room is reserved for one piece, not for the whole listing.
void GeneratePadListingInPieces(const TArrayParameters& Parameters, TPadListing& Piece,
                                std::size_t PieceBytes,
                                const std::function<void(const TPadListing&)>& TakePiece);
