// FindMinimalForms on functions of eight variables with and without
// don't-cares, side by side: the same families of random functions (every row
// at 1 with the family's chance), once as they are and once with a quarter of
// their rows, chosen at random, made don't-cares. Each function is timed on
// its own, one call, wall clock; the summary gives the median, the 90th and
// 99th percentile and the slowest of each, and checks every first form on the
// rows whose value is given.
//
// --smoke: a few functions of each family, to see that the program still
// runs; its figures mean nothing.

#include "bench/SmokeFlag.h"
#include "minimise/MinimalForms.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

bool smoke = false;

constexpr double SlowGoalMilliseconds = 200;
constexpr int32_t VarCount = 8;
constexpr double DontCareShare = 0.25;
constexpr int FunctionsPerFamily = 400;
constexpr int SmokeFunctions = 4;
// As in kiv_bench_minimal_forms: unbounded, a few functions would take
// minutes; such a function counts as not proven at this bound.
constexpr std::chrono::seconds ExactBound{5};
constexpr std::chrono::milliseconds SmokeExactBound{10};

struct FamilyT {
    std::string name;
    std::vector<TruthTableT> tables;
    // Per form, DNF then CNF: one time a function, the best of the
    // repetitions, and whether every repetition was proven.
    std::vector<double> milliseconds[2];
    std::vector<bool> proven[2];
    bool formsCorrect = true;
};

std::vector<FamilyT> families;

// Each row at 1 with chance `density`; then, with `dontCares`, each row a
// don't-care with chance DontCareShare, drawn apart, so that the functions
// with and without them are the same on the rows that stay given.
void AddFamily(double density, bool dontCares, unsigned seed)
{
    FamilyT &family = families.emplace_back();
    family.name = "random" + std::to_string(static_cast<int>(density * 100 + 0.5)) + (dontCares ? " dc25" : "");
    std::mt19937 values(seed);
    std::mt19937 free(seed + 1);
    std::bernoulli_distribution one(density);
    std::bernoulli_distribution dontCare(DontCareShare);
    const int count = smoke ? SmokeFunctions : FunctionsPerFamily;
    for (int f = 0; f < count; ++f) {
        TruthTableT &table = family.tables.emplace_back();
        table.Reset(VarCount);
        for (int64_t row = 0; row < table.TableRows(); ++row)
            table.SetValue(row, one(values));
        for (int64_t row = 0; row < table.TableRows(); ++row)
            if (dontCare(free) && dontCares)
                table.SetDontCare(row);
    }
    for (int form = 0; form < 2; ++form) {
        family.milliseconds[form].assign(family.tables.size(), std::numeric_limits<double>::infinity());
        family.proven[form].assign(family.tables.size(), true);
    }
}

// The first form has the literals it claims and is F on every given row.
bool FirstFormGivesTheGivenRows(const TruthTableT &table, const MinimalFormsT &forms)
{
    if (forms.forms.empty())
        return false;
    int64_t literals = 0;
    for (int32_t p : forms.forms.front())
        literals += forms.primes[static_cast<size_t>(p)].Literals();
    if (literals != forms.literals)
        return false;
    for (uint32_t row = 0; row < static_cast<uint32_t>(table.TableRows()); ++row) {
        if (table.IsDontCare(row))
            continue;
        const bool covered = std::any_of(forms.forms.front().begin(), forms.forms.front().end(),
                                         [&](int32_t p) { return forms.primes[static_cast<size_t>(p)].Contains(row); });
        if (covered != (table.Value(row) == forms.termValue))
            return false;
    }
    return true;
}

void MinimalFormsOfFamily(benchmark::State &state, FamilyT *family, bool termValue)
{
    const int form = termValue ? 0 : 1;
    MinimalFormsOptionsT options;
    options.exactBound = smoke ? std::chrono::steady_clock::duration(SmokeExactBound) : ExactBound;
    size_t next = 0;
    for (auto _ : state) {
        const TruthTableT &table = family->tables[next];
        const auto start = std::chrono::steady_clock::now();
        const MinimalFormsT forms = FindMinimalForms(table, termValue, options);
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(forms.literals);
        family->milliseconds[form][next] = std::min(family->milliseconds[form][next], milliseconds);
        family->proven[form][next] = family->proven[form][next] && forms.proven;
        family->formsCorrect = family->formsCorrect && FirstFormGivesTheGivenRows(table, forms);
        ++next;
    }
}

double Percentile(const std::vector<double> &sorted, int percent)
{
    return sorted[(sorted.size() * static_cast<size_t>(percent) + 99) / 100 - 1];
}

bool PrintSummary()
{
    bool correct = true;
    std::printf("\nFindMinimalForms, eight variables, with and without %d %% don't-cares, one call per function "
                "(ms):\n",
                static_cast<int>(DontCareShare * 100));
    std::printf("%-14s %-4s %6s %9s %9s %9s %9s %6s %8s\n", "family", "form", "count", "median", "p90", "p99", "worst",
                "over", "unproven");
    for (const FamilyT &family : families) {
        correct = correct && family.formsCorrect;
        for (int form = 0; form < 2; ++form) {
            std::vector<double> times;
            for (double ms : family.milliseconds[form])
                if (ms != std::numeric_limits<double>::infinity())
                    times.push_back(ms);
            if (times.empty())
                continue;
            std::sort(times.begin(), times.end());
            const auto over =
                std::count_if(times.begin(), times.end(), [](double ms) { return ms > SlowGoalMilliseconds; });
            const auto unproven = std::count(family.proven[form].begin(), family.proven[form].end(), false);
            std::printf("%-14s %-4s %6zu %9.3f %9.3f %9.3f %9.3f %6td %8td\n", family.name.c_str(),
                        form == 0 ? "DNF" : "CNF", times.size(), Percentile(times, 50), Percentile(times, 90),
                        Percentile(times, 99), times.back(), over, unproven);
        }
        if (!family.formsCorrect)
            std::printf("!! %s: a first form is not F on the given rows\n", family.name.c_str());
    }
    std::printf("(\"over\": functions over %.0f ms; the search is bounded at %lld s%s)\n", SlowGoalMilliseconds,
                static_cast<long long>(ExactBound.count()), smoke ? "; smoke run: the figures mean nothing" : "");
    return correct;
}

} // namespace

int main(int argc, char **argv)
{
    smoke = TakeSmokeFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    families.reserve(6);
    for (const double density : {0.5, 0.1, 0.9})
        for (const bool dontCares : {false, true})
            AddFamily(density, dontCares, 2500 + static_cast<unsigned>(density * 100));
    for (FamilyT &family : families)
        for (const bool termValue : {true, false})
            benchmark::RegisterBenchmark(("DontCareForms/" + family.name + (termValue ? "/DNF" : "/CNF")).c_str(),
                                         MinimalFormsOfFamily, &family, termValue)
                ->Iterations(static_cast<benchmark::IterationCount>(family.tables.size()))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    const bool correct = PrintSummary();
    benchmark::Shutdown();
    return correct ? 0 : 1;
}
