/*
 * Generates the pad listing on a second thread while the calling thread hands the finished pieces
 * to Take, so Take runs on the caller's thread alone. The two meet in a TPieceChannel, which
 * carries the text, then the end with the generator's error if there was one. Where no thread can
 * be started, the caller generates and takes in turn, and an error still comes after the lines
 * made before it.
 */
#include "ListingAhead.h"

#include "PadListing.h"
#include "PadPlacementInPieces.h"
#include "PieceChannel.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// The generating thread's work: every piece through Channel, then the end.
void GenerateInto(const TArrayParameters& Parameters, std::size_t PieceBytes, TPieceChannel& Channel) noexcept
{
    // The function is noexcept, so an exception that got out would end the program: the outer try
    // turns it into a Finish.
    try {
        TPadListing Piece;
        std::exception_ptr GenerationError;
        try {
            GeneratePadListingInPieces(Parameters, Piece, PieceBytes,
                                       [&Channel](const TPadListing& Lines) { Channel.Put(Lines.Text()); });
        } catch (const TPieceChannel::TStopped&) {
            // Caught ahead of the catch-all, which would keep the stop as a generation error and
            // go on to Put.
            throw;
        } catch (...) {
            // The lines before the error are shown first.
            GenerationError = std::current_exception();
        }
        Channel.Put(Piece.Text());
        Channel.Finish(GenerationError);
    } catch (const TPieceChannel::TStopped&) {
        Channel.Finish(nullptr);
    } catch (...) {
        Channel.Finish(std::current_exception());
    }
}

// Where no thread can be started: the pieces straight to Take.
void GenerateHere(const TArrayParameters& Parameters, std::size_t PieceBytes,
                  const std::function<void(std::string_view)>& Take)
{
    TPadListing Piece;
    const auto TakeRest = [&] {
        if (!Piece.Text().empty()) Take(Piece.Text());
    };
    try {
        GeneratePadListingInPieces(Parameters, Piece, PieceBytes,
                                   [&Take](const TPadListing& Lines) { Take(Lines.Text()); });
    } catch (...) {
        TakeRest();
        throw;
    }
    TakeRest();
}

} // namespace

void GenerateListingAhead(const TArrayParameters& Parameters, std::size_t PieceBytes,
                          const std::function<void(std::string_view)>& Take)
{
    // Declared before the thread and StopAndJoin, and so destroyed after both: the thread uses it
    // by reference until it is joined.
    TPieceChannel Channel;
    std::thread Generating;
    try {
        Generating = std::thread(GenerateInto, std::cref(Parameters), PieceBytes, std::ref(Channel));
    } catch (const std::system_error&) {
        GenerateHere(Parameters, PieceBytes, Take);
        return;
    }
    // However this ends, the generating thread is stopped and waited for.
    const TStopAndJoin StopAndJoin(Channel, Generating);
    std::string Lines;
    while (Channel.Next(Lines)) Take(Lines);
    StopAndJoin.Now();
    if (const std::exception_ptr Error = Channel.Error()) std::rethrow_exception(Error);
}
