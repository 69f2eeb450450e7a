// The whole MDNF run on hard functions of eight variables, beside the same run
// with the variative part multiplied out in full (the reference), with the
// ratio of the two printed at the end; then the variative search alone, with
// the work and memory that its bound keeps in check.
//
// --smoke: every part once, on a few functions and with a small reference
// limit, to see that the program still runs; its figures mean nothing.

#include "bench/SmokeFlag.h"
#include "minimise/MdnfRun.h"
#include "reference/LiteralExpansion.h"
#include "reference/MinimiseSupport.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

bool smoke = false;

// The reference multiplies no further than the rows whose product stays within
// this many terms: past it, it needs minutes, and the product and the one it
// is multiplied into take hundreds of megabytes (a term is a cube of four
// bytes).
double ReferenceTermLimit() { return smoke ? 2e5 : 24e6; }

// How many functions a pool takes, and how often a time is taken to keep the
// best.
int PoolSize(int full) { return smoke ? std::max(1, full / 50) : full; }
int Repeats(int full) { return smoke ? 1 : full; }

struct CaseT {
    std::string name;
    TruthTableT table;
    int32_t rowsLeft = 0;
    // Longest product the full expansion would hold, and how many rows of it
    // the reference multiplies within its limit.
    double longestProduct = 0;
    size_t referenceRows = 0;
    bool referenceFinishes = true;
    // Terms made over all rows, and over the rows the reference multiplies: its
    // time grows with them, which gives an estimate for where it stops.
    double termsMade = 0;
    double termsMadeByReference = 0;
};

CaseT Describe(std::string name, TruthTableT table)
{
    CaseT c{std::move(name), std::move(table)};
    MdnfRunT run(c.table);
    RunAllSteps(run);
    if (run.SdnfList().size() <= 1)
        return c;
    const std::vector<double> lengths = ProductLengths(run);
    c.rowsLeft = static_cast<int32_t>(lengths.size());
    if (!lengths.empty())
        c.longestProduct = *std::max_element(lengths.begin(), lengths.end());
    c.referenceRows = RowsWithin(lengths, ReferenceTermLimit());
    c.referenceFinishes = c.referenceRows == lengths.size();
    for (size_t row = 0; row < lengths.size(); ++row) {
        c.termsMade += lengths[row];
        if (row < c.referenceRows)
            c.termsMadeByReference += lengths[row];
    }
    return c;
}

// Best of a few runs, so that a moment when the machine is busy elsewhere is not
// taken for the function's own time.
double FastMilliseconds(const TruthTableT &table)
{
    double best = 1e9;
    for (int repeat = 0; repeat < Repeats(5); ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        MdnfRunT run(table);
        RunAllSteps(run);
        benchmark::DoNotOptimize(run.VariativeList().size());
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The pools own the cases (a truth table cannot be copied) and are filled once,
// before anything points into them.
std::vector<CaseT> densePool;
std::vector<CaseT> mixedPool;
std::vector<CaseT> specialPool;
std::vector<CaseT> symmetricPool;
std::vector<const CaseT *> ratioCases;

void BuildCases()
{
    std::mt19937 random(8);
    std::uniform_real_distribution<double> dense(0.80, 0.95);
    for (int f = 0; f < PoolSize(500); ++f)
        densePool.push_back(Describe("dense" + std::to_string(f), RandomTable(8, dense(random), random)));
    std::uniform_real_distribution<double> any(0.30, 0.95);
    for (int f = 0; f < PoolSize(1500); ++f)
        mixedPool.push_back(Describe("mixed" + std::to_string(f), RandomTable(8, any(random), random)));

    // The reference's worst cases: the longest products it gets through, and the
    // longest of all, which it gives up on at its limit.
    std::vector<const CaseT *> all;
    for (const std::vector<CaseT> *pool : {&densePool, &mixedPool})
        for (const CaseT &c : *pool)
            all.push_back(&c);
    std::sort(all.begin(), all.end(),
              [](const CaseT *a, const CaseT *b) { return a->longestProduct > b->longestProduct; });
    int finishing = 0;
    int stopped = 0;
    for (const CaseT *c : all) {
        if (c->referenceFinishes && finishing < 3) {
            ratioCases.push_back(c);
            ++finishing;
        } else if (!c->referenceFinishes && stopped < 3) {
            ratioCases.push_back(c);
            ++stopped;
        }
    }
    // And the one with the most rows left over after the essential primes.
    ratioCases.push_back(*std::max_element(all.begin(), all.end(),
                                           [](const CaseT *a, const CaseT *b) { return a->rowsLeft < b->rowsLeft; }));

    // Long variative parts, which random functions of eight variables do not
    // have: functions of five or six variables, the other variables at 1 in
    // every row. Their rows left over have primes that share one short term in
    // many ways. The parts of 2304 and 27 648 terms, the near-bound one and the
    // expensive one were found by a local search that flips rows to make the
    // part longer, the near-bound one with its steps kept within the default
    // bound; the others come from the tests and from earlier figures.
    struct LongPartT {
        const char *name;
        int32_t n;
        std::vector<int> ones;
    };
    const LongPartT longParts[] = {
        {"variative1134", 5, {0, 1, 2, 4, 5, 6, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 30}},
        {"variative2880", 6, {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 23, 24,
                              25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                              44, 45, 46, 48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 61, 62}},
        {"variative2304", 6, {5,  6,  8,  9,  10, 11, 12, 19, 21, 23, 25, 28, 31, 32, 33, 34, 35, 36,
                              37, 38, 40, 41, 42, 44, 47, 48, 50, 51, 52, 53, 55, 59, 60, 61, 62}},
        {"variative27648", 5, {0,  2,  3,  5,  7,  10, 11, 12, 13, 14, 15, 16,
                               18, 19, 20, 22, 23, 24, 25, 26, 27, 29, 30, 31}},
        {"variativeNearBound", 6, {1,  2,  4,  6,  8,  11, 16, 17, 18, 20, 22, 24, 26, 27, 30, 31, 34, 35, 37, 39,
                                   41, 42, 43, 44, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 62}},
        {"longVariativePart", 6, {5,  14, 16, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33,
                                  40, 41, 44, 45, 49, 50, 51, 53, 54, 55, 57, 58, 59, 60, 61, 62, 63}},
        {"variativeExpensive", 6, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 16, 17, 18, 19, 20,
                                   21, 23, 24, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                                   44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 62, 63}},
    };
    specialPool.reserve(std::size(longParts));
    for (const LongPartT &part : longParts) {
        TruthTableT table;
        table.Reset(8);
        for (int one : part.ones)
            table.SetValue(one << (8 - part.n) | ((1 << (8 - part.n)) - 1), true);
        specialPool.push_back(Describe(part.name, std::move(table)));
        if (specialPool.back().name == "longVariativePart" || specialPool.back().name == "variativeNearBound")
            ratioCases.push_back(&specialPool.back());
    }

    // Every symmetric function: F depends on the number of variables at 1 only.
    // They have the most prime implicants seen, up to 576.
    for (int weights = 1; weights < 512; weights += smoke ? 50 : 1) {
        TruthTableT table;
        table.Reset(8);
        for (int row = 0; row < 256; ++row)
            table.SetValue(row, (weights >> std::popcount(static_cast<unsigned>(row))) & 1);
        symmetricPool.push_back(Describe("symmetric" + std::to_string(weights), std::move(table)));
    }
}

// Mean time of each step over the dense functions, best of three runs each.
void PrintStepTimes()
{
    using ClockT = std::chrono::steady_clock;
    double steps[4] = {};
    for (const CaseT &c : densePool) {
        double best[4] = {1e9, 1e9, 1e9, 1e9};
        for (int repeat = 0; repeat < Repeats(3); ++repeat) {
            MdnfRunT run(c.table);
            ClockT::time_point marks[5];
            marks[0] = ClockT::now();
            run.CreateImplicants();
            marks[1] = ClockT::now();
            run.StickImplicants();
            marks[2] = ClockT::now();
            run.FindNecessaryPart();
            marks[3] = ClockT::now();
            run.FindVariativePart();
            marks[4] = ClockT::now();
            for (int step = 0; step < 4; ++step)
                best[step] = std::min(best[step],
                                      std::chrono::duration<double, std::milli>(marks[step + 1] - marks[step]).count());
        }
        for (int step = 0; step < 4; ++step)
            steps[step] += best[step] / static_cast<double>(densePool.size());
    }
    std::printf("\nMean step times over the dense functions (best of 3): CreateImplicants %.3f ms, StickImplicants "
                "%.3f ms, FindNecessaryPart %.3f ms, FindVariativePart %.3f ms\n",
                steps[0], steps[1], steps[2], steps[3]);
}

// How long variative parts get on random functions, and how many steps they
// take, for the choice of the bound.
void PrintVariativeSurvey()
{
    const int functions = PoolSize(5000);
    std::printf("\nLongest variative part among %d random functions (30 to 95 %% of the rows at 1):", functions);
    std::mt19937 random(4);
    std::uniform_real_distribution<double> density(0.30, 0.95);
    for (int32_t n = 4; n <= 8; ++n) {
        uint64_t longest = 0;
        uint64_t mostSteps = 0;
        int passed = 0;
        for (int f = 0; f < functions; ++f) {
            const TruthTableT table = RandomTable(n, density(random), random);
            MdnfRunT run(table);
            RunAllSteps(run);
            longest = std::max(longest, run.VariativeTermCount());
            mostSteps = std::max(mostSteps, run.VariativeSteps());
            passed += run.VariativeBoundPassed();
        }
        std::printf(" N=%d: %llu terms, %llu steps (%d past the bound)%s", n, static_cast<unsigned long long>(longest),
                    static_cast<unsigned long long>(mostSteps), passed, n < 8 ? "," : "\n");
    }
}

// FindVariativePart alone, best of a few runs, with what its list holds once it
// returns (the search's own memo is released by then) and the time the list
// takes to be released with the run.
struct VariativeFigureT {
    double milliseconds = 0;
    double releaseMilliseconds = 0;
    double listMiB = 0;
    uint64_t terms = 0;
    uint64_t steps = 0;
    bool listed = true;
};

VariativeFigureT MeasureVariative(const TruthTableT &table)
{
    using ClockT = std::chrono::steady_clock;
    VariativeFigureT figure;
    figure.milliseconds = 1e9;
    figure.releaseMilliseconds = 1e9;
    for (int repeat = 0; repeat < Repeats(3); ++repeat) {
        std::optional<MdnfRunT> run(std::in_place, table);
        run->CreateImplicants();
        run->StickImplicants();
        if (run->SdnfList().size() <= 1)
            return {};
        run->FindNecessaryPart();
        const size_t heldBefore = mallinfo2().uordblks;
        const auto start = ClockT::now();
        run->FindVariativePart();
        const auto found = ClockT::now();
        const size_t heldAfter = mallinfo2().uordblks;
        figure.terms = run->VariativeTermCount();
        figure.steps = run->VariativeSteps();
        figure.listed = !run->VariativeBoundPassed();
        run.reset();
        const auto released = ClockT::now();
        figure.milliseconds =
            std::min(figure.milliseconds, std::chrono::duration<double, std::milli>(found - start).count());
        figure.releaseMilliseconds =
            std::min(figure.releaseMilliseconds, std::chrono::duration<double, std::milli>(released - found).count());
        figure.listMiB = heldAfter > heldBefore ? static_cast<double>(heldAfter - heldBefore) / (1 << 20) : 0;
    }
    return figure;
}

void PrintVariativeSearch()
{
    std::printf("\nFindVariativePart alone (best of %d), bound %lld steps:\n", Repeats(3),
                static_cast<long long>(MdnfRunT::DefaultVariativeBound));
    std::printf("%-14s %9s %12s %12s\n", "functions", "count", "median ms", "worst ms");
    for (const auto &[name, pool] :
         {std::pair{"dense", &densePool}, std::pair{"mixed", &mixedPool}, std::pair{"symmetric", &symmetricPool}}) {
        std::vector<double> times;
        std::string worstName;
        for (const CaseT &c : *pool) {
            times.push_back(MeasureVariative(c.table).milliseconds);
            if (times.back() >= *std::max_element(times.begin(), times.end()))
                worstName = c.name;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-14s %9zu %12.4f %12.4f (%s)\n", name, times.size(), times[times.size() / 2], times.back(),
                    worstName.c_str());
    }
    std::printf("\n%-20s %8s %14s %14s %7s %10s %10s %9s\n", "case", "rowsLeft", "terms", "steps", "listed",
                "search ms", "release ms", "list MiB");
    for (const CaseT &c : specialPool) {
        const VariativeFigureT figure = MeasureVariative(c.table);
        std::printf("%-20s %8d %14llu %14llu %7s %10.3f %10.3f %9.1f\n", c.name.c_str(), c.rowsLeft,
                    static_cast<unsigned long long>(figure.terms), static_cast<unsigned long long>(figure.steps),
                    figure.listed ? "yes" : "no", figure.milliseconds, figure.releaseMilliseconds, figure.listMiB);
    }
}

void WholeRunDense(benchmark::State &state)
{
    size_t next = 0;
    for (auto _ : state) {
        MdnfRunT run(densePool[next].table);
        RunAllSteps(run);
        benchmark::DoNotOptimize(run.VariativeList().size());
        next = (next + 1) % densePool.size();
    }
    state.SetLabel(std::to_string(densePool.size()) + " functions, 80-95 % ones, in turn");
}

void Fast(benchmark::State &state, const CaseT *c)
{
    uint64_t terms = 0;
    for (auto _ : state) {
        MdnfRunT run(c->table);
        RunAllSteps(run);
        terms = run.VariativeTermCount();
        benchmark::DoNotOptimize(run.VariativeList().size());
    }
    state.counters["rowsLeft"] = c->rowsLeft;
    state.counters["shortestTerms"] = static_cast<double>(terms);
}

void Literal(benchmark::State &state, const CaseT *c)
{
    LiteralExpansionT expansion;
    for (auto _ : state) {
        MdnfRunT run(c->table);
        run.CreateImplicants();
        run.StickImplicants();
        if (run.SdnfList().size() > 1) {
            run.FindNecessaryPart();
            expansion = LiteralVariativePart(run, c->referenceRows);
        }
        benchmark::DoNotOptimize(expansion.variativeList.size());
    }
    state.counters["rowsLeft"] = c->rowsLeft;
    state.counters["rowsDone"] = static_cast<double>(c->referenceRows);
    state.counters["productHeld"] = static_cast<double>(expansion.longestProduct);
    state.counters["productFull"] = c->longestProduct;
    state.SetLabel(expansion.finished ? "finished" : "stopped at its term limit");
    // Millions of freed terms would otherwise be tidied up by the allocator inside
    // whichever benchmark comes next.
    expansion = LiteralExpansionT();
    malloc_trim(0);
}

// Keeps the real time of every run by name, to set the pairs side by side.
class RatioReporterT : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    std::map<std::string, double> milliseconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                milliseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    smoke = TakeSmokeFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    BuildCases();

    benchmark::RegisterBenchmark("WholeRun/dense", WholeRunDense)->Unit(benchmark::kMicrosecond);
    for (const CaseT *c : ratioCases) {
        benchmark::RegisterBenchmark(("Fast/" + c->name).c_str(), Fast, c)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Literal/" + c->name).c_str(), Literal, c)->Unit(benchmark::kMillisecond);
    }

    RatioReporterT reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Pool by pool: the long variative parts are slower by far than any random
    // or symmetric function.
    std::printf("\nSlowest whole run of the functions of 8 variables (best of %d):", Repeats(5));
    for (const auto &[name, pool] :
         {std::pair{"dense", &densePool}, std::pair{"mixed", &mixedPool}, std::pair{"symmetric", &symmetricPool},
          std::pair{"long variative", &specialPool}}) {
        double slowest = 0;
        std::string slowestName;
        for (const CaseT &c : *pool) {
            const double ms = FastMilliseconds(c.table);
            if (ms > slowest) {
                slowest = ms;
                slowestName = c.name;
            }
        }
        std::printf(" %s (%zu): %.3f ms (%s)%s", name, pool->size(), slowest, slowestName.c_str(),
                    pool == &specialPool ? "\n" : ",");
    }

    PrintStepTimes();

    std::printf("\n%-18s %8s %12s %8s %9s %11s %8s  %s\n", "case", "rowsLeft", "productFull", "rowsDone", "fast ms",
                "literal ms", "ratio", "(reference stopped: full expansion estimated from its time per term)");
    for (const CaseT *ratioCase : ratioCases) {
        const CaseT &c = *ratioCase;
        const auto fast = reporter.milliseconds.find("Fast/" + c.name);
        const auto literal = reporter.milliseconds.find("Literal/" + c.name);
        if (fast == reporter.milliseconds.end() || literal == reporter.milliseconds.end())
            continue;
        std::printf("%-18s %8d %12.4g %8zu %9.3f %11.1f %8.0f", c.name.c_str(), c.rowsLeft, c.longestProduct,
                    c.referenceRows, fast->second, literal->second, literal->second / fast->second);
        if (c.referenceFinishes) {
            std::printf("\n");
        } else {
            const double fullMilliseconds = literal->second * c.termsMade / c.termsMadeByReference;
            std::printf("  at least; full: %.3g ms, ratio %.3g\n", fullMilliseconds, fullMilliseconds / fast->second);
        }
    }
    PrintVariativeSurvey();
    PrintVariativeSearch();
    benchmark::Shutdown();
    return 0;
}
