// The analysis of a table's function (analysis/): the Zhegalkin coefficients
// and Post's classes with their witnesses at N = 20, 24 and 30, beside the
// row-by-row definitions (reference/RowByRowAnalysis.h) at N = 10, where those
// finish in a fraction of a second.
//
// Two kinds of function: a random one (each row 1 with chance 1/2), whose
// scans for the monotonicity, the self-duality and the dummy variables end in
// the first words, and the disjunction X1 ∨ … ∨ XN, which is monotone and
// depends on every variable, so that each of those scans runs over the whole
// table. `PostClasses` is the whole analysis from the table, the polynomial
// included; `PostClassesGiven` the same with the polynomial at hand.
//
// Each case is also run once in a fresh process of this program (`--case NAME
// --dir -`), which prints its peak memory (getrusage's maximum resident set)
// before and after the work, so that the second tells what the work added.
//
// Each figure at the end is the best run of its benchmark, so that with
// --benchmark_repetitions=K it is the best of K.
//
// --smoke: N = 12 and 16 only, the definitions at N = 8, to see that the
// program still runs.

#include "analysis/PostClasses.h"
#include "analysis/Zhegalkin.h"
#include "bench/BestTimeReporter.h"
#include "bench/FreshProcess.h"
#include "bench/SmokeFlag.h"
#include "reference/RowByRowAnalysis.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

enum class KindT { Random, Disjunction };

const char *KindName(KindT kind) { return kind == KindT::Random ? "random" : "or"; }

TruthTableT MakeTable(KindT kind, int32_t n)
{
    if (kind == KindT::Disjunction) {
        TruthTableT table;
        table.Reset(n, true);
        table.SetValue(0, false);
        return table;
    }
    std::mt19937_64 random(static_cast<uint64_t>(n) * 7919u);
    return RandomWordsTable(n, random);
}

int64_t PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct TableCaseT {
    KindT kind;
    int32_t n;
    TruthTableT table;
};

void Zhegalkin(benchmark::State &state, const TruthTableT *table)
{
    for (auto _ : state) {
        const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(*table);
        benchmark::DoNotOptimize(coefficients.data());
    }
    state.SetBytesProcessed(state.iterations() * table->WordCount() * 8);
}

void PostClasses(benchmark::State &state, const TruthTableT *table)
{
    for (auto _ : state) {
        const PostClassesT result = AnalysePostClasses(*table);
        benchmark::DoNotOptimize(result.nonlinearMonomial);
    }
}

void PostClassesGiven(benchmark::State &state, const TruthTableT *table)
{
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(*table);
    for (auto _ : state) {
        const PostClassesT result = AnalysePostClasses(*table, coefficients);
        benchmark::DoNotOptimize(result.nonlinearMonomial);
    }
}

void ReferenceZhegalkinBench(benchmark::State &state, const TruthTableT *table)
{
    for (auto _ : state) {
        const std::vector<uint8_t> coefficients = ReferenceZhegalkin(*table);
        benchmark::DoNotOptimize(coefficients.data());
    }
}

void ReferencePostClassesBench(benchmark::State &state, const TruthTableT *table)
{
    for (auto _ : state) {
        const ReferencePostClassesT result = ReferencePostClasses(*table);
        benchmark::DoNotOptimize(result.nonlinearMonomial);
    }
}

// The fast and the row-by-row results must agree, or the ratio compares
// nothing.
bool AgreesWithTheReference(const TruthTableT &table)
{
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
    const std::vector<uint8_t> reference = ReferenceZhegalkin(table);
    for (uint32_t m = 0; m < reference.size(); ++m)
        if (HasMonomial(coefficients, m) != (reference[m] != 0))
            return false;
    const PostClassesT fast = AnalysePostClasses(table);
    const ReferencePostClassesT slow = ReferencePostClasses(table);
    return fast.monotoneLowRow == slow.monotoneLowRow && fast.selfDualRow == slow.selfDualRow &&
           fast.dummyVariables == slow.dummyVariables && fast.linear == slow.linear &&
           (fast.linear || static_cast<int64_t>(fast.nonlinearMonomial) == slow.nonlinearMonomial);
}

// "zhegalkin-random-30", "post-or-24": one piece of work once in this fresh
// process; prints "NAME beforeKiB peakKiB ms".
int RunCase(const std::string &name)
{
    char work[16] = {};
    char kind[16] = {};
    int n = 0;
    if (std::sscanf(name.c_str(), "%15[a-z]-%15[a-z]-%d", work, kind, &n) != 3 || n < 1 || n > 30)
        return 2;
    const TruthTableT table = MakeTable(std::strcmp(kind, "or") == 0 ? KindT::Disjunction : KindT::Random, n);
    const int64_t before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    if (std::strcmp(work, "zhegalkin") == 0) {
        const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
        benchmark::DoNotOptimize(coefficients.data());
    } else {
        const PostClassesT result = AnalysePostClasses(table);
        benchmark::DoNotOptimize(result.nonlinearMonomial);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %lld %lld %.1f\n", name.c_str(), static_cast<long long>(before), static_cast<long long>(PeakKiB()),
                ms);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--case") == 0 && std::strcmp(argv[3], "--dir") == 0)
        return RunCase(argv[2]);

    const bool smoke = TakeSmokeFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::vector<int32_t> varCounts = smoke ? std::vector<int32_t>{12, 16} : std::vector<int32_t>{20, 24, 30};
    const int32_t referenceN = smoke ? 8 : 10;

    // Peak memory first, each case in a process of its own.
    std::printf("Each case once in a fresh process (peak = getrusage's maximum resident set):\n");
    std::printf("%-22s %14s %14s %10s\n", "case", "before, MiB", "peak, MiB", "ms");
    for (const char *work : {"zhegalkin", "post"})
        for (const KindT kind : {KindT::Random, KindT::Disjunction})
            for (const int32_t n : varCounts) {
                const std::string name = std::string(work) + "-" + KindName(kind) + "-" + std::to_string(n);
                const std::optional<std::string> answer = RunCaseInFreshProcess(name, "-");
                long long before = 0;
                long long peak = 0;
                double ms = 0;
                char echoed[64] = {};
                if (!answer || std::sscanf(answer->c_str(), "%63s %lld %lld %lf", echoed, &before, &peak, &ms) != 4) {
                    std::fprintf(stderr, "case %s did not finish\n", name.c_str());
                    return 1;
                }
                std::printf("%-22s %14.1f %14.1f %10.1f\n", name.c_str(), static_cast<double>(before) / 1024.0,
                            static_cast<double>(peak) / 1024.0, ms);
            }
    std::fflush(stdout);

    std::vector<TableCaseT> cases;
    cases.reserve(2 * varCounts.size() + 1);
    for (const KindT kind : {KindT::Random, KindT::Disjunction})
        for (const int32_t n : varCounts)
            cases.push_back({kind, n, MakeTable(kind, n)});
    cases.push_back({KindT::Random, referenceN, MakeTable(KindT::Random, referenceN)});
    const TruthTableT &small = cases.back().table;
    if (!AgreesWithTheReference(small)) {
        std::fprintf(stderr, "the analysis and the definitions differ at N = %d\n", referenceN);
        return 1;
    }

    for (const TableCaseT &c : cases) {
        const std::string suffix = std::string("/") + KindName(c.kind) + "/" + std::to_string(c.n);
        benchmark::RegisterBenchmark(("Analysis/Zhegalkin" + suffix).c_str(), Zhegalkin, &c.table)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Analysis/PostClasses" + suffix).c_str(), PostClasses, &c.table)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Analysis/PostClassesGiven" + suffix).c_str(), PostClassesGiven, &c.table)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    const std::string referenceSuffix = "/random/" + std::to_string(referenceN);
    benchmark::RegisterBenchmark(("Analysis/ReferenceZhegalkin" + referenceSuffix).c_str(), ReferenceZhegalkinBench,
                                 &small)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Analysis/ReferencePostClasses" + referenceSuffix).c_str(), ReferencePostClassesBench,
                                 &small)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    BestTimeReporterT reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](const std::string &name) {
        const auto found = reporter.seconds.find("Analysis/" + name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
    std::printf("\nBeside the definitions at N = %d: the Zhegalkin coefficients %.0f x faster, Post's classes %.0f x "
                "(0 where a benchmark did not run).\n",
                referenceN, ratio(time("ReferenceZhegalkin" + referenceSuffix), time("Zhegalkin" + referenceSuffix)),
                ratio(time("ReferencePostClasses" + referenceSuffix), time("PostClasses" + referenceSuffix)));
    benchmark::Shutdown();
    return 0;
}
