// Benchmarks of the window with large listings, through the real window, on
// the platform that QT_QPA_PLATFORM names (offscreen when none is named;
// scripts/bench.sh runs them again on a virtual X server), each beside its
// reference in the same run:
//   - "CreateFirst": the first Create of a run (a fresh process), until the
//     pane has painted; "Create": a later Create in the same window;
//     "ReferenceLoad": the same listing text, already in memory as 8-bit
//     text, loaded into a fresh QPlainTextEdit of the pane's size and
//     settings with one setPlainText, then painted;
//   - "Type": a letter typed in the middle of a created listing and taken
//     back, each painted (two keystrokes);
//   - "Paste": Ctrl+A and Ctrl+V of the listing's text in a pane that holds
//     one line, then painted; its reference is Create of the same text;
//   - "Copy": Ctrl+A and Ctrl+C in the pane after a Create; "CopyRead":
//     from just after Ctrl+C until a consumer holds the copied text (on X a separate program reading the
//     clipboard, on other platforms a reader in this program), and the
//     longest time the window's event loop was held meanwhile (the freeze a
//     user sees); "ReferenceCopy": one copy of the pane's text into fresh
//     memory;
//   - "Save": the pane's lines to a file; "ReferenceWrite": the same bytes
//     (CR LF after every line), already in memory, written to a new file
//     with one write(); "ReferenceWriteSync" adds the fsync that a safe save
//     needs;
//   - the picture following the pane: "PictureCreate", Create with the
//     Picture tab chosen, until the picture of the new listing has painted
//     (from the click and from the end of Create); "PictureType", a digit
//     typed at the start of a pad line in the middle of a created listing
//     (which still reads), until the picture shows it, painted;
//     "TypeFollowing", keystrokes typed while the picture follows the pane,
//     each at another moment of the following (0 to 0.45 s after the last
//     one), each painted: the median and the longest.
// The array: 1000 columns and N / 1000 rows at 45 degrees, spacings 100 and
// 300, so that every coordinate is a whole number; for the picture, spacings
// of 50, so that a footprint holds the array and the picture finds its rows
// and numbers its pads as well. Peak memory is how far
// the resident memory rises during the first run of each. A summary of
// ratios against the targets follows the table.

#include "ArrayPictureView.h"
#include "LargeAllocations.h"
#include "PaneFollower.h"
#include "PeakMemory.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Sizes[] = {10'000, 100'000, 1'000'000};
// Fresh processes for the first Create of a run.
constexpr int FirstCreateRuns = 3;

TPeakMemory PeakMemory;
std::unique_ptr<QTemporaryDir> Folder;

struct TResult {
    double Seconds = 0;
    double PeakBytes = 0;
    double StallSeconds = 0;
};
std::map<std::string, TResult> Results; // by "Name/Pads"

std::string Key(const char* Name, int Pads)
{
    return std::string(Name) + "/" + std::to_string(Pads);
}

bool OnX11()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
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

// A form with the array in its fields, shown; for the picture, with the
// spacings of a footprint's array.
std::unique_ptr<TForm1> MakeForm(int Pads, bool Footprint = false)
{
    auto Form = std::make_unique<TForm1>();
    ConfigureArray(*Form, Pads);
    if (Footprint) {
        Form->Edit6->setText(QStringLiteral("50"));
        Form->Edit7->setText(QStringLiteral("50"));
    }
    Form->show();
    // On X the window appears, and is first painted, a while after show().
    if (!QTest::qWaitForWindowExposed(Form.get())) throw std::runtime_error("the window did not appear");
    Paint(Form.get());
    return Form;
}

// The listing's text as the pane holds it, and the bytes of the saved file.
struct TTexts {
    QString Pane;
    std::string File;
};

TTexts ListingTexts(int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    TTexts Texts;
    Texts.Pane = Form->Memo1->toPlainText();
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

// As Measure, with Setup run untimed before each run of Body.
template <typename TSetup, typename TBody>
void MeasureAfter(benchmark::State& State, const char* Name, int Pads, TSetup&& Setup, TBody&& Body)
{
    Setup();
    const double Peak = static_cast<double>(PeakMemory.Growth(Body));
    for (auto _ : State) {
        State.PauseTiming();
        Setup();
        State.ResumeTiming();
        Body();
    }
    State.counters["PeakMiB"] = Peak / (1 << 20);
    State.SetItemsProcessed(State.iterations() * Pads);
    Results[Key(Name, Pads)].PeakBytes = Peak;
}

// In a fresh process (this program, started with --first-create=N): the
// time and the peak memory of the run's first Create, painted.
int RunFirstCreate(int Pads)
{
    const auto Form = MakeForm(Pads);
    QElapsedTimer Timer;
    double Seconds = 0;
    const std::size_t Peak = PeakMemory.Growth([&] {
        Timer.start();
        Form->Button1Click();
        Paint(Form->Memo1);
        Seconds = static_cast<double>(Timer.nsecsElapsed()) * 1e-9;
    });
    std::printf("%.9f %zu\n", Seconds, Peak);
    return 0;
}

QString Program;

void CreateFirstBench(benchmark::State& State, int Pads)
{
    std::vector<double> Seconds, Peaks;
    for (auto _ : State) {
        for (int Run = 0; Run < FirstCreateRuns; ++Run) {
            QProcess Child;
            Child.start(Program, {QStringLiteral("--first-create=%1").arg(Pads)});
            if (!Child.waitForFinished(600'000) || Child.exitCode() != 0) {
                State.SkipWithError("the first-Create run failed");
                return;
            }
            double Time = 0;
            unsigned long long Peak = 0;
            if (std::sscanf(Child.readAllStandardOutput().constData(), "%lf %llu", &Time, &Peak) != 2) {
                State.SkipWithError("the first-Create run said nothing");
                return;
            }
            Seconds.push_back(Time);
            Peaks.push_back(static_cast<double>(Peak));
        }
    }
    std::sort(Seconds.begin(), Seconds.end());
    std::sort(Peaks.begin(), Peaks.end());
    TResult& Result = Results[Key("CreateFirst", Pads)];
    Result.Seconds = Seconds[Seconds.size() / 2];
    Result.PeakBytes = Peaks[Peaks.size() / 2];
    State.counters["median_s"] = Result.Seconds;
    State.counters["PeakMiB"] = Result.PeakBytes / (1 << 20);
}

void CreateBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    Measure(State, "Create", Pads, [&] {
        Form->Button1Click();
        Paint(Form->Memo1);
    });
}

// A keystroke in the middle of a created listing: a letter typed and taken
// back again, each painted; the pane lays out again the block it is in.
void TypeBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    Form->Memo1->setFocus();
    QTextCursor Cursor = Form->Memo1->textCursor();
    Cursor.setPosition(Form->Memo1->document()->characterCount() / 2);
    Form->Memo1->setTextCursor(Cursor);
    Paint(Form->Memo1);
    Measure(State, "Type", Pads, [&] {
        QTest::keyClick(Form->Memo1, Qt::Key_X);
        Paint(Form->Memo1);
        QTest::keyClick(Form->Memo1, Qt::Key_Backspace);
        Paint(Form->Memo1);
    });
}

void ReferenceLoadBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    const QByteArray Text = ListingTexts(Pads).Pane.toLocal8Bit();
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

void PasteBench(benchmark::State& State, int Pads)
{
    // Each paste over a pane that holds one line, as after start-up: a
    // paste over an earlier one would also keep that one for undo.
    const auto Form = MakeForm(Pads);
    QGuiApplication::clipboard()->setText(ListingTexts(Pads).Pane);
    Form->Memo1->setFocus();
    MeasureAfter(
        State, "Paste", Pads, [&] { Form->Memo1->setPlainText(QStringLiteral("Memo1")); },
        [&] {
            QTest::keyClick(Form->Memo1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Form->Memo1, Qt::Key_V, Qt::ControlModifier);
            Paint(Form->Memo1);
        });
}

void CopyBench(benchmark::State& State, int Pads)
{
    // Each copy after a fresh Create: a copy of an unchanged selection
    // shares the text of the last one.
    const auto Form = MakeForm(Pads);
    Form->Memo1->setFocus();
    MeasureAfter(
        State, "Copy", Pads, [&] { Form->Button1Click(); },
        [&] {
            QTest::keyClick(Form->Memo1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Form->Memo1, Qt::Key_C, Qt::ControlModifier);
        });
}

// On X: this program started with --read-clipboard, a separate client of
// the same display, reads the clipboard each time it is given a line.
int RunClipboardReader()
{
    std::printf("ready\n");
    std::fflush(stdout);
    char Line[64];
    while (std::fgets(Line, sizeof Line, stdin) != nullptr) {
        const QString Text = QGuiApplication::clipboard()->text();
        std::printf("%lld\n", static_cast<long long>(Text.size()));
        std::fflush(stdout);
    }
    return 0;
}

// Runs the event loop until Done, and returns the longest time that one
// turn of it took (a stall of the window).
template <typename TDone>
double LongestStallUntil(TDone&& Done)
{
    QElapsedTimer Turn;
    double Longest = 0;
    QTimer Tick;
    Tick.setInterval(1);
    QObject::connect(&Tick, &QTimer::timeout, [&] {
        Longest = std::max(Longest, static_cast<double>(Turn.nsecsElapsed()) * 1e-9);
        Turn.restart();
    });
    Turn.start();
    Tick.start();
    while (!Done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    Longest = std::max(Longest, static_cast<double>(Turn.nsecsElapsed()) * 1e-9);
    return Longest;
}

void CopyReadBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads);
    Form->Button1Click();
    Form->Memo1->setFocus();
    const qsizetype Expected = Form->Memo1->toPlainText().size();
    std::unique_ptr<QProcess> Reader;
    if (OnX11()) {
        Reader = std::make_unique<QProcess>();
        Reader->start(Program, {QStringLiteral("--read-clipboard")});
        if (!Reader->waitForReadyRead(30'000)) {
            State.SkipWithError("no clipboard reader");
            return;
        }
        Reader->readAllStandardOutput();
    }
    double Stall = 0;
    const auto Setup = [&] {
        Form->Button1Click();
        QTest::keyClick(Form->Memo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Form->Memo1, Qt::Key_C, Qt::ControlModifier);
    };
    const auto Body = [&] {
        qsizetype Read = -1;
        if (Reader) {
            Reader->write("read\n");
            Reader->waitForBytesWritten();
            QByteArray Answer;
            Stall = std::max(Stall, LongestStallUntil([&] {
                                 Answer += Reader->readAllStandardOutput();
                                 return Answer.endsWith('\n') || Reader->state() != QProcess::Running;
                             }));
            Read = Answer.trimmed().toLongLong();
        } else {
            QElapsedTimer Timer;
            Timer.start();
            Read = QGuiApplication::clipboard()->mimeData()->text().size();
            Stall = std::max(Stall, static_cast<double>(Timer.nsecsElapsed()) * 1e-9);
        }
        if (Read != Expected) throw std::runtime_error("the clipboard did not hold the pane's text");
    };
    MeasureAfter(State, "CopyRead", Pads, Setup, Body);
    Results[Key("CopyRead", Pads)].StallSeconds = Stall;
    State.counters["stall_s"] = Stall;
    if (Reader) {
        Reader->closeWriteChannel();
        Reader->waitForFinished(10'000);
    }
}

void ReferenceCopyBench(benchmark::State& State, int Pads)
{
    const QString Text = ListingTexts(Pads).Pane;
    Measure(State, "ReferenceCopy", Pads, [&] {
        QString Copy(Text.size(), Qt::Uninitialized);
        std::memcpy(Copy.data(), Text.constData(), static_cast<std::size_t>(Text.size()) * sizeof(QChar));
        benchmark::DoNotOptimize(Copy.data());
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

// The picture's figures, in seconds, by "Name/Pads": the median and the
// longest of the runs.
struct TPictureFigures {
    double Median = 0;
    double Longest = 0;
    double MedianAfterCreate = 0;
};
std::map<std::string, TPictureFigures> PictureResults;

double Median(std::vector<double> Seconds)
{
    std::sort(Seconds.begin(), Seconds.end());
    return Seconds.empty() ? 0 : Seconds[Seconds.size() / 2];
}

double Longest(const std::vector<double>& Seconds)
{
    return Seconds.empty() ? 0 : *std::max_element(Seconds.begin(), Seconds.end());
}

double SecondsSince(const QElapsedTimer& Timer)
{
    return static_cast<double>(Timer.nsecsElapsed()) * 1e-9;
}

// Runs the event loop until the picture shows the pane as it is, and paints
// it (into an image where its tab is not chosen).
void WaitForPicture(TForm1& Form)
{
    QElapsedTimer Timer;
    Timer.start();
    while (!Form.PictureFollower->Following()) {
        if (Timer.hasExpired(60'000)) throw std::runtime_error("the picture did not follow");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (Form.PaintBox1->isVisible()) {
        Paint(Form.PaintBox1);
        return;
    }
    QImage Image(Form.PaintBox1->size(), QImage::Format_ARGB32_Premultiplied);
    Form.PaintBox1->render(&Image);
}

void PictureCreateBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads, true);
    Form->TabControl1->setCurrentIndex(1);
    Form->Button1Click();
    WaitForPicture(*Form);
    std::vector<double> FromClick, FromCreated;
    for (auto _ : State) {
        QElapsedTimer Timer;
        Timer.start();
        Form->Button1Click();
        const double Created = SecondsSince(Timer);
        WaitForPicture(*Form);
        FromClick.push_back(SecondsSince(Timer));
        FromCreated.push_back(FromClick.back() - Created);
    }
    TPictureFigures& Figures = PictureResults[Key("PictureCreate", Pads)];
    Figures = {Median(FromClick), Longest(FromClick), Median(FromCreated)};
    State.counters["after_create_s"] = Figures.MedianAfterCreate;
}

// The pane's cursor at the start of a pad line near its middle, where a
// digit typed leaves a listing that reads.
void ToPadLineInTheMiddle(TForm1& Form)
{
    QTextDocument* const Document = Form.Memo1->document();
    const QTextCursor Found =
        Document->find(QStringLiteral(" 62 62 1 42 1 13"), Document->characterCount() / 2);
    // Back to the line's start: the line break before it, inside its block
    // or between blocks.
    int Start = Found.selectionStart();
    while (Start > 0 && Document->characterAt(Start - 1) != QChar::LineSeparator &&
           Document->characterAt(Start - 1) != QChar::ParagraphSeparator)
        --Start;
    QTextCursor Cursor(Document);
    Cursor.setPosition(Start);
    Form.Memo1->setTextCursor(Cursor);
}

void PictureTypeBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads, true);
    Form->Button1Click();
    Form->Memo1->setFocus();
    ToPadLineInTheMiddle(*Form);
    WaitForPicture(*Form);
    std::vector<double> Seconds;
    for (auto _ : State) {
        QTest::keyClick(Form->Memo1, Qt::Key_1);
        QElapsedTimer Timer;
        Timer.start();
        WaitForPicture(*Form);
        Seconds.push_back(SecondsSince(Timer));
        State.PauseTiming();
        QTest::keyClick(Form->Memo1, Qt::Key_Backspace);
        WaitForPicture(*Form);
        State.ResumeTiming();
    }
    PictureResults[Key("PictureType", Pads)] = {Median(Seconds), Longest(Seconds), 0};
}

void TypeFollowingBench(benchmark::State& State, int Pads)
{
    const auto Form = MakeForm(Pads, true);
    Form->Button1Click();
    Form->Memo1->setFocus();
    ToPadLineInTheMiddle(*Form);
    WaitForPicture(*Form);
    std::vector<double> Seconds;
    int Keystroke = 0;
    for (auto _ : State) {
        // The next keystroke comes at another moment of the following.
        State.PauseTiming();
        QElapsedTimer Pause;
        Pause.start();
        const qint64 Wait = (Keystroke * 37) % 450;
        while (!Pause.hasExpired(Wait)) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        State.ResumeTiming();
        QElapsedTimer Timer;
        Timer.start();
        QTest::keyClick(Form->Memo1, Keystroke % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace);
        Paint(Form->Memo1);
        Seconds.push_back(SecondsSince(Timer));
        ++Keystroke;
    }
    PictureResults[Key("TypeFollowing", Pads)] = {Median(Seconds), Longest(Seconds), 0};
    State.counters["longest_ms"] = Longest(Seconds) * 1e3;
}

// Records each run's time per iteration for the summary.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.run_type != Run::RT_Iteration || R.iterations == 0) continue;
            TResult& Result = Results[R.run_name.function_name];
            if (R.run_name.function_name.rfind("CreateFirst/", 0) == 0) continue;
            Result.Seconds = R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit);
        }
    }
};

// Whether a target is met; "n/a" when a figure it needs was not measured.
const char* Mark(bool Met, std::initializer_list<double> Figures)
{
    for (const double Figure : Figures)
        if (!(Figure > 0)) return "n/a";
    return Met ? "met" : "MISSED";
}

void PrintSummary()
{
    const auto R = [](const char* Name, int Pads) { return Results[Key(Name, Pads)]; };
    std::printf("\nplatform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-8s %9s %9s %9s %7s %8s %8s %7s | %9s %7s %8s | %9s %9s %9s %9s %7s | %9s %9s %7s\n",
                "pads", "Create1st", "Create", "Load ref", "1st/ref", "1st MiB", "ref MiB", "ratio", "Paste",
                "/Create", "MiB", "Copy", "ref copy", "read", "stall", "/ref", "Save", "+fsync", "/fsync");
    for (const int Pads : Sizes) {
        const TResult First = R("CreateFirst", Pads), Create = R("Create", Pads),
                      Load = R("ReferenceLoad", Pads), Paste = R("Paste", Pads), Copy = R("Copy", Pads),
                      CopyRef = R("ReferenceCopy", Pads), Read = R("CopyRead", Pads), Save = R("Save", Pads),
                      Sync = R("ReferenceWriteSync", Pads);
        if (Create.Seconds == 0 && Save.Seconds == 0 && First.Seconds == 0) continue;
        std::printf(
            "%-8d %8.4fs %8.4fs %8.4fs %7.4f %8.1f %8.1f %7.3f | %8.4fs %7.2f %8.1f | %8.4fs %8.4fs %8.4fs "
            "%8.4fs %7.2f | %8.4fs %8.4fs %7.2f\n",
            Pads, First.Seconds, Create.Seconds, Load.Seconds, First.Seconds / Load.Seconds,
            First.PeakBytes / (1 << 20), Load.PeakBytes / (1 << 20), First.PeakBytes / Load.PeakBytes,
            Paste.Seconds, Paste.Seconds / Create.Seconds, Paste.PeakBytes / (1 << 20), Copy.Seconds,
            CopyRef.Seconds, Read.Seconds, Read.StallSeconds, Copy.Seconds / CopyRef.Seconds, Save.Seconds,
            Sync.Seconds, Save.Seconds / Sync.Seconds);
    }
    constexpr int Pads = 1'000'000;
    const TResult First = R("CreateFirst", Pads), Create = R("Create", Pads), Load = R("ReferenceLoad", Pads),
                  Paste = R("Paste", Pads), Copy = R("Copy", Pads), CopyRef = R("ReferenceCopy", Pads),
                  Read = R("CopyRead", Pads), Save = R("Save", Pads), Sync = R("ReferenceWriteSync", Pads);
    std::printf("\ntargets at %d pads:\n", Pads);
    std::printf("  %-6s paste within 1.5x Create: %.2fx\n",
                Mark(Paste.Seconds <= 1.5 * Create.Seconds, {Paste.Seconds, Create.Seconds}),
                Paste.Seconds / Create.Seconds);
    // Both into a pane that held only its first line.
    std::printf("  %-6s paste peak memory no more than the first Create's (+10%%): %.1f vs %.1f MiB\n",
                Mark(Paste.PeakBytes <= 1.1 * First.PeakBytes, {Paste.PeakBytes, First.PeakBytes}),
                Paste.PeakBytes / (1 << 20), First.PeakBytes / (1 << 20));
    std::printf("  %-6s after Copy, the window held under 0.2 s while a consumer reads the text: %.3f s\n",
                Mark(Read.StallSeconds < 0.2, {Read.Seconds}), Read.StallSeconds);
    std::printf("  %-6s the consumer holds the copied text in under 0.2 s: %.3f s\n",
                Mark(Read.Seconds < 0.2, {Read.Seconds}), Read.Seconds);
    std::printf("  %-6s Select All + Copy within 2x one copy of the text: %.2fx (%.4f s vs %.4f s)\n",
                Mark(Copy.Seconds <= 2 * CopyRef.Seconds, {Copy.Seconds, CopyRef.Seconds}),
                Copy.Seconds / CopyRef.Seconds, Copy.Seconds, CopyRef.Seconds);
    std::printf("  %-6s first Create at most 1/50 of setPlainText: 1/%.0f\n",
                Mark(First.Seconds * 50 <= Load.Seconds, {First.Seconds, Load.Seconds}),
                Load.Seconds / First.Seconds);
    std::printf("  %-6s first Create's peak memory at most 1/6 of setPlainText's: 1/%.1f\n",
                Mark(First.PeakBytes * 6 <= Load.PeakBytes, {First.PeakBytes, Load.PeakBytes}),
                Load.PeakBytes / First.PeakBytes);
    const TResult Type = R("Type", Pads);
    if (Type.Seconds > 0)
        std::printf("  typing in the middle of the listing: %.2f ms a keystroke, painted\n",
                    Type.Seconds / 2 * 1e3);
    std::printf("  %-6s Save within 1.5x write+fsync: %.2fx\n",
                Mark(Save.Seconds <= 1.5 * Sync.Seconds, {Save.Seconds, Sync.Seconds}),
                Save.Seconds / Sync.Seconds);
    const TPictureFigures Typing = PictureResults[Key("TypeFollowing", Pads)];
    const TPictureFigures Created = PictureResults[Key("PictureCreate", Pads)];
    const TPictureFigures Typed = PictureResults[Key("PictureType", Pads)];
    std::printf("  %-6s a keystroke while the picture follows, painted, within 16 ms: longest %.2f ms, "
                "median %.2f ms\n",
                Mark(Typing.Longest <= 0.016, {Typing.Longest}), Typing.Longest * 1e3, Typing.Median * 1e3);
    std::printf("  %-6s the picture follows within 0.5 s of Create: %.3f s after Create (%.3f s from the "
                "click, longest %.3f s)\n",
                Mark(Created.MedianAfterCreate <= 0.5, {Created.MedianAfterCreate}),
                Created.MedianAfterCreate, Created.Median, Created.Longest);
    std::printf("  %-6s the picture follows within 0.5 s of the last keystroke: %.3f s (longest %.3f s)\n",
                Mark(Typed.Median <= 0.5, {Typed.Median}), Typed.Median, Typed.Longest);
}

void RegisterAll()
{
    for (const int Pads : Sizes) {
        // The reference load of a million lines takes seconds: one run is
        // enough; the others take three at every size.
        const int Iterations = 3;
        const auto Add = [&](const char* Name, auto&&... Arguments) {
            benchmark::RegisterBenchmark(Key(Name, Pads).c_str(), Arguments..., Pads)->Iterations(Iterations);
        };
        benchmark::RegisterBenchmark(Key("CreateFirst", Pads).c_str(), CreateFirstBench, Pads)->Iterations(1);
        Add("Create", CreateBench);
        benchmark::RegisterBenchmark(Key("Type", Pads).c_str(), TypeBench, Pads)->Iterations(50);
        benchmark::RegisterBenchmark(Key("ReferenceLoad", Pads).c_str(), ReferenceLoadBench, Pads)
            ->Iterations(Pads >= 1'000'000 ? 1 : 3);
        Add("Paste", PasteBench);
        Add("Copy", CopyBench);
        Add("CopyRead", CopyReadBench);
        Add("ReferenceCopy", ReferenceCopyBench);
        Add("Save", SaveBench);
        benchmark::RegisterBenchmark(Key("ReferenceWrite", Pads).c_str(), ReferenceWriteBench, Pads, false)
            ->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("ReferenceWriteSync", Pads).c_str(), ReferenceWriteBench, Pads, true)
            ->Iterations(Iterations);
        benchmark::RegisterBenchmark(Key("PictureCreate", Pads).c_str(), PictureCreateBench, Pads)
            ->Iterations(5);
        benchmark::RegisterBenchmark(Key("PictureType", Pads).c_str(), PictureTypeBench, Pads)->Iterations(5);
        benchmark::RegisterBenchmark(Key("TypeFollowing", Pads).c_str(), TypeFollowingBench, Pads)
            ->Iterations(40);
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
    // As the tool's start-up does; not in the clipboard's reader, which
    // stands for another program.
    const bool ClipboardReader = argc == 2 && std::strcmp(argv[1], "--read-clipboard") == 0;
    if (!ClipboardReader) MapLargeAllocations();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication Application(argc, argv);
    Program = QCoreApplication::applicationFilePath();
    if (argc == 2 && std::strncmp(argv[1], "--first-create=", 15) == 0)
        return RunFirstCreate(std::atoi(argv[1] + 15));
    if (ClipboardReader) return RunClipboardReader();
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
