#include "AtOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(DoAtOnce, DoesEveryPieceOnceEachButTheFirstOnAThreadOfItsOwn)
{
    constexpr std::size_t Count = 5;
    std::vector<int> Done(Count);
    std::vector<std::thread::id> Where(Count);
    // Every piece waits until all have begun: they run at once.
    std::atomic<std::size_t> Begun{0};
    DoAtOnce(Count, [&](std::size_t Piece) {
        ++Done[Piece];
        Where[Piece] = std::this_thread::get_id();
        ++Begun;
        while (Begun < Count) std::this_thread::yield();
    });
    EXPECT_EQ(Done, std::vector<int>(Count, 1));
    EXPECT_EQ(Where[0], std::this_thread::get_id());
    EXPECT_EQ(std::set<std::thread::id>(Where.begin(), Where.end()).size(), Count);
    DoAtOnce(0, [&](std::size_t) { ADD_FAILURE() << "no piece to do"; });
}

TEST(DoAtOnce, AfterEveryPieceHasEndedTheLowestNumberedErrorGoesOn)
{
    std::mutex Mutex;
    std::vector<std::size_t> Ended;
    try {
        DoAtOnce(4, [&](std::size_t Piece) {
            if (Piece == 3) throw std::runtime_error("piece 3");
            // The slow piece ends after the others have thrown.
            if (Piece == 2) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            {
                const std::lock_guard Lock(Mutex);
                Ended.push_back(Piece);
            }
            if (Piece == 1) throw std::runtime_error("piece 1");
        });
        ADD_FAILURE() << "no error went on";
    } catch (const std::runtime_error& Error) {
        EXPECT_EQ(std::string(Error.what()), "piece 1");
    }
    EXPECT_EQ(std::set<std::size_t>(Ended.begin(), Ended.end()), (std::set<std::size_t>{0, 1, 2}));
}

} // namespace
