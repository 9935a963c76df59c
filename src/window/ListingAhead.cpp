#include "ListingAhead.h"

#include "PadListing.h"
#include "PadPlacementInPieces.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Pieces generated and not yet taken: beyond this, the generation waits.
constexpr std::size_t MostPiecesAhead = 2;

// Thrown on the generating thread when the one taking the pieces has stopped.
struct TStopped {};

// The pieces on their way from the generating thread to the taking one, in
// buffers that go back and forth so that none is allocated twice.
class TPieceChannel {
public:
    // Generating thread: waits for room, then puts a copy of Lines in line.
    void Put(std::string_view Lines)
    {
        if (Lines.empty()) return;
        std::unique_lock Lock(Mutex_);
        Changed_.wait(Lock, [this] { return Stopped_ || Full_.size() < MostPiecesAhead; });
        if (Stopped_) throw TStopped{};
        std::string Buffer;
        if (!Free_.empty()) {
            Buffer = std::move(Free_.back());
            Free_.pop_back();
        }
        Lock.unlock();
        Buffer.assign(Lines);
        Lock.lock();
        Full_.push_back(std::move(Buffer));
        Changed_.notify_all();
    }

    // Generating thread: no more pieces, and the error the generation
    // stopped with, if any.
    void Finish(std::exception_ptr Error) noexcept
    {
        const std::lock_guard Lock(Mutex_);
        Finished_ = true;
        Error_ = std::move(Error);
        Changed_.notify_all();
    }

    // Taking thread: the next piece into Lines (whose buffer goes back for
    // a later piece); false at the end.
    bool Next(std::string& Lines)
    {
        std::unique_lock Lock(Mutex_);
        Changed_.wait(Lock, [this] { return Finished_ || !Full_.empty(); });
        if (!Lines.empty() || Lines.capacity() != 0) {
            Lines.clear();
            Free_.push_back(std::move(Lines));
        }
        if (Full_.empty()) return false;
        Lines = std::move(Full_.front());
        Full_.pop_front();
        Changed_.notify_all();
        return true;
    }

    // Taking thread: no more pieces are wanted.
    void Stop() noexcept
    {
        const std::lock_guard Lock(Mutex_);
        Stopped_ = true;
        Changed_.notify_all();
    }

    // Taking thread, after the generating one has ended.
    std::exception_ptr Error() const { return Error_; }

private:
    std::mutex Mutex_;
    std::condition_variable Changed_;
    std::deque<std::string> Full_;
    std::vector<std::string> Free_;
    bool Finished_ = false;
    bool Stopped_ = false;
    std::exception_ptr Error_;
};

// Stops the generating thread and waits for it, at the latest when it goes
// out of scope.
class TStopAndJoin {
public:
    TStopAndJoin(TPieceChannel& Channel, std::thread& Thread) : Channel_(Channel), Thread_(Thread) {}
    TStopAndJoin(const TStopAndJoin&) = delete;
    TStopAndJoin& operator=(const TStopAndJoin&) = delete;
    ~TStopAndJoin() { Now(); }

    void Now() const noexcept
    {
        Channel_.Stop();
        if (Thread_.joinable()) Thread_.join();
    }

private:
    TPieceChannel& Channel_;
    std::thread& Thread_;
};

// The generating thread's work: every piece through Channel, then the end.
void GenerateInto(const TArrayParameters& Parameters, std::size_t PieceBytes, TPieceChannel& Channel) noexcept
{
    try {
        TPadListing Piece;
        std::exception_ptr GenerationError;
        try {
            GeneratePadListingInPieces(Parameters, Piece, PieceBytes,
                                       [&Channel](const TPadListing& Lines) { Channel.Put(Lines.Text()); });
        } catch (const TStopped&) {
            throw;
        } catch (...) {
            // The lines before the error are shown first.
            GenerationError = std::current_exception();
        }
        Channel.Put(Piece.Text());
        Channel.Finish(GenerationError);
    } catch (const TStopped&) {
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
