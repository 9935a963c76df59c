#include "LatestWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the pieces did, in order, and a gate that holds a piece until it is
// opened.
class TRecord {
public:
    void Add(const std::string& What)
    {
        const std::lock_guard Lock(Mutex_);
        Done_.push_back(What);
        Changed_.notify_all();
    }

    void WaitFor(std::size_t Count)
    {
        std::unique_lock Lock(Mutex_);
        ASSERT_TRUE(Changed_.wait_for(Lock, std::chrono::seconds(10), [&] { return Done_.size() >= Count; }));
    }

    void Open()
    {
        const std::lock_guard Lock(Mutex_);
        Open_ = true;
        Changed_.notify_all();
    }

    void WaitUntilOpen()
    {
        std::unique_lock Lock(Mutex_);
        Changed_.wait(Lock, [&] { return Open_; });
    }

    std::vector<std::string> Done()
    {
        const std::lock_guard Lock(Mutex_);
        return Done_;
    }

private:
    std::mutex Mutex_;
    std::condition_variable Changed_;
    std::vector<std::string> Done_;
    bool Open_ = false;
};

TEST(LatestWork, DoesOnlyTheLatestPieceAskedForAndTellsTheOneUnderWayToGiveUp)
{
    TRecord Record;
    TLatestWork Work;
    const std::thread::id Asking = std::this_thread::get_id();
    Work.Ask([&](const std::atomic<bool>& Cancelled) {
        Record.Add(std::this_thread::get_id() == Asking ? "first, here" : "first, on its own thread");
        Record.WaitUntilOpen();
        Record.Add(Cancelled ? "first given up" : "first done");
    });
    Record.WaitFor(1);
    // Both asked for while the first is under way: the second is never done.
    Work.Ask([&](const std::atomic<bool>&) { Record.Add("second"); });
    Work.Ask([&](const std::atomic<bool>& Cancelled) { Record.Add(Cancelled ? "third given up" : "third"); });
    Record.Open();
    Record.WaitFor(3);
    EXPECT_EQ(Record.Done(),
              (std::vector<std::string>{"first, on its own thread", "first given up", "third"}));
}

TEST(LatestWork, GoingAwayStopsThePieceUnderWayAndWaitsForIt)
{
    TRecord Record;
    {
        TLatestWork Work;
        Work.Ask([&](const std::atomic<bool>& Cancelled) {
            Record.Add("begun");
            while (!Cancelled) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Record.Add("given up");
        });
        Record.WaitFor(1);
    }
    EXPECT_EQ(Record.Done(), (std::vector<std::string>{"begun", "given up"}));
}

} // namespace
