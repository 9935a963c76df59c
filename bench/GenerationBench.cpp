// Benchmarks of the generation core: the two readers, the number formatter and
// GeneratePadListing, and beside GeneratePadListing the bare formatting loop it
// is measured against.
//
// The reference ("ToCharsReference") writes the same lines as the generator
// into one std::string: "PCB FILE 4\n", then per pad "FP\n", the pad line and
// "0\n", then "ENDPCB\n". It does only what formatting needs:
//   - sine and cosine in double, once per call;
//   - the column terms round(sin(theta) * (j * PinSpacing)) and the matching
//     cosine terms computed in double (std::nearbyint) once per column into a
//     table, the row terms once per row;
//   - per pad X = ColumnX[j] + XOffset + RowX and Y likewise, in double;
//   - X and Y written with std::to_chars(double) (shortest round trip), the
//     sizes with std::to_chars(int), the constants copied, each line ended by
//     '\n', into a stack buffer that is appended to the string;
//   - the string reserved to its exact final size (known from an untimed run)
//     so that it never grows.
// For the shapes whose offsets are fractions that no binary fraction ends,
// the double sums and the shortest round trip would give other texts (0.1 - 71
// + 71 is 0.0999999999999943 in double, and the shortest round trip takes up
// to 17 digits), so there the sums are done in extended precision, rounded to
// double, as the generator does them, and the coordinates written with
// std::to_chars(double, general, 15).
// It keeps no line index and makes none of the generator's exactness
// guarantees; for the arrays benchmarked here its text equals the listing's
// text byte for byte, which is checked before timing.
//
// The arrays: 100 x 100, 400 x 250 and 1000 x 1000 pads, pad 62, hole 42, in
// these shapes:
//   "integer"      angle 45, offsets 0, spacings 100: whole coordinates;
//   "fractional"   angle 30, offsets 0.5: every coordinate ends in .5, a short
//                  binary fraction;
//   "offset0.1", "offset12.7"
//                  angle 45, both offsets 0.1 or 12.7, spacings 100: every
//                  coordinate is a whole number plus a fraction that no
//                  binary fraction ends, so all 18 digits need rounding;
//   "spacing0.1", "spacing12.7", "spacing78.74"
//                  angle 45, offsets 0, both spacings 0.1, 12.7 or 78.74: the
//                  column and row terms are rounded to whole numbers, so the
//                  coordinates stay whole, at other magnitudes;
//   "mixed"        angle 45, offsets 0.1 and 12.7, spacings 12.7 and 78.74.
//
// Memory: before the timed runs, one untimed call of each is measured by how
// far the peak resident memory (ru_maxrss, reset through /proc/self/clear_refs)
// rises above what was resident before it ("PeakRSS"); "Text" is the size of
// the listing's text. After the runs a summary prints, per shape and size, the
// CPU time per pad of both, the ratio GeneratePadListing / reference, the
// memory figures and the peak resident memory of the whole run; then, per
// shape and size, GeneratePadListing's time per pad against the "integer"
// shape of the same size, with its target.
//
// The software extended format: GeneratePadListing computed with
// TSoftExtended (the implementation for platforms without the x87 unit) for
// the 1,000,000-pad arrays of the shapes "integer", "fractional" and "mixed",
// beside the same arrays computed with the build's TExtended (on x86-64 the
// hardware's long double), with their ratio in the summary (target <= 4).
// Before timing, its listing is checked to be the same text.

#include "ArrayParameters.h"
#include "DecimalFormat.h"
#include "Extended.h"
#include "PadListing.h"
#include "PadListingFormat.h"
#include "PadPlacement.h"
#include "PadPlacementWith.h"
#include "PeakMemory.h"
#include "SoftExtended.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

TPeakMemory PeakMemory;

// ---------------------------------------------------------------- readers

const char* const DecimalTexts[] = {"100", "-12.5", "1.5e3", "0.000015"};
const char* const IntegerTexts[] = {"62", "-100", "$1F"};

void ReadDecimalBench(benchmark::State& State, std::string_view Text)
{
    for (auto _ : State) {
        benchmark::DoNotOptimize(Text);
        benchmark::DoNotOptimize(ReadDecimal(Text));
    }
}

void ReadIntegerBench(benchmark::State& State, std::string_view Text)
{
    for (auto _ : State) {
        benchmark::DoNotOptimize(Text);
        benchmark::DoNotOptimize(ReadInteger(Text));
    }
}

// -------------------------------------------------------------- formatter

// 1024 values of each kind, cycled through: whole coordinates as a listing
// has them, the same plus one half (an offset with a short binary fraction),
// the same plus 0.1 (an offset with a fraction that no binary fraction ends),
// and general doubles that need all of the 15 digits.
std::vector<double> FormatValues(int Kind)
{
    std::vector<double> Values;
    std::uint64_t Seed = 12345;
    for (int I = 0; I < 1024; ++I) {
        Seed = Seed * 6364136223846793005u + 1442695040888963407u;
        const double Whole = static_cast<double>(static_cast<std::int64_t>(Seed >> 40) % 400001 - 200000);
        Values.push_back(Kind == 0 ? Whole : Kind == 1 ? Whole + 0.5 : Kind == 2 ? Whole + 0.1 : Whole / 7.0);
    }
    return Values;
}

void FormatDecimalBench(benchmark::State& State, int Kind)
{
    const std::vector<double> Values = FormatValues(Kind);
    std::size_t I = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(FormatDecimal(Values[I]));
        I = (I + 1) & 1023;
    }
}

// --------------------------------------------------------------- listings

// How the reference computes and writes a coordinate: in double and with the
// shortest round trip, or, for offsets with fractions that no binary fraction
// ends, in extended precision and with 15 digits.
enum class TReferenceDigits { Shortest, Fifteen };

struct TShape {
    const char* Name;
    double Angle, XOffset, YOffset, PinSpacing, RowSpacing;
    TReferenceDigits Digits;
};

// The first is the whole-number shape that the others are compared with.
const TShape Shapes[] = {
    {"integer", 45, 0, 0, 100, 100, TReferenceDigits::Shortest},
    {"fractional", 30, 0.5, 0.5, 100, 100, TReferenceDigits::Shortest},
    {"offset0.1", 45, 0.1, 0.1, 100, 100, TReferenceDigits::Fifteen},
    {"offset12.7", 45, 12.7, 12.7, 100, 100, TReferenceDigits::Fifteen},
    {"spacing0.1", 45, 0, 0, 0.1, 0.1, TReferenceDigits::Shortest},
    {"spacing12.7", 45, 0, 0, 12.7, 12.7, TReferenceDigits::Shortest},
    {"spacing78.74", 45, 0, 0, 78.74, 78.74, TReferenceDigits::Shortest},
    {"mixed", 45, 0.1, 12.7, 12.7, 78.74, TReferenceDigits::Fifteen},
};

struct TSize {
    std::int32_t Columns, Rows;
};

const TSize Sizes[] = {{100, 100}, {400, 250}, {1000, 1000}};
// The size at which the software extended format is measured.
const TSize SoftSize = {1000, 1000};
// The shapes measured with the software extended format too.
bool MeasuredInSoftware(const TShape& Shape)
{
    const std::string_view Name = Shape.Name;
    return Name == "integer" || Name == "fractional" || Name == "mixed";
}

TArrayParameters ArrayOf(const TShape& Shape, const TSize& Size)
{
    return {.Angle = Shape.Angle,
            .XOffset = Shape.XOffset,
            .YOffset = Shape.YOffset,
            .Columns = Size.Columns,
            .Rows = Size.Rows,
            .PinSpacing = Shape.PinSpacing,
            .RowSpacing = Shape.RowSpacing,
            .PadSize = 62,
            .HoleSize = 42};
}

char* WriteReferenceCoordinate(char* Out, double Value, TReferenceDigits Digits)
{
    return Digits == TReferenceDigits::Shortest
               ? std::to_chars(Out, Out + 32, Value).ptr
               : std::to_chars(Out, Out + 32, Value, std::chars_format::general, 15).ptr;
}

// The bare formatting loop described at the top of this file.
void FormatReference(const TArrayParameters& P, TReferenceDigits Digits, std::size_t Reserve,
                     std::string& Text)
{
    constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
    const double Theta = P.Angle * DegreesToRadians;
    const double ThetaR = (P.Angle + 90.0) * DegreesToRadians;
    const double SinTheta = std::sin(Theta), CosTheta = std::cos(Theta);
    const double SinThetaR = std::sin(ThetaR), CosThetaR = std::cos(ThetaR);

    std::vector<double> ColumnX(static_cast<std::size_t>(P.Columns));
    std::vector<double> ColumnY(static_cast<std::size_t>(P.Columns));
    for (std::int32_t J = 0; J < P.Columns; ++J) {
        ColumnX[static_cast<std::size_t>(J)] = std::nearbyint(SinTheta * (J * P.PinSpacing));
        ColumnY[static_cast<std::size_t>(J)] = std::nearbyint(CosTheta * (J * P.PinSpacing));
    }

    Text.clear();
    Text.reserve(Reserve);
    Text.append("PCB FILE 4\n");
    char Line[128];
    for (std::int32_t I = 0; I < P.Rows; ++I) {
        const double RowX = std::nearbyint(SinThetaR * (I * P.RowSpacing));
        const double RowY = std::nearbyint(CosThetaR * (I * P.RowSpacing));
        for (std::int32_t J = 0; J < P.Columns; ++J) {
            double X, Y;
            if (Digits == TReferenceDigits::Shortest) {
                X = ColumnX[static_cast<std::size_t>(J)] + P.XOffset + RowX;
                Y = ColumnY[static_cast<std::size_t>(J)] + P.YOffset + RowY;
            } else {
                X = static_cast<double>(static_cast<long double>(ColumnX[static_cast<std::size_t>(J)]) +
                                        P.XOffset + RowX);
                Y = static_cast<double>(static_cast<long double>(ColumnY[static_cast<std::size_t>(J)]) +
                                        P.YOffset + RowY);
            }
            char* Out = Line;
            *Out++ = 'F';
            *Out++ = 'P';
            *Out++ = '\n';
            Out = WriteReferenceCoordinate(Out, X, Digits);
            *Out++ = ' ';
            Out = WriteReferenceCoordinate(Out, Y, Digits);
            *Out++ = ' ';
            Out = std::to_chars(Out, Out + 32, P.PadSize).ptr;
            *Out++ = ' ';
            Out = std::to_chars(Out, Out + 32, P.PadSize).ptr;
            *Out++ = ' ';
            *Out++ = '1';
            *Out++ = ' ';
            Out = std::to_chars(Out, Out + 32, P.HoleSize).ptr;
            std::memcpy(Out, " 1 13\n0\n", 8);
            Out += 8;
            Text.append(Line, static_cast<std::size_t>(Out - Line));
        }
    }
    Text.append("ENDPCB\n");
}

void SetListingCounters(benchmark::State& State, std::int64_t Pads, std::size_t TextBytes,
                        std::size_t PeakGrowth)
{
    State.SetItemsProcessed(State.iterations() * Pads);
    State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(TextBytes));
    State.counters["PerPad"] =
        benchmark::Counter(static_cast<double>(Pads),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    State.counters["Text"] = benchmark::Counter(static_cast<double>(TextBytes), benchmark::Counter::kDefaults,
                                                benchmark::Counter::kIs1024);
    State.counters["PeakRSS"] = benchmark::Counter(
        static_cast<double>(PeakGrowth), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    State.counters["RSSPerText"] = static_cast<double>(PeakGrowth) / static_cast<double>(TextBytes);
}

void GeneratePadListingBench(benchmark::State& State, TArrayParameters Parameters)
{
    const std::int64_t Pads = std::int64_t{Parameters.Columns} * Parameters.Rows;
    std::size_t TextBytes = 0;
    const std::size_t PeakGrowth = PeakMemory.Growth([&] {
        TPadListing Listing;
        GeneratePadListing(Parameters, Listing);
        TextBytes = Listing.Text().size();
    });
    for (auto _ : State) {
        TPadListing Listing;
        GeneratePadListing(Parameters, Listing);
        benchmark::DoNotOptimize(Listing.Text().data());
    }
    SetListingCounters(State, Pads, TextBytes, PeakGrowth);
}

void ReferenceBench(benchmark::State& State, TArrayParameters Parameters, TReferenceDigits Digits)
{
    const std::int64_t Pads = std::int64_t{Parameters.Columns} * Parameters.Rows;
    std::size_t TextBytes = 0;
    {
        std::string Text;
        FormatReference(Parameters, Digits, 0, Text);
        TPadListing Listing;
        GeneratePadListing(Parameters, Listing);
        if (Text != Listing.Text()) {
            State.SkipWithError("the reference text differs from the listing");
            return;
        }
        TextBytes = Text.size();
    }
    const std::size_t PeakGrowth = PeakMemory.Growth([&] {
        std::string Text;
        FormatReference(Parameters, Digits, TextBytes, Text);
    });
    for (auto _ : State) {
        std::string Text;
        FormatReference(Parameters, Digits, TextBytes, Text);
        benchmark::DoNotOptimize(Text.data());
    }
    SetListingCounters(State, Pads, TextBytes, PeakGrowth);
}

void SoftExtendedBench(benchmark::State& State, TArrayParameters Parameters)
{
    const std::int64_t Pads = std::int64_t{Parameters.Columns} * Parameters.Rows;
    std::size_t TextBytes = 0;
    {
        TPadListing Soft, Listing;
        GeneratePadListingWith<TSoftExtended>(Parameters, Soft);
        GeneratePadListing(Parameters, Listing);
        if (Soft.Text() != Listing.Text()) {
            State.SkipWithError("the software extended format gives another listing");
            return;
        }
        TextBytes = Soft.Text().size();
    }
    const std::size_t PeakGrowth = PeakMemory.Growth([&] {
        TPadListing Listing;
        GeneratePadListingWith<TSoftExtended>(Parameters, Listing);
    });
    for (auto _ : State) {
        TPadListing Listing;
        GeneratePadListingWith<TSoftExtended>(Parameters, Listing);
        benchmark::DoNotOptimize(Listing.Text().data());
    }
    SetListingCounters(State, Pads, TextBytes, PeakGrowth);
}

std::string ListingName(const char* Kind, const TShape& Shape, const TSize& Size)
{
    return std::string(Kind) + "/" + Shape.Name + "/" +
           std::to_string(std::int64_t{Size.Columns} * Size.Rows);
}

// ------------------------------------------------------------------ summary

// Passes everything to the console and keeps each run's CPU time per
// iteration (or, when only aggregates are reported, the median's), for the
// ratios printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.error_occurred || R.iterations == 0) continue;
            const bool Iteration = R.run_type == Run::RT_Iteration;
            if (!Iteration && R.aggregate_name != "median") continue;
            const std::string& Name = R.run_name.function_name;
            (Iteration ? Seconds : MedianSeconds)[Name].push_back(
                R.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(R.time_unit));
            for (const char* Counter : {"PeakRSS", "Text"}) {
                const auto Found = R.counters.find(Counter);
                if (Found != R.counters.end()) Counters[Name + "." + Counter] = Found->second.value;
            }
        }
    }

    // The median over repetitions, or 0 when the benchmark did not run.
    double Median(const std::string& Name) const
    {
        const auto Found = Seconds.find(Name);
        const auto FoundMedian = MedianSeconds.find(Name);
        if (Found == Seconds.end() && FoundMedian == MedianSeconds.end()) return 0;
        std::vector<double> Values = (Found != Seconds.end() ? Found : FoundMedian)->second;
        std::sort(Values.begin(), Values.end());
        return Values[Values.size() / 2];
    }

    double Counter(const std::string& Name, const char* Counter) const
    {
        const auto Found = Counters.find(Name + "." + Counter);
        return Found == Counters.end() ? 0 : Found->second;
    }

private:
    std::map<std::string, std::vector<double>> Seconds;
    std::map<std::string, std::vector<double>> MedianSeconds;
    std::map<std::string, double> Counters;
};

void PrintSummary(const TRatioReporter& Reporter)
{
    constexpr double Target = 1.5;
    constexpr double MiB = 1024.0 * 1024.0;
    std::printf("\nGeneratePadListing against the bare to_chars loop: CPU time per pad and their ratio\n"
                "(target <= %.1f); the listing's text and its whole size with the line index, and the\n"
                "rise of peak resident memory during one call of each (MiB)\n",
                Target);
    std::printf("%-13s %8s %9s %9s %6s  %8s %8s %8s %8s %12s\n", "shape", "pads", "generate", "reference",
                "ratio", "text", "listing", "gen.", "ref.", "gen./listing");
    for (const TShape& Shape : Shapes) {
        for (const TSize& Size : Sizes) {
            const double Pads = static_cast<double>(std::int64_t{Size.Columns} * Size.Rows);
            const std::string GenerateName = ListingName("GeneratePadListing", Shape, Size);
            const std::string ReferenceName = ListingName("ToCharsReference", Shape, Size);
            const double Generate = Reporter.Median(GenerateName);
            const double Reference = Reporter.Median(ReferenceName);
            if (Generate == 0 || Reference == 0) continue;
            const double Ratio = Generate / Reference;
            const double Text = Reporter.Counter(GenerateName, "Text");
            const double GeneratePeak = Reporter.Counter(GenerateName, "PeakRSS");
            // The listing's own size: its text and its line index, a 32-bit
            // end per line and a 64-bit start per group of 65536 lines.
            const double Lines = 3 * Pads + 2;
            const double Listing = Text + 4 * Lines + 8 * std::ceil(Lines / 65536);
            std::printf("%-13s %8.0f %7.1fns %7.1fns %6.2f  %8.2f %8.2f %8.2f %8.2f %12.2f  %s\n", Shape.Name,
                        Pads, Generate / Pads * 1e9, Reference / Pads * 1e9, Ratio, Text / MiB, Listing / MiB,
                        GeneratePeak / MiB, Reporter.Counter(ReferenceName, "PeakRSS") / MiB,
                        GeneratePeak / Listing, Ratio <= Target ? "within target" : "OVER TARGET");
        }
    }
    constexpr double ShapeTarget = 1.5;
    std::printf("\nGeneratePadListing per shape against the whole-number shape \"%s\" of the same size:\n"
                "CPU time per pad and their ratio (target <= %.1f)\n",
                Shapes[0].Name, ShapeTarget);
    std::printf("%-13s %8s %9s %9s %6s\n", "shape", "pads", "generate", "whole", "ratio");
    for (const TShape& Shape : Shapes) {
        for (const TSize& Size : Sizes) {
            const double Pads = static_cast<double>(std::int64_t{Size.Columns} * Size.Rows);
            const double Generate = Reporter.Median(ListingName("GeneratePadListing", Shape, Size));
            const double Whole = Reporter.Median(ListingName("GeneratePadListing", Shapes[0], Size));
            if (Generate == 0 || Whole == 0) continue;
            const double Ratio = Generate / Whole;
            std::printf("%-13s %8.0f %7.1fns %7.1fns %6.2f  %s\n", Shape.Name, Pads, Generate / Pads * 1e9,
                        Whole / Pads * 1e9, Ratio, Ratio <= ShapeTarget ? "target met" : "TARGET MISSED");
        }
    }
    constexpr double SoftTarget = 4.0;
    std::printf("\nGeneratePadListing with the software extended format against the build's own (%s):\n"
                "CPU time per pad and in all, and their ratio (target <= %.1f)\n",
                std::is_same_v<TExtended, TSoftExtended> ? "also software" : "the x87 unit's long double",
                SoftTarget);
    std::printf("%-13s %8s %9s %9s %9s %9s %6s\n", "shape", "pads", "build", "", "software", "", "ratio");
    for (const TShape& Shape : Shapes) {
        if (!MeasuredInSoftware(Shape)) continue;
        const TSize& Size = SoftSize;
        const double Pads = static_cast<double>(std::int64_t{Size.Columns} * Size.Rows);
        const double Build = Reporter.Median(ListingName("GeneratePadListing", Shape, Size));
        const double Soft = Reporter.Median(ListingName("SoftExtended", Shape, Size));
        if (Build == 0 || Soft == 0) continue;
        const double Ratio = Soft / Build;
        std::printf("%-13s %8.0f %7.1fns %7.1fms %7.1fns %7.1fms %6.2f  %s\n", Shape.Name, Pads,
                    Build / Pads * 1e9, Build * 1e3, Soft / Pads * 1e9, Soft * 1e3, Ratio,
                    Ratio <= SoftTarget ? "within target" : "OVER TARGET");
    }
    if (!PeakMemory.ResetWorks())
        std::printf("(the peak could not be reset: /proc/self/clear_refs is not writable)\n");
    std::printf("peak resident memory of the whole run (ru_maxrss): %.1f MiB\n",
                static_cast<double>(PeakMemory.ProcessPeakKiB()) / 1024.0);
}

void RegisterAll()
{
    for (const char* Text : DecimalTexts)
        benchmark::RegisterBenchmark((std::string("ReadDecimal/\"") + Text + "\"").c_str(), ReadDecimalBench,
                                     std::string_view(Text));
    for (const char* Text : IntegerTexts)
        benchmark::RegisterBenchmark((std::string("ReadInteger/\"") + Text + "\"").c_str(), ReadIntegerBench,
                                     std::string_view(Text));
    benchmark::RegisterBenchmark("FormatDecimal/whole", FormatDecimalBench, 0);
    benchmark::RegisterBenchmark("FormatDecimal/half", FormatDecimalBench, 1);
    benchmark::RegisterBenchmark("FormatDecimal/tenth", FormatDecimalBench, 2);
    benchmark::RegisterBenchmark("FormatDecimal/general", FormatDecimalBench, 3);
    // Each size's reference right before the generator, so that both see the
    // machine in the same state.
    for (const TShape& Shape : Shapes) {
        for (const TSize& Size : Sizes) {
            const TArrayParameters Parameters = ArrayOf(Shape, Size);
            benchmark::RegisterBenchmark(ListingName("ToCharsReference", Shape, Size).c_str(), ReferenceBench,
                                         Parameters, Shape.Digits)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(ListingName("GeneratePadListing", Shape, Size).c_str(),
                                         GeneratePadListingBench, Parameters)
                ->Unit(benchmark::kMillisecond);
        }
        // Right after the same array with the build's extended format.
        if (MeasuredInSoftware(Shape)) {
            benchmark::RegisterBenchmark(ListingName("SoftExtended", Shape, SoftSize).c_str(),
                                         SoftExtendedBench, ArrayOf(Shape, SoftSize))
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A fixed threshold (glibc's initial one) for taking large blocks straight
    // from the system: every listing then starts in fresh memory, as on a
    // first Create, and neither side gains from pages that the previous
    // iteration freed (glibc otherwise raises the threshold as blocks are
    // freed and keeps blocks of up to 32 MiB for reuse).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    PrintSummary(Reporter);
    return 0;
}
