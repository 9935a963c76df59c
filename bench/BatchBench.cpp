// Benchmarks of padarray-batch's own work beside the generation it shares
// with the window:
//   - GeneratePadListing of 1,000,000 pads (1000 x 1000, angle 45, spacings
//     100), the part that is not the command's;
//   - WriteListingStream of that listing (CR LF after each line) to
//     /dev/null, which costs only the copying and the system calls, and to a
//     pipe that another thread drains, as when the output goes to another
//     program;
//   - DrawArrayPicture of 100,000 pads (400 x 250, angle 12, offsets 0.5)
//     and WriteLinesFile of that picture to a fresh file (a safe save,
//     fsync included), which together are what --svg adds;
//   - the footprints of 1,000,000 pads (1000 x 1000, angle 45, spacings 50,
//     pads 30 with holes of 15: within the 2147 mm that a footprint holds,
//     nothing for the checks to find), the listing made and the footprint
//     made of it and saved as --footprint does, beside the same listing made
//     and saved as --output does, each with the peak memory it takes.
// Times are per call; the summary at the end gives the command's time for
// 1,000,000 pads to standard output, for the 100,000-pad picture, and the
// footprints' time against the listing's save and their memory.

#include "ArrayParameters.h"
#include "ArrayPicture.h"
#include "Footprint.h"
#include "ListingFile.h"
#include "ListingStream.h"
#include "PadListing.h"
#include "PadPlacement.h"
#include "PadsInRuns.h"
#include "PeakMemory.h"
#include "SafeReplace.h"
#include "TextLines.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

const TArrayParameters MillionPads{.Angle = 45,
                                   .XOffset = 0,
                                   .YOffset = 0,
                                   .Columns = 1000,
                                   .Rows = 1000,
                                   .PinSpacing = 100,
                                   .RowSpacing = 100,
                                   .PadSize = 62,
                                   .HoleSize = 42};
const TArrayParameters HundredThousandPads{.Angle = 12,
                                           .XOffset = 0.5,
                                           .YOffset = 0.5,
                                           .Columns = 400,
                                           .Rows = 250,
                                           .PinSpacing = 100,
                                           .RowSpacing = 100,
                                           .PadSize = 62,
                                           .HoleSize = 42};
const TArrayParameters FootprintPads{.Angle = 45,
                                     .XOffset = 0,
                                     .YOffset = 0,
                                     .Columns = 1000,
                                     .Rows = 1000,
                                     .PinSpacing = 50,
                                     .RowSpacing = 50,
                                     .PadSize = 30,
                                     .HoleSize = 15};

TPadListing Generated(const TArrayParameters& Parameters)
{
    TPadListing Listing;
    GeneratePadListing(Parameters, Listing);
    return Listing;
}

// Mean CPU seconds per call by benchmark name, for the summary.
std::map<std::string, double> Seconds;

void Record(benchmark::State& State, const char* Name, double Total)
{
    Seconds[Name] = Total / static_cast<double>(State.iterations());
}

double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void GenerateMillion(benchmark::State& State)
{
    double Total = 0;
    for (auto _ : State) {
        const double Start = CpuSeconds();
        TPadListing Listing;
        GeneratePadListing(MillionPads, Listing);
        benchmark::DoNotOptimize(Listing.Text().data());
        Total += CpuSeconds() - Start;
    }
    Record(State, "generate", Total);
}

void StreamMillionToDevNull(benchmark::State& State)
{
    const TPadListing Listing = Generated(MillionPads);
    const int Null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    double Total = 0;
    for (auto _ : State) {
        const double Start = CpuSeconds();
        WriteListingStream(Null, Listing);
        Total += CpuSeconds() - Start;
    }
    ::close(Null);
    Record(State, "stream to /dev/null", Total);
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(Listing.Text().size() + Listing.Count()));
}

void StreamMillionToPipe(benchmark::State& State)
{
    const TPadListing Listing = Generated(MillionPads);
    double Total = 0;
    for (auto _ : State) {
        int Ends[2];
        if (::pipe2(Ends, O_CLOEXEC) != 0) {
            State.SkipWithError("no pipe");
            return;
        }
        std::thread Reader([Read = Ends[0]] {
            static char Buffer[1 << 16];
            while (::read(Read, Buffer, sizeof Buffer) > 0) {
            }
        });
        const double Start = CpuSeconds();
        WriteListingStream(Ends[1], Listing);
        ::close(Ends[1]);
        Reader.join();
        // Both threads' time: the reader stands for the program on the
        // other end.
        Total += CpuSeconds() - Start;
        ::close(Ends[0]);
    }
    Record(State, "stream to a pipe", Total);
}

void DrawHundredThousand(benchmark::State& State)
{
    const TPadListing Listing = Generated(HundredThousandPads);
    double Total = 0;
    for (auto _ : State) {
        const double Start = CpuSeconds();
        const TTextLines Picture = DrawArrayPicture(HundredThousandPads, Listing);
        benchmark::DoNotOptimize(Picture.Text().data());
        Total += CpuSeconds() - Start;
    }
    Record(State, "draw picture", Total);
}

void SaveHundredThousand(benchmark::State& State)
{
    const TTextLines Picture = DrawArrayPicture(HundredThousandPads, Generated(HundredThousandPads));
    const std::filesystem::path Path = std::filesystem::temp_directory_path() /
                                       ("padarray-batch-bench-" + std::to_string(::getpid()) + ".svg");
    double Total = 0;
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        WriteLinesFile(Path.string(), Picture);
        // Wall time: the save waits for the disk.
        Total += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    }
    std::filesystem::remove(Path);
    Record(State, "save picture", Total);
    State.counters["bytes"] = static_cast<double>(Picture.Text().size() + Picture.Count());
}

std::filesystem::path ScratchPath(const char* Name)
{
    return std::filesystem::temp_directory_path() /
           ("padarray-batch-bench-" + std::to_string(::getpid()) + "-" + Name);
}

// The listing of FootprintPads made and saved, as --output does.
void SaveListing(const std::filesystem::path& Path)
{
    WriteLinesFile(Path.string(), Generated(FootprintPads));
}

// The listing of FootprintPads made, and its footprint worked out from its
// lines (read in runs, its rows the array's) and saved piece by piece, as
// --footprint does.
void SaveFootprint(TFootprintFormat Format, const std::filesystem::path& Path)
{
    const TPadListing Listing = Generated(FootprintPads);
    TFootprintOptions Options;
    Options.Columns = static_cast<std::size_t>(FootprintPads.Columns);
    const TFootprint Footprint(
        Format, "Array",
        ReadFootprintPadsInRuns(Listing.Count(), [&Listing](std::size_t Index) { return Listing[Index]; }),
        Options);
    SafeReplace(Path.string(), [&Footprint](TByteSink& Sink) {
        Footprint.Write([&Sink](std::string_view Piece) { Sink.Write(Piece); });
    });
}

std::map<std::string, double> PeakMebibytes;

// Wall time (the saves wait for the disk) and, once, the peak memory that a
// call adds.
template <typename TSave>
void TimeSave(benchmark::State& State, const char* Name, const std::filesystem::path& Path, TSave&& Save)
{
    double Total = 0;
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        Save();
        Total += std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    }
    Record(State, Name, Total);
    TPeakMemory Memory;
    PeakMebibytes[Name] = static_cast<double>(Memory.Growth(Save)) / (1024.0 * 1024.0);
    State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Path));
    std::filesystem::remove(Path);
}

void SaveListingMillion(benchmark::State& State)
{
    const std::filesystem::path Path = ScratchPath("listing.pcb");
    TimeSave(State, "listing", Path, [&] { SaveListing(Path); });
}

template <TFootprintFormat Format>
void SaveFootprintMillion(benchmark::State& State)
{
    const bool Kicad = Format == TFootprintFormat::Kicad;
    const std::filesystem::path Path = ScratchPath(Kicad ? "array.kicad_mod" : "array.fp");
    TimeSave(State, Kicad ? "KiCad footprint" : "gEDA footprint", Path, [&] { SaveFootprint(Format, Path); });
}

} // namespace

BENCHMARK(GenerateMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamMillionToDevNull)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamMillionToPipe)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawHundredThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveHundredThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveListingMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFootprintMillion<TFootprintFormat::Kicad>)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFootprintMillion<TFootprintFormat::Geda>)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto Milliseconds = [](const char* Name) {
        const auto Found = Seconds.find(Name);
        return Found == Seconds.end() ? -1.0 : Found->second * 1000;
    };
    std::printf("\nSummary (CPU ms per call; the save in wall ms):\n");
    std::printf("  1,000,000 pads: generate %.1f, write to /dev/null %.1f, to a pipe %.1f (both ends)\n",
                Milliseconds("generate"), Milliseconds("stream to /dev/null"),
                Milliseconds("stream to a pipe"));
    std::printf("  100,000-pad picture: draw %.1f, save %.1f\n", Milliseconds("draw picture"),
                Milliseconds("save picture"));
    // Each footprint against the same array's listing, made and saved (wall
    // time): at most 4 times as long, and under 100 MB at the peak.
    const double Listing = Milliseconds("listing");
    std::printf("  1,000,000 pads made and saved (wall ms): the listing %.1f (peak %.1f MiB)\n", Listing,
                PeakMebibytes["listing"]);
    for (const char* Name : {"KiCad footprint", "gEDA footprint"}) {
        const double Footprint = Milliseconds(Name);
        const double Ratio = Listing > 0 ? Footprint / Listing : 0;
        const double Peak = PeakMebibytes.contains(Name) ? PeakMebibytes[Name] : -1;
        std::printf("    %s %.1f, %.2f times the listing (target 4: %s), peak %.1f MiB (target 100 MB: %s)\n",
                    Name, Footprint, Ratio, Ratio > 0 && Ratio <= 4 ? "met" : "missed", Peak,
                    Peak >= 0 && Peak * 1.048576 < 100 ? "met" : "missed");
    }
    return 0;
}
