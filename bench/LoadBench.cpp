// Loading an "All" table of 24 variables (about 33 MB): the program's loader
// beside the plain std::ifstream reader, and beside only reading the file's
// bytes, which no loader can beat. The ratios are printed at the end.
//
// --smoke: a table of 16 variables, each benchmark for the time that
// --benchmark_min_time asks, to see that the program still runs.

#include "ReferenceLoader.h"
#include "SmokeFlag.h"
#include "TableLoader.h"
#include "TruthTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int32_t varCount = 24;
// Values on a line, as a table typed or printed by hand would have them.
constexpr int ValuesPerLine = 32;

std::string tablePath;
int64_t fileBytes = 0;

// Writes "24 All" and 2^24 pseudo-random values, "0 1 1 0 ..." with a line end
// after every ValuesPerLine of them: two bytes a value.
void WriteTableFile()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv_bench_load_XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    close(fd);
    tablePath = pattern;

    std::string text = std::to_string(varCount) + " All\n";
    const int64_t rows = int64_t{1} << varCount;
    text.reserve(text.size() + static_cast<size_t>(rows) * 2);
    std::mt19937_64 random(24);
    uint64_t bits = 0;
    for (int64_t k = 0; k < rows; ++k) {
        if ((k & 63) == 0)
            bits = random();
        text += (bits >> (k & 63)) & 1 ? '1' : '0';
        text += (k + 1) % ValuesPerLine == 0 ? '\n' : ' ';
    }
    std::FILE *f = std::fopen(tablePath.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror(tablePath.c_str());
        std::exit(1);
    }
    fileBytes = static_cast<int64_t>(text.size());
}

// Both readers must give the same table, or the figures compare nothing.
bool ReadersAgree()
{
    TruthTableT fast;
    TruthTableT reference;
    const LoadResultT a = LoadTable(tablePath, fast);
    const LoadResultT b = ReferenceLoadTable(tablePath, reference);
    if (a.loadFailed || b.loadFailed || fast.VarCount() != varCount || reference.VarCount() != varCount)
        return false;
    for (int64_t k = 0; k < fast.TableRows(); ++k)
        if (fast.Value(k) != reference.Value(k))
            return false;
    return true;
}

// The floor: the file's bytes through fread into a buffer of the loader's
// chunk size, looked at once so that nothing is optimised away.
void ReadBytes(benchmark::State &state)
{
    std::vector<char> buffer(size_t{1} << 20);
    for (auto _ : state) {
        std::FILE *f = std::fopen(tablePath.c_str(), "rb");
        uint64_t sum = 0;
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            sum += static_cast<unsigned char>(buffer[got - 1]);
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void Loader(benchmark::State &state)
{
    TruthTableT table;
    for (auto _ : state) {
        const LoadResultT result = LoadTable(tablePath, table);
        benchmark::DoNotOptimize(result.loadFailed);
        benchmark::DoNotOptimize(table.Value(table.TableRows() - 1));
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void Reference(benchmark::State &state)
{
    TruthTableT table;
    for (auto _ : state) {
        const LoadResultT result = ReferenceLoadTable(tablePath, table);
        benchmark::DoNotOptimize(result.loadFailed);
        benchmark::DoNotOptimize(table.Value(table.TableRows() - 1));
    }
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

// Keeps the real time of every run by name, to set them side by side.
class RatioReporterT : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    const bool smoke = TakeSmokeFlag(argc, argv);
    if (smoke)
        varCount = 16;
    benchmark::Initialize(&argc, argv);
    WriteTableFile();
    if (!ReadersAgree()) {
        std::fprintf(stderr, "the loader and the reference read %s differently\n", tablePath.c_str());
        std::filesystem::remove(tablePath);
        return 1;
    }
    std::printf("Table file: N = %d, \"All\", %lld bytes, %s\n", varCount, static_cast<long long>(fileBytes),
                tablePath.c_str());
    std::fflush(stdout);

    // Two seconds each, so that the reference too runs a few times.
    struct NamedBenchT {
        const char *name;
        void (*function)(benchmark::State &);
    };
    for (const NamedBenchT &bench : {NamedBenchT{"Load/ReadBytes", ReadBytes}, NamedBenchT{"Load/LoadTable", Loader},
                                     NamedBenchT{"Load/Reference", Reference}}) {
        benchmark::internal::Benchmark *registered =
            benchmark::RegisterBenchmark(bench.name, bench.function)->Unit(benchmark::kMillisecond)->UseRealTime();
        if (!smoke)
            registered->MinTime(2);
    }

    RatioReporterT reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](const char *name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    const double read = time("Load/ReadBytes");
    const double fast = time("Load/LoadTable");
    const double reference = time("Load/Reference");
    const auto megabytesPerSecond = [](double s) { return s > 0 ? static_cast<double>(fileBytes) / 1e6 / s : 0.0; };
    std::printf("\n%-10s %10s %10s\n", "", "ms", "MB/s");
    std::printf("%-10s %10.1f %10.0f\n", "read", read * 1e3, megabytesPerSecond(read));
    std::printf("%-10s %10.1f %10.0f\n", "LoadTable", fast * 1e3, megabytesPerSecond(fast));
    std::printf("%-10s %10.1f %10.0f\n", "reference", reference * 1e3, megabytesPerSecond(reference));
    if (read > 0 && fast > 0 && reference > 0)
        std::printf("\nLoadTable is %.1f x the reference and takes %.1f x the time of reading the file\n",
                    reference / fast, fast / read);

    std::filesystem::remove(tablePath);
    benchmark::Shutdown();
    return 0;
}
