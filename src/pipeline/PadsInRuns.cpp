#include "PadsInRuns.h"

#include "PadListingFormat.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Below this many lines one thread reads as fast; above, at most this many
// threads share the work.
constexpr std::size_t LeastLinesInParallel = 300000;
constexpr unsigned MostThreads = 4;

bool IsBlank(std::string_view Line)
{
    return Line.find_first_not_of(' ') == std::string_view::npos;
}

// The pads as a listing the tool wrote holds them: the header, three lines
// a record, the trailer, perhaps blank lines. Each run of records is read
// as a listing of its own, the first with the real header and the last with
// the real end; the number of pads, or none where a run does not read or
// holds other than its records.
std::optional<std::size_t> ReadInRuns(std::size_t LineCount, const TListingLineAt& LineAt,
                                      const TIndexedPadTaker& Take, unsigned Runs)
{
    std::size_t Trailer = LineCount;
    while (Trailer > 0 && IsBlank(LineAt(Trailer - 1))) --Trailer;
    if (Trailer < 2 || (Trailer - 2) % 3 != 0) return std::nullopt;
    --Trailer; // its index
    const std::size_t Records = (Trailer - 1) / 3;
    std::atomic<bool> Failed = false;
    const auto ReadRun = [&](std::size_t First, std::size_t End) {
        const bool Opening = First == 0, Closing = End == Records;
        // The run's lines: a header, its records, a trailer (and the blank
        // lines after the real one).
        const std::size_t Count = 1 + 3 * (End - First) + (Closing ? LineCount - Trailer : 1);
        const TListingLineAt RunLine = [&](std::size_t Index) -> std::string_view {
            if (Index == 0) return Opening ? LineAt(0) : PadListingHeader;
            const std::size_t Line = 1 + 3 * First + (Index - 1);
            if (Index > 3 * (End - First) && !Closing) return PadListingTrailer;
            return LineAt(Line);
        };
        std::size_t Next = First;
        try {
            ReadListingPadsInto(Count, RunLine, [&](TListingPad&& Pad) {
                if (Next == End) throw EListingReadError("more records than lines");
                Take(Next++, std::move(Pad));
            });
        } catch (...) {
            Failed = true;
        }
        if (Next != End) Failed = true;
    };
    std::vector<std::thread> Threads;
    for (unsigned Run = 1; Run < Runs; ++Run)
        Threads.emplace_back(ReadRun, Records * Run / Runs, Records * (Run + 1) / Runs);
    ReadRun(0, Records / Runs);
    for (std::thread& Thread : Threads) Thread.join();
    if (Failed) return std::nullopt;
    return Records;
}

} // namespace

std::size_t ReadListingPadsInRuns(std::size_t LineCount, const TListingLineAt& LineAt,
                                  const TIndexedPadTaker& Take)
{
    const unsigned Runs = std::min(MostThreads, std::thread::hardware_concurrency());
    if (LineCount >= LeastLinesInParallel && Runs >= 2)
        if (const std::optional<std::size_t> Pads = ReadInRuns(LineCount, LineAt, Take, Runs)) return *Pads;
    std::size_t Index = 0;
    ReadListingPadsInto(LineCount, LineAt, [&](TListingPad&& Pad) { Take(Index++, std::move(Pad)); });
    return Index;
}

std::vector<TNanometrePad> ReadFootprintPadsInRuns(std::size_t LineCount, const TListingLineAt& LineAt)
{
    std::vector<TNanometrePad> Pads(LineCount / 3);
    Pads.resize(ReadListingPadsInRuns(LineCount, LineAt, [&Pads](std::size_t Index, TListingPad&& Pad) {
        Pads[Index] = CheckedNanometrePad(Pad);
    }));
    return Pads;
}
