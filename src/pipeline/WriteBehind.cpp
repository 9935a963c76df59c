#include "WriteBehind.h"

#include "ListingFile.h"
#include "PieceChannel.h"

#include <cstddef>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

namespace {

// Text gathered before it goes to the writing thread: large pieces, so that
// handing them over costs nothing beside the writing.
constexpr std::size_t HandAbove = std::size_t{1} << 20;

void WriteLinesHere(TByteSink& Sink, const TLineReader& Read)
{
    TListingLineWriter Lines(Sink);
    Read([&Lines](std::string_view Text) { Lines.Append(Text); });
    Lines.Finish();
}

// The writing thread's work: every piece from Channel into Sink, until the
// channel ends; an error stops the channel and is kept in Error.
void WriteFrom(TPieceChannel& Channel, TByteSink& Sink, std::exception_ptr& Error) noexcept
{
    try {
        TListingLineWriter Lines(Sink);
        std::string Piece;
        while (Channel.Next(Piece)) Lines.Append(Piece);
        // Stopped because the reading failed: the rest is not wanted.
        if (!Channel.Stopped()) Lines.Finish();
    } catch (...) {
        Error = std::current_exception();
        Channel.Stop();
    }
}

} // namespace

void WriteLinesBehind(TByteSink& Sink, const TLineReader& Read)
{
    TPieceChannel Channel;
    std::exception_ptr WriteError;
    std::thread Writing;
    try {
        Writing = std::thread(WriteFrom, std::ref(Channel), std::ref(Sink), std::ref(WriteError));
    } catch (const std::system_error&) {
        WriteLinesHere(Sink, Read);
        return;
    }
    // An error of the reading stops the writing and waits for it.
    const TStopAndJoin StopAndJoin(Channel, Writing);
    std::string Gathered;
    try {
        Read([&Channel, &Gathered](std::string_view Text) {
            Gathered.append(Text);
            if (Gathered.size() >= HandAbove) Channel.Hand(Gathered);
        });
        Channel.Hand(Gathered);
        Channel.Finish();
    } catch (const TPieceChannel::TStopped&) {
        // The writing failed: its error follows.
    }
    Writing.join();
    if (WriteError) std::rethrow_exception(WriteError);
}
