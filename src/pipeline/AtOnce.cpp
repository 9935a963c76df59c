#include "AtOnce.h"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

void DoAtOnce(std::size_t Count, const std::function<void(std::size_t Piece)>& Piece)
{
    std::vector<std::exception_ptr> Errors(Count);
    const auto Do = [&](std::size_t Index) noexcept {
        try {
            Piece(Index);
        } catch (...) {
            Errors[Index] = std::current_exception();
        }
    };
    std::vector<std::thread> Threads;
    Threads.reserve(Count);
    std::size_t Started = 1;
    try {
        for (; Started < Count; ++Started) Threads.emplace_back(Do, Started);
    } catch (const std::system_error&) {
        // The pieces without a thread are done below.
    }
    if (Count > 0) Do(0);
    for (std::size_t Index = Started; Index < Count; ++Index) Do(Index);
    for (std::thread& Thread : Threads) Thread.join();
    for (const std::exception_ptr& Error : Errors)
        if (Error) std::rethrow_exception(Error);
}
