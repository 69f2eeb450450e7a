// Loading "All" tables of 22, 24 and 26 variables (about 8, 34 and 134 MB):
// the program's loader beside the plain std::ifstream reader, and beside only
// reading the file's bytes, which no loader can beat. The ratios are printed
// at the end, for each table. Tables of 22 and 24 variables with a quarter of
// their values "-" (don't-cares) follow, "22-dc" and "24-dc".
//
// Each figure at the end is the best run of its benchmark, so that with
// --benchmark_repetitions=K it is the best of K; a machine busy with other
// work slows runs down, never speeds them up. Every benchmark runs for at least
// two seconds unless --benchmark_min_time asks otherwise.
//
// --smoke: a table of 16 variables only, each benchmark for the time that
// --benchmark_min_time asks, to see that the program still runs.

#include "bench/BestTimeReporter.h"
#include "bench/SmokeFlag.h"
#include "reference/ReferenceLoader.h"
#include "table/TableLoader.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Values on a line, as a table typed or printed by hand would have them.
constexpr int ValuesPerLine = 32;

struct TableFileT {
    int32_t varCount = 0;
    std::string path;
    int64_t bytes = 0;
    // Of the values, this many in a hundred are "-".
    int percentDontCares = 0;

    std::string Label() const { return std::to_string(varCount) + (percentDontCares != 0 ? "-dc" : ""); }
};

std::vector<TableFileT> tableFiles;

void RemoveTableFiles()
{
    for (const TableFileT &file : tableFiles)
        std::filesystem::remove(file.path);
}

// Writes "N All" and 2^N pseudo-random values, "0 1 1 0 ..." with a line end
// after every ValuesPerLine of them: two bytes a value; `percentDontCares` in
// a hundred of them "-".
TableFileT WriteTableFile(int32_t varCount, int percentDontCares = 0)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv_bench_load_XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("mkstemp");
        RemoveTableFiles();
        std::exit(1);
    }
    close(fd);

    std::string text = std::to_string(varCount) + " All\n";
    const int64_t rows = int64_t{1} << varCount;
    text.reserve(text.size() + static_cast<size_t>(rows) * 2);
    std::mt19937_64 random(static_cast<uint64_t>(varCount));
    std::mt19937 dashes(static_cast<uint32_t>(varCount * 100 + percentDontCares));
    uint64_t bits = 0;
    for (int64_t k = 0; k < rows; ++k) {
        if ((k & 63) == 0)
            bits = random();
        const bool dash = percentDontCares != 0 && static_cast<int>(dashes() % 100) < percentDontCares;
        text += dash ? '-' : (bits >> (k & 63)) & 1 ? '1' : '0';
        text += (k + 1) % ValuesPerLine == 0 ? '\n' : ' ';
    }
    std::FILE *f = std::fopen(pattern.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror(pattern.c_str());
        std::filesystem::remove(pattern);
        RemoveTableFiles();
        std::exit(1);
    }
    return {varCount, pattern, static_cast<int64_t>(text.size()), percentDontCares};
}

// Both readers must give the same table, or the figures compare nothing.
bool ReadersAgree(const TableFileT &file)
{
    TruthTableT fast;
    TruthTableT reference;
    const LoadResultT a = LoadTable(file.path, fast);
    const LoadResultT b = ReferenceLoadTable(file.path, reference);
    if (a.loadFailed || b.loadFailed || fast.VarCount() != file.varCount || reference.VarCount() != file.varCount)
        return false;
    for (int64_t k = 0; k < fast.TableRows(); ++k)
        if (fast.RowValue(k) != reference.RowValue(k))
            return false;
    return true;
}

// The floor: the file's bytes through fread into a buffer of the loader's
// chunk size, looked at once so that nothing is optimised away.
void ReadBytes(benchmark::State &state, const TableFileT &file)
{
    std::vector<char> buffer(size_t{1} << 20);
    for (auto _ : state) {
        std::FILE *f = std::fopen(file.path.c_str(), "rb");
        uint64_t sum = 0;
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
            sum += static_cast<unsigned char>(buffer[got - 1]);
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void Loader(benchmark::State &state, const TableFileT &file)
{
    TruthTableT table;
    for (auto _ : state) {
        const LoadResultT result = LoadTable(file.path, table);
        benchmark::DoNotOptimize(result.loadFailed);
        benchmark::DoNotOptimize(table.Value(table.TableRows() - 1));
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void Reference(benchmark::State &state, const TableFileT &file)
{
    TruthTableT table;
    for (auto _ : state) {
        const LoadResultT result = ReferenceLoadTable(file.path, table);
        benchmark::DoNotOptimize(result.loadFailed);
        benchmark::DoNotOptimize(table.Value(table.TableRows() - 1));
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

bool HasFlag(int argc, char **argv, const char *prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const bool smoke = TakeSmokeFlag(argc, argv);
    // Read before Initialize, which takes the flags out of argv.
    const bool minTimeGiven = HasFlag(argc, argv, "--benchmark_min_time");
    benchmark::Initialize(&argc, argv);
    const std::vector<std::pair<int32_t, int>> kinds =
        smoke ? std::vector<std::pair<int32_t, int>>{{16, 0}, {16, 25}}
              : std::vector<std::pair<int32_t, int>>{{22, 0}, {24, 0}, {26, 0}, {22, 25}, {24, 25}};
    for (const auto &[n, percentDontCares] : kinds) {
        tableFiles.push_back(WriteTableFile(n, percentDontCares));
        const TableFileT &file = tableFiles.back();
        if (!ReadersAgree(file)) {
            std::fprintf(stderr, "the loader and the reference read %s differently\n", file.path.c_str());
            RemoveTableFiles();
            return 1;
        }
        std::printf("Table file: N = %d, \"All\", %d %% \"-\", %lld bytes, %s\n", n, percentDontCares,
                    static_cast<long long>(file.bytes), file.path.c_str());
    }
    std::fflush(stdout);

    struct NamedBenchT {
        const char *name;
        void (*function)(benchmark::State &, const TableFileT &);
    };
    const NamedBenchT benches[] = {{"ReadBytes", ReadBytes}, {"LoadTable", Loader}, {"Reference", Reference}};
    for (const TableFileT &file : tableFiles) {
        for (const NamedBenchT &bench : benches) {
            const std::string name = "Load/" + std::string(bench.name) + "/" + file.Label();
            benchmark::internal::Benchmark *registered =
                benchmark::RegisterBenchmark(name.c_str(), bench.function, file)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            // Two seconds, so that the reference too runs a few times.
            if (!smoke && !minTimeGiven)
                registered->MinTime(2);
        }
    }

    BestTimeReporterT reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](const char *name, const std::string &label) {
        const auto found = reporter.seconds.find("Load/" + std::string(name) + "/" + label);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    std::printf("\n%-6s %10s %10s %10s %10s %10s %10s %10s %12s\n", "N", "read ms", "read MB/s", "load ms", "load MB/s",
                "ref ms", "ref MB/s", "load/read", "ref/load");
    for (const TableFileT &file : tableFiles) {
        const double read = time("ReadBytes", file.Label());
        const double fast = time("LoadTable", file.Label());
        const double reference = time("Reference", file.Label());
        const auto megabytesPerSecond = [&](double s) {
            return s > 0 ? static_cast<double>(file.bytes) / 1e6 / s : 0.0;
        };
        const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
        std::printf("%-6s %10.2f %10.0f %10.2f %10.0f %10.1f %10.0f %10.2f %12.1f\n", file.Label().c_str(), read * 1e3,
                    megabytesPerSecond(read), fast * 1e3, megabytesPerSecond(fast), reference * 1e3,
                    megabytesPerSecond(reference), ratio(fast, read), ratio(reference, fast));
    }
    std::printf("\nload/read: the loader's time over the time of reading the file; ref/load: the reference's time "
                "over the loader's. 0 where a benchmark did not run.\n");

    RemoveTableFiles();
    benchmark::Shutdown();
    return 0;
}
