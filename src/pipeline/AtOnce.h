#pragma once

#include <cstddef>
#include <functional>

// Does Piece(0) ... Piece(Count - 1) at once, each but the first on a thread
// of its own and the first where it is asked for, and returns once all are
// done. Where a piece throws, the exception of the lowest-numbered one that
// threw goes on from here, after every piece has ended. Where no more
// threads can be started, the pieces left are done here, one after another.
void DoAtOnce(std::size_t Count, const std::function<void(std::size_t Piece)>& Piece);
