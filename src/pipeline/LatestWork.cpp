#include "LatestWork.h"

#include <system_error>
#include <utility>

TLatestWork::TLatestWork()
{
    try {
        Thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: Ask does each piece itself.
    }
}

TLatestWork::~TLatestWork()
{
    {
        const std::lock_guard Lock(Mutex_);
        Stopping_ = true;
        Cancelled_ = true;
    }
    Asked_.notify_all();
    if (Thread_.joinable()) Thread_.join();
}

void TLatestWork::Ask(TPiece Piece)
{
    if (!Thread_.joinable()) {
        const std::atomic<bool> Never{false};
        Piece(Never);
        return;
    }
    {
        const std::lock_guard Lock(Mutex_);
        Next_ = std::move(Piece);
        Cancelled_ = true;
    }
    Asked_.notify_all();
}

void TLatestWork::Run()
{
    for (;;) {
        TPiece Piece;
        {
            std::unique_lock Lock(Mutex_);
            Asked_.wait(Lock, [this] { return Stopping_ || Next_.has_value(); });
            if (Stopping_) return;
            Piece = std::move(*Next_);
            Next_.reset();
            Cancelled_ = false;
        }
        Piece(Cancelled_);
    }
}
