// Benchmarks of the window with large listings, on the offscreen platform:
// Create through the real window until the pane has painted, and Save of the
// pane's lines to a file, each beside its reference in the same run:
//   - "ReferenceLoad": the same listing text, already in memory as 8-bit
//     text, loaded into a fresh QPlainTextEdit of the pane's size and
//     settings with one setPlainText, then painted;
//   - "ReferenceWrite": the same bytes as the saved file (CR LF after every
//     line), already in memory, written to a new file with one write();
//     "ReferenceWriteSync" adds the fsync that a safe save needs.
// The array: 1000 columns and N / 1000 rows at 45 degrees, spacings 100 and
// 300, so that every coordinate is a whole number. Peak memory is how far the
// resident memory rises during the first run of each (the pane starts from
// its initial text). A summary of ratios against the targets follows the
// table.

#include "PeakMemory.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Sizes[] = {10'000, 100'000, 1'000'000};

TPeakMemory PeakMemory;
std::unique_ptr<QTemporaryDir> Folder;

struct TResult {
    double Seconds = 0;
    double PeakBytes = 0;
};
std::map<std::string, TResult> Results; // by "Name/Pads"

std::string Key(const char* Name, int Pads)
{
    return std::string(Name) + "/" + std::to_string(Pads);
}

void ConfigureArray(TForm1& Form, int Pads)
{
    Form.Edit3->setText(QStringLiteral("45"));
    Form.Edit4->setText(QStringLiteral("1000"));
    Form.Edit5->setText(QString::number(Pads / 1000));
    Form.Edit6->setText(QStringLiteral("100"));
    Form.Edit7->setText(QStringLiteral("300"));
}

void Paint(QWidget* Widget)
{
    Widget->repaint();
    QCoreApplication::processEvents();
}

// A form with the array in its fields, shown.
std::unique_ptr<TForm1> MakeForm(int Pads)
{
    auto Form = std::make_unique<TForm1>();
    ConfigureArray(*Form, Pads);
    Form->show();
    Paint(Form.get());
    return Form;
}

// The listing's text as the pane holds it, and the bytes of the saved file.
struct TTexts {
    QByteArray Pane;
    std::string File;
};

TTexts ListingTexts(int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    TTexts Texts;
    Texts.Pane = Form->Memo1->toPlainText().toLocal8Bit();
    const std::string Path = Folder->filePath(QStringLiteral("texts.pcb")).toStdString();
    Form->SaveListingTo(Path);
    FILE* File = std::fopen(Path.c_str(), "rb");
    char Buffer[1 << 16];
    std::size_t Read;
    while ((Read = std::fread(Buffer, 1, sizeof Buffer, File)) > 0) Texts.File.append(Buffer, Read);
    std::fclose(File);
    return Texts;
}

// Runs Body once untimed-for-memory (the first run), then as the benchmark's
// iterations, and records the time per iteration and that peak.
template <typename TBody>
void Measure(benchmark::State& State, const char* Name, int Pads, TBody&& Body)
{
    const double Peak = static_cast<double>(PeakMemory.Growth(Body));
    for (auto _ : State) Body();
    State.counters["PeakMiB"] = Peak / (1 << 20);
    State.SetItemsProcessed(State.iterations() * Pads);
    Results[Key(Name, Pads)].PeakBytes = Peak;
}

void CreateBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    Measure(State, "Create", Pads, [&] {
        Form->Button1Click();
        Paint(Form->Memo1);
    });
}

void ReferenceLoadBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    const QByteArray Text = ListingTexts(Pads).Pane;
    Measure(State, "ReferenceLoad", Pads, [&] {
        QPlainTextEdit Pane(Form->Memo1->parentWidget());
        Pane.setGeometry(Form->Memo1->geometry());
        Pane.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Pane.show();
        Pane.setPlainText(QString::fromLocal8Bit(Text));
        Paint(&Pane);
    });
}

void SaveBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    const std::string Path = Folder->filePath(QStringLiteral("save.pcb")).toStdString();
    Measure(State, "Save", Pads, [&] { Form->SaveListingTo(Path); });
}

void WriteOnce(const std::string& Path, const std::string& Bytes, bool Sync)
{
    const int File = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (File < 0 || ::write(File, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
        (Sync && ::fsync(File) != 0) || ::close(File) != 0)
        throw std::runtime_error("reference write failed");
}

void ReferenceWriteBench(benchmark::State& State, int Pads, bool Sync)
{
    const std::string Bytes = ListingTexts(Pads).File;
    const std::string Path = Folder->filePath(QStringLiteral("reference.pcb")).toStdString();
    Measure(State, Sync ? "ReferenceWriteSync" : "ReferenceWrite", Pads, [&] {
        ::unlink(Path.c_str());
        WriteOnce(Path, Bytes, Sync);
    });
}

// Records each run's time per iteration for the summary.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.run_type != Run::RT_Iteration || R.iterations == 0) continue;
            Results[R.run_name.function_name].Seconds =
                R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit);
        }
    }
};

void PrintSummary()
{
    std::printf("\n%-9s %10s %10s %7s %9s %9s %7s   %10s %10s %10s %7s %7s\n", "pads", "Create", "Load ref",
                "ratio", "peak MiB", "ref MiB", "ratio", "Save", "write ref", "+fsync", "ratio", "+fsync");
    for (const int Pads : Sizes) {
        const TResult& Create = Results[Key("Create", Pads)];
        const TResult& Load = Results[Key("ReferenceLoad", Pads)];
        const TResult& Save = Results[Key("Save", Pads)];
        const TResult& Write = Results[Key("ReferenceWrite", Pads)];
        const TResult& WriteSync = Results[Key("ReferenceWriteSync", Pads)];
        if (Create.Seconds == 0 && Save.Seconds == 0) continue;
        std::printf("%-9d %9.4fs %9.4fs %7.3f %9.1f %9.1f %7.3f   %9.4fs %9.4fs %9.4fs %7.2f %7.2f\n", Pads,
                    Create.Seconds, Load.Seconds, Create.Seconds / Load.Seconds, Create.PeakBytes / (1 << 20),
                    Load.PeakBytes / (1 << 20), Create.PeakBytes / Load.PeakBytes, Save.Seconds, Write.Seconds,
                    WriteSync.Seconds, Save.Seconds / Write.Seconds, Save.Seconds / WriteSync.Seconds);
    }
    std::printf("targets at 1000000 pads: Create / Load ref <= 0.1, peak / ref peak <= 0.333, "
                "Save / write ref <= 3; at 100000 pads Create and Save < 0.2 s\n");
}

void RegisterAll()
{
    for (const int Pads : Sizes) {
        // The reference load of a million lines takes seconds: one run is enough.
        const int Iterations = Pads >= 1'000'000 ? 1 : 3;
        benchmark::RegisterBenchmark(Key("Create", Pads).c_str(), CreateBench, Pads)->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("ReferenceLoad", Pads).c_str(), ReferenceLoadBench, Pads)
            ->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("Save", Pads).c_str(), SaveBench, Pads)->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("ReferenceWrite", Pads).c_str(), ReferenceWriteBench, Pads, false)
            ->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("ReferenceWriteSync", Pads).c_str(), ReferenceWriteBench, Pads, true)
            ->Iterations(Iterations);
    }
}

} // namespace

// The offscreen platform warns about window hints it cannot apply.
void QuietMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type != QtDebugMsg && Type != QtInfoMsg && Type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(Message));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication Application(argc, argv);
    Folder = std::make_unique<QTemporaryDir>();
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRecordingReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    PrintSummary();
    Folder.reset();
    return 0;
}
