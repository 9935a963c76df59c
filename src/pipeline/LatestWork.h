#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Does work on a thread of its own, one piece at a time, always the latest
// asked for: a piece asked for while another is under way replaces any
// still waiting, and the one under way is told to give up (its Cancelled
// is set), which it does where it can. Where no thread can be started, each
// piece is done where it is asked for.
class TLatestWork {
public:
    // A piece of work; it looks at Cancelled now and then and gives up
    // once it is set.
    using TPiece = std::function<void(const std::atomic<bool>& Cancelled)>;

    TLatestWork();
    // Tells the piece under way to give up, and waits for it.
    ~TLatestWork();
    TLatestWork(const TLatestWork&) = delete;
    TLatestWork& operator=(const TLatestWork&) = delete;

    void Ask(TPiece Piece);

private:
    void Run();

    std::mutex Mutex_;
    std::condition_variable Asked_;
    std::optional<TPiece> Next_;
    bool Stopping_ = false;
    std::atomic<bool> Cancelled_{false};
    std::thread Thread_;
};
