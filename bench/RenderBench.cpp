// What kiv-render does for `kiv-render TABLE DSNF -o OUT.bmp`, `-o OUT.png`,
// `-o OUT.svg` and `-o OUT.pdf`, without the program around it: DSNF of a
// table with every row at 1 (20 and 24 variables, 3 274 lines on a surface
// 65,536 px tall) drawn on the headless host, and the picture written to a
// BMP, PNG, SVG or PDF file. Each BMP and PNG case
// runs twice: with the canvas recording its operations and the file drawn from
// them in bands, as kiv-render does, and with the canvas painting the whole
// surface as it draws and the file written from that picture by Qt's writer
// (the "eager" cases), as kiv-render did before commits e9cfa1a (BMP) and
// 5213a6f (PNG), so that the figures show what the bands save. Before
// measuring, the program checks that both write the same BMP bytes and PNG
// pixels. Peak memory is a process's high-water mark, so each case is also run
// once in a fresh process of this program (`--case NAME --dir DIR`), which
// reports its peak and the times of that first run.
//
// --smoke: the cases of 20 variables drawn from the list but the PDF, once,
// to see that the program still runs.

#include "bench/FreshProcess.h"
#include "bench/SmokeFlag.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "export/Export.h"
#include "render/DrawPresentation.h"
#include "render/FormulaSurface.h"
#include "render/HeadlessHost.h"
#include "render/Pictures.h"
#include "table/TableLoader.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using ClockT = std::chrono::steady_clock;

struct CaseT {
    const char *name;
    int varCount;
    CanvasT::PixelsT pixels;
    ExportFormatT format;
};

constexpr CanvasT::PixelsT OnDemand = CanvasT::PixelsT::OnDemand;
constexpr CanvasT::PixelsT Eager = CanvasT::PixelsT::Eager;

constexpr ExportFormatT Bmp = ExportFormatT::Bmp;
constexpr ExportFormatT Png = ExportFormatT::Png;
constexpr ExportFormatT Svg = ExportFormatT::Svg;
constexpr ExportFormatT Pdf = ExportFormatT::Pdf;

const CaseT Cases[] = {
    {"DSNF20", 20, OnDemand, Bmp},      {"DSNF24", 24, OnDemand, Bmp},      {"DSNF20png", 20, OnDemand, Png},
    {"DSNF24png", 24, OnDemand, Png},   {"DSNF20eager", 20, Eager, Bmp},    {"DSNF24eager", 24, Eager, Bmp},
    {"DSNF20pngEager", 20, Eager, Png}, {"DSNF24pngEager", 24, Eager, Png}, {"DSNF20svg", 20, OnDemand, Svg},
    {"DSNF24svg", 24, OnDemand, Svg},   {"DSNF20pdf", 20, OnDemand, Pdf},   {"DSNF24pdf", 24, OnDemand, Pdf},
};

bool Heavy(const CaseT &c) { return c.pixels == Eager || c.varCount != 20 || c.format == Pdf; }

std::string OutPath(const QString &dir, const char *name, ExportFormatT format)
{
    return (dir + "/" + name + "." + ExportFormatName(format)).toStdString();
}

QString TablePath(const QString &dir, int varCount) { return dir + QString("/zeroes%1.tab").arg(varCount); }

void WriteTables(const QString &dir)
{
    for (const int n : {20, 24})
        std::ofstream(TablePath(dir, n).toStdString()) << n << " Zeroes\n";
}

struct TimesT {
    double surfaceMs = 0;
    double writeMs = 0;
};

// One run of the case: the table loaded, DSNF drawn, the picture written to
// `out`. False when a step failed.
bool RunOnce(const CaseT &c, const QString &dir, const PicturesT &pictures, const std::string &out, TimesT &times)
{
    TruthTableT table;
    if (LoadTable(QFile::encodeName(TablePath(dir, c.varCount)).toStdString(), table).loadFailed)
        return false;
    const auto start = ClockT::now();
    HeadlessHostT host;
    FormulaSurfaceT surface(host, pictures, table, c.pixels);
    DerivedResultsT derived;
    DrawPresentation(*FindPresentation("DSNF"), surface, derived);
    const auto drawn = ClockT::now();
    ExportDrawing(surface.Canvas().DisplayList(), host.Painted(), {.format = c.format}, out);
    const auto written = ClockT::now();
    times.surfaceMs = std::chrono::duration<double, std::milli>(drawn - start).count();
    times.writeMs = std::chrono::duration<double, std::milli>(written - drawn).count();
    return true;
}

PicturesT SourcePictures()
{
    PicturesT pictures;
    LoadPictures(OneFolder(KIV_SOURCE_DIR), pictures);
    return pictures;
}

long long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

// One case in this fresh process: prints "NAME startKiB peakKiB surfaceMs writeMs".
int RunCase(const CaseT &c, const QString &dir)
{
    const PicturesT pictures = SourcePictures();
    const long long start = PeakKiB();
    TimesT times;
    if (!RunOnce(c, dir, pictures, OutPath(dir, "case", c.format), times))
        return 1;
    std::printf("%s %lld %lld %.1f %.1f\n", c.name, start, PeakKiB(), times.surfaceMs, times.writeMs);
    return 0;
}

struct MemoryResultT {
    std::string name;
    long long startKiB = -1;
    long long peakKiB = -1;
    TimesT times;
};

std::vector<MemoryResultT> RunCasesInFreshProcesses(const QString &dir, bool smoke)
{
    std::vector<MemoryResultT> results;
    for (const CaseT &c : Cases) {
        if (smoke && Heavy(c))
            continue;
        const std::optional<std::string> answer = RunCaseInFreshProcess(c.name, dir.toStdString());
        MemoryResultT r;
        char name[64] = {};
        if (answer && std::sscanf(answer->c_str(), "%63s %lld %lld %lf %lf", name, &r.startKiB, &r.peakKiB,
                                  &r.times.surfaceMs, &r.times.writeMs) == 5) {
            r.name = name;
            results.push_back(r);
        } else {
            std::fprintf(stderr, "case %s did not finish\n", c.name);
        }
    }
    return results;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ways of drawing write the same BMP file, and PNG files of the same
// pixels (libpng and Qt's writer may compress differently).
bool SameFiles(const QString &dir, const PicturesT &pictures, int varCount, ExportFormatT format)
{
    TimesT times;
    const std::string banded = OutPath(dir, "banded", format);
    const std::string painted = OutPath(dir, "painted", format);
    const bool ran = RunOnce({"", varCount, OnDemand, format}, dir, pictures, banded, times) &&
                     RunOnce({"", varCount, Eager, format}, dir, pictures, painted, times);
    const QByteArray bandedBytes = Contents(QString::fromStdString(banded));
    const QByteArray paintedBytes = Contents(QString::fromStdString(painted));
    bool same = ran && !bandedBytes.isEmpty();
    if (format == ExportFormatT::Bmp) {
        same = same && bandedBytes == paintedBytes;
    } else {
        // 65,536 rows of 737 pixels are past Qt's default limit for reading.
        QImageReader::setAllocationLimit(1024);
        const QImage bandedImage = QImage::fromData(bandedBytes, "png").convertToFormat(QImage::Format_RGB32);
        same = same && !bandedImage.isNull() &&
               bandedImage == QImage::fromData(paintedBytes, "png").convertToFormat(QImage::Format_RGB32);
    }
    QFile::remove(QString::fromStdString(banded));
    QFile::remove(QString::fromStdString(painted));
    return same;
}

void RenderBench(benchmark::State &state, const CaseT *c, const PicturesT *pictures, QString dir)
{
    TimesT total;
    const std::string out = OutPath(dir, "bench", c->format);
    for (auto _ : state) {
        TimesT times;
        if (!RunOnce(*c, dir, *pictures, out, times)) {
            state.SkipWithError("the table did not load");
            break;
        }
        total.surfaceMs += times.surfaceMs;
        total.writeMs += times.writeMs;
    }
    state.counters["surface_ms"] = benchmark::Counter(total.surfaceMs, benchmark::Counter::kAvgIterations);
    state.counters["write_ms"] = benchmark::Counter(total.writeMs, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0 && std::strcmp(argv[3], "--dir") == 0) {
        QGuiApplication application(argc, argv);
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

    QGuiApplication application(argc, argv);
    const PicturesT pictures = SourcePictures();
    if (!smoke && (!SameFiles(dir.path(), pictures, 20, Bmp) || !SameFiles(dir.path(), pictures, 20, Png))) {
        std::fprintf(stderr, "the two ways of drawing wrote different files\n");
        return 1;
    }
    const int runs = smoke ? 1 : 5;
    for (const CaseT &c : Cases) {
        if (smoke && Heavy(c))
            continue;
        benchmark::RegisterBenchmark((std::string("Render/") + c.name).c_str(), RenderBench, &c, &pictures, dir.path())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(runs);
    }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nEach case once in a fresh process (peak = VmHWM):\n");
    std::printf("%-15s %12s %12s %12s %12s\n", "case", "before, MiB", "peak, MiB", "surface, ms", "write, ms");
    for (const MemoryResultT &r : memory)
        std::printf("%-15s %12.1f %12.1f %12.1f %12.1f\n", r.name.c_str(), static_cast<double>(r.startKiB) / 1024.0,
                    static_cast<double>(r.peakKiB) / 1024.0, r.times.surfaceMs, r.times.writeMs);
    benchmark::Shutdown();
    return 0;
}
