#include "ListingAhead.h"

#include "PadListing.h"
#include "PadPlacementInPieces.h"
#include "PieceChannel.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Generates the listing in pieces and gives each to Give, then the lines
// left at the end, also when the generation stops with an error: the lines
// before the error are shown first, then the error goes on. (A piece that
// Give refused is gone from Piece already.)
void GeneratePieces(const TArrayParameters& Parameters, std::size_t PieceBytes,
                    const std::function<void(std::string_view)>& Give)
{
    TPadListing Piece;
    const auto GiveRest = [&] {
        if (!Piece.Text().empty()) Give(Piece.Text());
    };
    try {
        GeneratePadListingInPieces(Parameters, Piece, PieceBytes,
                                   [&Give](const TPadListing& Lines) { Give(Lines.Text()); });
    } catch (...) {
        GiveRest();
        throw;
    }
    GiveRest();
}

// The generating thread's work: every piece through Channel, then its end;
// the error the generation stopped with goes to Error.
void GenerateInto(const TArrayParameters& Parameters, std::size_t PieceBytes, TPieceChannel& Channel,
                  std::exception_ptr& Error) noexcept
{
    try {
        GeneratePieces(Parameters, PieceBytes, [&Channel](std::string_view Lines) { Channel.Put(Lines); });
    } catch (const TPieceChannel::TStopped&) {
        // The taking side stopped: nothing more is wanted.
    } catch (...) {
        Error = std::current_exception();
    }
    Channel.Finish();
}

} // namespace

void GenerateListingAhead(const TArrayParameters& Parameters, std::size_t PieceBytes,
                          const std::function<void(std::string_view)>& Take)
{
    TPieceChannel Channel;
    std::exception_ptr Error;
    std::thread Generating;
    try {
        Generating =
            std::thread(GenerateInto, std::cref(Parameters), PieceBytes, std::ref(Channel), std::ref(Error));
    } catch (const std::system_error&) {
        // Where no thread can be started: the pieces straight to Take.
        GeneratePieces(Parameters, PieceBytes, Take);
        return;
    }
    // However this ends, the generating thread is stopped and waited for.
    const TStopAndJoin StopAndJoin(Channel, Generating);
    std::string Lines;
    while (Channel.Next(Lines)) Take(Lines);
    StopAndJoin.Now();
    if (Error) std::rethrow_exception(Error);
}
