// The main window on large tables, offscreen: a "Ones" table of 30 variables
// opened until its grid is painted, and DSNF of a table with every row at 1
// (12, 20 and 24 variables) until the picture is painted, each DSNF also with
// the canvas painting the whole surface as it draws (the "eager" cases), as
// the window did before commit e9cfa1a. Peak memory is a process's high-water mark, so each
// case is also run once in a fresh process of this program (`--case NAME
// --dir DIR`), which reports its peak and the time of that first run.
//
// Then the view of DSNF of 20 variables: a repaint at 100 % of a part not
// drawn before (a scroll by a quarter of the drawing), and a zoom step (Zoom
// In and Out in turn from 100 %), each until the image is painted.
//
// --smoke: the DSNF cases of 12 and 20 variables drawn from their lists, once
// each instead of ten times, to see that the program still runs.

#include "app/DrawingArea.h"
#include "app/ImageView.h"
#include "app/KivApplication.h"
#include "app/Kiv_Converter_Main.h"
#include "app/TruthTableGrid.h"
#include "app/UserDialogs.h"
#include "bench/FreshProcess.h"
#include "bench/SmokeFlag.h"
#include "describe/Presentations.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Errors are recorded, not shown: nobody is there to close a box.
class RecordingDialogsT : public UserDialogsT {
public:
    QStringList errors;

    std::optional<QString> ChooseTableFile(QWidget *, const QString &) override { return std::nullopt; }
    void ShowError(QWidget *, const QString &text) override { errors << text; }
    void ShowNonCovered(QWidget *) override { errors << "non-covered implicant"; }
    void RunModal(QDialog &) override {}
};

// Counts the paint events a widget receives.
class PaintCounterT : public QObject {
public:
    int paints = 0;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

enum class StepT {
    Open,   // the time and memory of opening the table
    Reopen, // the same, with the table already open once
    DSNF,   // DSNF of the table, opened beforehand
};

struct CaseT {
    const char *name;
    const char *file;
    StepT step;
    // Eager: the canvas paints the whole surface as it draws; OnDemand: the
    // window draws only the part in view from the drawing's list.
    CanvasT::PixelsT pixels = CanvasT::PixelsT::OnDemand;
};

constexpr CanvasT::PixelsT Eager = CanvasT::PixelsT::Eager;

// Left out of a smoke run: they take seconds, and memory.
bool Heavy(const CaseT &c) { return c.pixels == Eager || std::strcmp(c.file, "zeroes24.tab") == 0; }

const CaseT Cases[] = {
    {"Ones30", "ones30.tab", StepT::Open},
    {"Ones30again", "ones30.tab", StepT::Reopen},
    {"DSNF12", "all12.tab", StepT::DSNF},
    {"DSNF20", "all20.tab", StepT::DSNF},
    {"DSNF24", "zeroes24.tab", StepT::DSNF},
    {"DSNF12eager", "all12.tab", StepT::DSNF, Eager},
    {"DSNF20eager", "all20.tab", StepT::DSNF, Eager},
    {"DSNF24eager", "zeroes24.tab", StepT::DSNF, Eager},
};

// Ten pseudo-random rows of 2^30, "All" tables of 12 and 20 variables with
// every value 1, and the same function of 24 variables as "Zeroes".
void WriteTables(const QString &dir)
{
    std::ofstream((dir + "/zeroes24.tab").toStdString()) << "24 Zeroes\n";
    std::ofstream ones((dir + "/ones30.tab").toStdString());
    ones << "30 Ones\n";
    std::mt19937_64 random(30);
    for (int i = 0; i < 10; ++i)
        ones << (random() & ((uint64_t{1} << 30) - 1)) << '\n';
    for (int n : {12, 20}) {
        std::ofstream all((dir + QString("/all%1.tab").arg(n)).toStdString());
        all << n << " All\n";
        for (int64_t k = 0; k < (int64_t{1} << n); ++k)
            all << ((k + 1) % 32 == 0 ? "1\n" : "1 ");
    }
}

int64_t PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

// The window as the program starts it: in the folder with the pictures, shown
// and painted once.
class BenchWindowT {
public:
    BenchWindowT()
    {
        QDir::setCurrent(KIV_SOURCE_DIR);
        window = std::make_unique<TfmKiv_Main>(dialogs);
        grid = window->findChild<TTruthTableGrid *>("sgTable");
        image = window->findChild<TImageView *>("imView");
        grid->viewport()->installEventFilter(&gridPaints);
        image->installEventFilter(&imagePaints);
        window->show();
        WaitForPaint(imagePaints, 0);
    }

    // Processes events until the counter has seen a paint after `before`;
    // false after 60 s without one.
    static bool WaitForPaint(const PaintCounterT &counter, int before)
    {
        QElapsedTimer timer;
        timer.start();
        while (counter.paints <= before) {
            if (timer.elapsed() > 60000)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    // Opens the table, and gives the time OpenTable took, before the grid was
    // painted.
    bool Open(const QString &path, double &openSeconds)
    {
        const int before = gridPaints.paints;
        const auto start = std::chrono::steady_clock::now();
        window->OpenTable(path);
        openSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return !window->Table().Empty() && WaitForPaint(gridPaints, before);
    }

    // DSNF, and the time it took to draw the surface, before it was painted.
    bool DrawDSNF(double &surfaceSeconds)
    {
        const int before = imagePaints.paints;
        const auto start = std::chrono::steady_clock::now();
        window->Draw(*FindPresentation("DSNF"));
        surfaceSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return WaitForPaint(imagePaints, before);
    }

    QSize PictureSize() const { return image->PictureSize(); }

    RecordingDialogsT dialogs;
    std::unique_ptr<TfmKiv_Main> window;
    TTruthTableGrid *grid = nullptr;
    TImageView *image = nullptr;
    PaintCounterT gridPaints;
    PaintCounterT imagePaints;
};

// One case in this fresh process: prints "NAME startKiB peakKiB ms".
int RunCase(const CaseT &c, const QString &dir)
{
    BenchWindowT w;
    w.window->SetCanvasPixels(c.pixels);
    const QString path = dir + "/" + c.file;
    double phase = 0;
    if (c.step != StepT::Open && !w.Open(path, phase)) {
        std::fprintf(stderr, "%s: the table did not load\n", c.name);
        return 1;
    }
    const int64_t start = PeakKiB();
    const auto t0 = std::chrono::steady_clock::now();
    const bool done = c.step == StepT::DSNF ? w.DrawDSNF(phase) : w.Open(path, phase);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!done || !w.dialogs.errors.isEmpty()) {
        std::fprintf(stderr, "%s: failed %s\n", c.name, w.dialogs.errors.join("; ").toStdString().c_str());
        return 1;
    }
    std::printf("%s %lld %lld %.1f\n", c.name, static_cast<long long>(start), static_cast<long long>(PeakKiB()), ms);
    return 0;
}

struct MemoryResultT {
    std::string name;
    long long startKiB = -1;
    long long peakKiB = -1;
    double firstMs = 0;
};

// Runs every case in a process of its own: this program again, with the case's
// name, its answer read from a pipe.
std::vector<MemoryResultT> RunCasesInFreshProcesses(const QString &dir, bool smoke)
{
    std::vector<MemoryResultT> results;
    for (const CaseT &c : Cases) {
        if (smoke && Heavy(c))
            continue;
        const std::optional<std::string> answer = RunCaseInFreshProcess(c.name, dir.toStdString());
        MemoryResultT r;
        char name[64] = {};
        if (answer &&
            std::sscanf(answer->c_str(), "%63s %lld %lld %lf", name, &r.startKiB, &r.peakKiB, &r.firstMs) == 4) {
            r.name = name;
            results.push_back(r);
        } else {
            std::fprintf(stderr, "case %s did not finish\n", c.name);
        }
    }
    return results;
}

void OpenBench(benchmark::State &state, BenchWindowT *w, QString path)
{
    double loadTotal = 0;
    for (auto _ : state) {
        double load = 0;
        if (!w->Open(path, load)) {
            state.SkipWithError("the table did not load or the grid was not painted");
            break;
        }
        loadTotal += load;
    }
    state.counters["open_ms"] = benchmark::Counter(loadTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(w->window->Table().CountValue(true)) + " ones of 2^" +
                   std::to_string(w->window->Table().VarCount()));
}

void DsnfBench(benchmark::State &state, BenchWindowT *w, QString path, CanvasT::PixelsT pixels)
{
    w->window->SetCanvasPixels(pixels);
    double open = 0;
    if (!w->Open(path, open)) {
        state.SkipWithError("the table did not load");
        return;
    }
    double surfaceTotal = 0;
    for (auto _ : state) {
        double surface = 0;
        if (!w->DrawDSNF(surface)) {
            state.SkipWithError("the picture was not painted");
            break;
        }
        surfaceTotal += surface;
    }
    state.counters["surface_ms"] = benchmark::Counter(surfaceTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["width_px"] = w->PictureSize().width();
    state.counters["height_px"] = w->PictureSize().height();
}

enum class ViewStepT { Scroll, Zoom };

// Repaints of the view of DSNF of the table: scrolled to a part not drawn
// before, or zoomed a step in and out in turn.
void ViewBench(benchmark::State &state, BenchWindowT *w, QString path, ViewStepT step)
{
    w->window->SetCanvasPixels(CanvasT::PixelsT::OnDemand);
    double phase = 0;
    if (!w->Open(path, phase) || !w->DrawDSNF(phase)) {
        state.SkipWithError("the table did not load or the picture was not painted");
        return;
    }
    auto *area = w->window->findChild<TDrawingArea *>("sbScroll");
    QScrollBar *vertical = area->verticalScrollBar();
    vertical->setValue(vertical->maximum() / 2);
    BenchWindowT::WaitForPaint(w->imagePaints, w->imagePaints.paints - 1);
    int turn = 0;
    for (auto _ : state) {
        const int before = w->imagePaints.paints;
        if (step == ViewStepT::Zoom)
            area->StepZoom(turn % 2 == 0 ? 1 : -1);
        else
            vertical->setValue(vertical->maximum() / (turn % 2 == 0 ? 4 : 2));
        ++turn;
        if (!BenchWindowT::WaitForPaint(w->imagePaints, before)) {
            state.SkipWithError("the view was not painted");
            break;
        }
    }
    area->SetZoom(1);
    state.counters["height_px"] = w->PictureSize().height();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingDialogsT applicationDialogs;
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0 && std::strcmp(argv[3], "--dir") == 0) {
        TKivApplication application(argc, argv, applicationDialogs);
        for (const CaseT &c : Cases)
            if (std::strcmp(c.name, argv[2]) == 0)
                return RunCase(c, QString::fromLocal8Bit(argv[4]));
        return 2;
    }

    const bool smoke = TakeSmokeFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    WriteTables(dir.path());
    const std::vector<MemoryResultT> memory = RunCasesInFreshProcesses(dir.path(), smoke);

    TKivApplication application(argc, argv, applicationDialogs);
    {
        BenchWindowT w;
        if (!w.dialogs.errors.isEmpty()) {
            std::fprintf(stderr, "the window did not start cleanly: %s\n",
                         w.dialogs.errors.join("; ").toStdString().c_str());
            return 1;
        }
        benchmark::RegisterBenchmark("Window/OpenTable/Ones30", OpenBench, &w, dir.filePath("ones30.tab"))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        // Ten runs each: in the default half second there would be one or two.
        const int dsnfRuns = smoke ? 1 : 10;
        for (const CaseT &c : Cases) {
            if (c.step != StepT::DSNF || (smoke && Heavy(c)))
                continue;
            const std::string name = std::string("Window/DSNF/") + (c.name + 4);
            benchmark::RegisterBenchmark(name.c_str(), DsnfBench, &w, dir.filePath(c.file), c.pixels)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(dsnfRuns);
        }
        for (const auto &[name, step] : {std::pair{"Window/View/DSNF20/Scroll", ViewStepT::Scroll},
                                         std::pair{"Window/View/DSNF20/ZoomStep", ViewStepT::Zoom}})
            benchmark::RegisterBenchmark(name, ViewBench, &w, dir.filePath("all20.tab"), step)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(smoke ? 2 : 20);
        benchmark::RunSpecifiedBenchmarks();
    }

    std::printf("\nEach case once in a fresh process (peak = VmHWM):\n");
    std::printf("%-12s %14s %14s %12s\n", "case", "before, MiB", "peak, MiB", "first, ms");
    for (const MemoryResultT &r : memory)
        std::printf("%-12s %14.1f %14.1f %12.1f\n", r.name.c_str(), static_cast<double>(r.startKiB) / 1024.0,
                    static_cast<double>(r.peakKiB) / 1024.0, r.firstMs);
    benchmark::Shutdown();
    return 0;
}
