#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// Pieces of text on their way from one thread to another, in order, at
// most MostAhead at a time, in buffers that go back and forth so that none
// is allocated twice. Either side may stop: a stopped channel takes and
// gives nothing more.
class TPieceChannel {
public:
    // Thrown to the giving side when the channel has been stopped.
    struct TStopped {};

    static constexpr std::size_t MostAhead = 2;

    // Giving side: waits for room, then puts a copy of Text in line.
    void Put(std::string_view Text)
    {
        if (Text.empty()) return;
        std::string Buffer = FreeBuffer();
        Buffer.assign(Text);
        HandOver(std::move(Buffer));
    }

    // Giving side: waits for room, then puts Buffer's text in line, and
    // gives Buffer back empty, with a buffer of an earlier piece where there
    // is one.
    void Hand(std::string& Buffer)
    {
        if (Buffer.empty()) return;
        HandOver(std::move(Buffer));
        Buffer = FreeBuffer();
    }

    // Giving side: no more pieces.
    void Finish() noexcept
    {
        const std::lock_guard Lock(Mutex_);
        Finished_ = true;
        Changed_.notify_all();
    }

    // Taking side: the next piece into Text (whose buffer goes back for a
    // later piece); false at the end or when stopped.
    bool Next(std::string& Text)
    {
        std::unique_lock Lock(Mutex_);
        Changed_.wait(Lock, [this] { return Stopped_ || Finished_ || !Full_.empty(); });
        if (Text.capacity() != 0) {
            Text.clear();
            Free_.push_back(std::move(Text));
            Text.clear();
        }
        if (Stopped_ || Full_.empty()) return false;
        Text = std::move(Full_.front());
        Full_.pop_front();
        Changed_.notify_all();
        return true;
    }

    // Either side: no more pieces are wanted or given.
    void Stop() noexcept
    {
        const std::lock_guard Lock(Mutex_);
        Stopped_ = true;
        Changed_.notify_all();
    }

    bool Stopped() const
    {
        const std::lock_guard Lock(Mutex_);
        return Stopped_;
    }

private:
    void HandOver(std::string&& Buffer)
    {
        std::unique_lock Lock(Mutex_);
        Changed_.wait(Lock, [this] { return Stopped_ || Full_.size() < MostAhead; });
        if (Stopped_) throw TStopped{};
        Full_.push_back(std::move(Buffer));
        Changed_.notify_all();
    }

    // A buffer of an earlier piece, empty, or a new one.
    std::string FreeBuffer()
    {
        const std::lock_guard Lock(Mutex_);
        if (Free_.empty()) return {};
        std::string Buffer = std::move(Free_.back());
        Free_.pop_back();
        Buffer.clear();
        return Buffer;
    }

    mutable std::mutex Mutex_;
    std::condition_variable Changed_;
    std::deque<std::string> Full_;
    std::vector<std::string> Free_;
    bool Finished_ = false;
    bool Stopped_ = false;
};

// Stops Channel and waits for the thread at its other side, at the latest
// when it goes out of scope.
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
