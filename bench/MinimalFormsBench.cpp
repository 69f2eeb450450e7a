// FindMinimalForms, the minimal disjunctive and conjunctive forms, on families
// of functions of eight variables, each function timed on its own: one call,
// wall clock, so that the summary can say how slow the slowest function is and
// which it is, and whether any came back without proof that no form has fewer
// literals. Beside it, on the smaller sizes, the plain search that tries every
// set of primes, timed on the same functions, with the two least literal counts
// compared.
//
// --smoke: a few functions of each family and of each small size, to see that
// the program still runs; its figures mean nothing.

#include "bench/SmokeFlag.h"
#include "minimise/MinimalForms.h"
#include "reference/ExhaustiveCover.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

bool smoke = false;

// The goals for eight variables, which the summary holds the times against:
// the median, and 99 % of the functions of a family within the other.
constexpr double SlowestGoalMilliseconds = 200;
constexpr double MedianGoalMilliseconds = 2;

// Of a family of eight variables, the smoke run takes every this many
// functions, and gives the search of each a short bound, so that one slow
// function cannot hold up the run.
constexpr size_t SmokeStride = 100;
constexpr std::chrono::milliseconds SmokeExactBound{10};
// Before the MIP solver joined the search, a few cyclic functions took minutes
// each; any past this bound counts as not proven. --exact-bound=S sets it.
std::chrono::steady_clock::duration exactBound = std::chrono::seconds(5);
// --max-forms=K: K forms listed, none counted; with 1 a call times its proof.
std::optional<size_t> maxForms;

// The exhaustive search tries 2^P sets of P primes, about 8 ns a set: 24
// primes take 0.15 s, and each prime more doubles it. Past this many primes a
// function is left to FindMinimalForms alone.
size_t ExhaustivePrimeLimit() { return smoke ? 14 : 24; }

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TruthTableT TableOf(int32_t n, auto &&value)
{
    TruthTableT table;
    table.Reset(n);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, value(static_cast<uint32_t>(row)));
    return table;
}

TruthTableT RandomTable(int32_t n, double density, std::mt19937 &random)
{
    std::bernoulli_distribution one(density);
    return TableOf(n, [&](uint32_t) { return one(random); });
}

// The column as one number, the last row in the leading bit: 64 hex digits
// for eight variables.
std::string ColumnHex(const TruthTableT &table)
{
    std::string hex;
    const int32_t digits = std::max(1, table.TableRows() / 4);
    for (int32_t digit = digits - 1; digit >= 0; --digit) {
        int nibble = 0;
        for (int bit = 3; bit >= 0; --bit) {
            const int64_t row = int64_t{digit} * 4 + bit;
            nibble = nibble << 1 | (row < table.TableRows() && table.Value(row));
        }
        hex += "0123456789abcdef"[nibble];
    }
    return hex;
}

// The least of the rotations of an n-bit row number: rotating the variables
// X1 .. Xn round moves a row to another of the same orbit, so a function that
// the rotation leaves alone takes one value per orbit.
uint32_t OrbitOf(uint32_t row, int32_t n)
{
    const uint32_t all = (uint32_t{1} << n) - 1;
    uint32_t least = row;
    for (int32_t shift = 1; shift < n; ++shift) {
        row = ((row << 1) | (row >> (n - 1))) & all;
        least = std::min(least, row);
    }
    return least;
}

// A function invariant under rotation of its variables: each orbit at 1 with
// the given chance.
TruthTableT RandomCyclicTable(int32_t n, double density, std::mt19937 &random)
{
    std::bernoulli_distribution one(density);
    std::vector<int> orbitValue(size_t{1} << n, -1);
    for (uint32_t row = 0; row < (uint32_t{1} << n); ++row)
        if (OrbitOf(row, n) == row)
            orbitValue[row] = one(random);
    return TableOf(n, [&](uint32_t row) { return orbitValue[OrbitOf(row, n)] == 1; });
}

// Bit k of `weights`: the value when k variables are at 1.
TruthTableT SymmetricTable(int32_t n, uint32_t weights)
{
    return TableOf(n, [&](uint32_t row) { return (weights >> std::popcount(row)) & 1; });
}

int32_t OrbitCount(int32_t n)
{
    int32_t orbits = 0;
    for (uint32_t row = 0; row < (uint32_t{1} << n); ++row)
        orbits += OrbitOf(row, n) == row;
    return orbits;
}

// ---------------------------------------------------------------------------
// Eight variables.

struct FunctionT {
    std::string name;
    TruthTableT table;
};

// What one call gave, kept to be checked after the timing.
struct OutcomeT {
    double milliseconds = std::numeric_limits<double>::infinity();
    int64_t literals = 0;
    bool proven = true;
    // The least count came from the MIP solver beside the search.
    bool provenByMip = false;
    uint64_t nodes = 0;
    size_t primes = 0;
    uint64_t formCount = 0;
    CoverCountT countKind = CoverCountT::Exact;
    std::vector<CubeT> firstForm;
};

struct FamilyT {
    std::string name;
    std::vector<FunctionT> functions;
    // Per form, DNF then CNF: one outcome per function.
    std::vector<OutcomeT> outcomes[2];
};

std::vector<FamilyT> families;

// Whether the function of this index in its family is run: every one but in
// the smoke run.
bool Taken(size_t index) { return !smoke || index % SmokeStride == 0; }

void AddRandomFamily(const char *name, const std::vector<double> &densities, int perDensity, unsigned seed)
{
    FamilyT &family = families.emplace_back();
    family.name = name;
    std::mt19937 random(seed);
    size_t index = 0;
    for (double density : densities)
        for (int f = 0; f < perDensity; ++f, ++index) {
            TruthTableT table = RandomTable(8, density, random);
            if (Taken(index))
                family.functions.push_back({std::string(name) + " " +
                                                std::to_string(static_cast<int>(density * 100 + 0.5)) + "% #" +
                                                std::to_string(f),
                                            std::move(table)});
        }
}

void BuildFamilies()
{
    families.reserve(9);
    for (int percent : {10, 30, 50, 70, 90})
        AddRandomFamily(("random" + std::to_string(percent)).c_str(), {percent / 100.0}, 200,
                        static_cast<unsigned>(800 + percent));
    AddRandomFamily("dense", {0.95, 0.96, 0.97, 0.98, 0.99}, 60, 895);

    FamilyT &symmetric = families.emplace_back();
    symmetric.name = "symmetric";
    for (uint32_t weights = 0; weights < 512; ++weights)
        if (Taken(weights)) {
            char name[40];
            std::snprintf(name, sizeof name, "symmetric weights 0x%03x", weights);
            symmetric.functions.push_back({name, SymmetricTable(8, weights)});
        }

    FamilyT &cyclic = families.emplace_back();
    cyclic.name = "cyclic";
    std::mt19937 cyclicRandom(836);
    size_t cyclicIndex = 0;
    for (int percent : {10, 30, 50, 70, 90})
        for (int f = 0; f < 60; ++f, ++cyclicIndex) {
            TruthTableT table = RandomCyclicTable(8, percent / 100.0, cyclicRandom);
            if (Taken(cyclicIndex))
                cyclic.functions.push_back(
                    {"cyclic " + std::to_string(percent) + "% of orbits #" + std::to_string(f), std::move(table)});
        }

    // Parity has 128 primes of eight literals, each alone on its row; the middle
    // "exactly k" and "at least k" have the most primes of the symmetric
    // functions; weighted thresholds are neither symmetric nor cyclic.
    FamilyT &hard = families.emplace_back();
    hard.name = "hard";
    std::vector<FunctionT> known;
    known.push_back({"parity", TableOf(8, [](uint32_t row) { return std::popcount(row) % 2 == 1; })});
    known.push_back({"even parity", TableOf(8, [](uint32_t row) { return std::popcount(row) % 2 == 0; })});
    known.push_back({"majority (at least 5 of 8)", TableOf(8, [](uint32_t row) { return std::popcount(row) >= 5; })});
    for (int k = 0; k <= 8; ++k)
        known.push_back({"exactly " + std::to_string(k) + " of 8",
                         TableOf(8, [k](uint32_t row) { return std::popcount(row) == k; })});
    for (int k = 1; k <= 8; ++k)
        known.push_back({"at least " + std::to_string(k) + " of 8",
                         TableOf(8, [k](uint32_t row) { return std::popcount(row) >= k; })});
    for (int k = 2; k <= 6; ++k)
        known.push_back({"between " + std::to_string(k - 1) + " and " + std::to_string(k + 1) + " of 8",
                         TableOf(8, [k](uint32_t row) { return std::abs(std::popcount(row) - k) <= 1; })});
    std::mt19937 thresholdRandom(808);
    std::uniform_int_distribution<int> weight(1, 8);
    for (int f = 0; f < 40; ++f) {
        int weights[8];
        int total = 0;
        std::string name = "threshold";
        for (int &w : weights) {
            w = weight(thresholdRandom);
            total += w;
            name += (&w == weights ? " " : " + ") + std::to_string(w) + "·X" + std::to_string(&w - weights + 1);
        }
        const int threshold = std::uniform_int_distribution<int>(total / 4, 3 * total / 4)(thresholdRandom);
        name += " >= " + std::to_string(threshold);
        known.push_back({name, TableOf(8, [&](uint32_t row) {
                             int sum = 0;
                             for (int v = 0; v < 8; ++v)
                                 sum += (row >> (7 - v) & 1) * weights[v];
                             return sum >= threshold;
                         })});
    }
    for (size_t f = 0; f < known.size(); ++f)
        if (!smoke || f % 20 == 0)
            hard.functions.push_back(std::move(known[f]));

    for (FamilyT &family : families)
        for (std::vector<OutcomeT> &outcomes : family.outcomes)
            outcomes.resize(family.functions.size());
}

// Each iteration is one function, timed by itself; with repetitions, each
// function keeps its best time, as other work on the machine only ever makes
// a call slower, and counts as not proven when any repetition was not.
void MinimalFormsOfFamily(benchmark::State &state, FamilyT *family, bool termValue)
{
    std::vector<OutcomeT> &outcomes = family->outcomes[termValue ? 0 : 1];
    MinimalFormsOptionsT options;
    options.exactBound = smoke ? std::chrono::steady_clock::duration(SmokeExactBound) : exactBound;
    if (maxForms) {
        options.maxForms = *maxForms;
        options.countBound = std::chrono::steady_clock::duration::zero();
    }
    std::vector<double> times;
    times.reserve(outcomes.size());
    size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const MinimalFormsT forms = FindMinimalForms(family->functions[next].table, termValue, options);
        const double milliseconds = MillisecondsSince(start);
        benchmark::DoNotOptimize(forms.literals);
        times.push_back(milliseconds);
        OutcomeT &outcome = outcomes[next];
        outcome.milliseconds = std::min(outcome.milliseconds, milliseconds);
        outcome.literals = forms.literals;
        outcome.proven = outcome.proven && forms.proven;
        outcome.provenByMip = forms.provenByMip;
        outcome.nodes = forms.nodes;
        outcome.primes = forms.primes.size();
        outcome.formCount = forms.formCount;
        outcome.countKind = forms.countKind;
        outcome.firstForm.clear();
        if (!forms.forms.empty())
            for (int32_t p : forms.forms.front())
                outcome.firstForm.push_back(forms.primes[static_cast<size_t>(p)]);
        ++next;
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[(times.size() - 1) / 2];
    state.counters["p90_ms"] = times[(times.size() * 9 + 9) / 10 - 1];
    state.counters["p99_ms"] = times[(times.size() * 99 + 99) / 100 - 1];
    state.counters["worst_ms"] = times.back();
    state.counters["unproven"] = static_cast<double>(
        std::count_if(outcomes.begin(), outcomes.end(), [](const OutcomeT &o) { return !o.proven; }));
}

// The form that the call listed first must be what it claims: as many
// literals as it says, and its cubes together exactly the rows with F =
// termValue. The timing is worth nothing otherwise.
bool FirstFormGivesTheTable(const TruthTableT &table, bool termValue, const OutcomeT &outcome)
{
    int64_t literals = 0;
    for (const CubeT &cube : outcome.firstForm)
        literals += cube.Literals();
    if (literals != outcome.literals)
        return false;
    for (uint32_t row = 0; row < static_cast<uint32_t>(table.TableRows()); ++row) {
        const bool covered = std::any_of(outcome.firstForm.begin(), outcome.firstForm.end(),
                                         [row](const CubeT &cube) { return cube.Contains(row); });
        if (covered != (table.Value(row) == termValue))
            return false;
    }
    return true;
}

const char *CountKindText(CoverCountT kind)
{
    switch (kind) {
    case CoverCountT::Exact: return "";
    case CoverCountT::MoreThan: return "more than ";
    case CoverCountT::AtLeast: return "at least ";
    }
    return "";
}

struct SpreadT {
    size_t count = 0;
    double median = 0;
    double p90 = 0;
    double p99 = 0;
    double worst = 0;
    size_t worstIndex = 0;
};

SpreadT SpreadOf(const std::vector<double> &milliseconds)
{
    SpreadT spread;
    spread.count = milliseconds.size();
    if (milliseconds.empty())
        return spread;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    spread.median = sorted[(sorted.size() - 1) / 2];
    spread.p90 = sorted[(sorted.size() * 9 + 9) / 10 - 1];
    spread.p99 = sorted[(sorted.size() * 99 + 99) / 100 - 1];
    spread.worstIndex =
        static_cast<size_t>(std::max_element(milliseconds.begin(), milliseconds.end()) - milliseconds.begin());
    spread.worst = milliseconds[spread.worstIndex];
    return spread;
}

// Prints the spread per family and form, and every function past the goal
// for the slowest or without proof. False when a form did not check out.
bool PrintEightVariableSummary()
{
    bool formsCorrect = true;
    std::vector<double> everyTime;
    std::vector<std::string> pastGoals;
    size_t unprovenTotal = 0;
    std::printf("\nFindMinimalForms, eight variables, one call per function (ms):\n");
    std::printf("%-10s %-4s %6s %9s %9s %9s %9s %6s %8s %6s %6s %7s  %s\n", "family", "form", "count", "median", "p90",
                "p99", "worst", "over", "unproven", "by MIP", "primes", "nodes",
                "slowest function (its primes, nodes, column)");
    for (const FamilyT &family : families)
        for (int form = 0; form < 2; ++form) {
            const bool termValue = form == 0;
            const std::vector<OutcomeT> &outcomes = family.outcomes[form];
            std::vector<double> times;
            size_t over = 0;
            size_t unproven = 0;
            size_t byMip = 0;
            for (size_t f = 0; f < outcomes.size(); ++f) {
                const OutcomeT &outcome = outcomes[f];
                if (outcome.milliseconds == std::numeric_limits<double>::infinity())
                    continue;
                times.push_back(outcome.milliseconds);
                everyTime.push_back(outcome.milliseconds);
                const FunctionT &function = family.functions[f];
                if (!FirstFormGivesTheTable(function.table, termValue, outcome)) {
                    std::printf("!! the first %s form of %s is not a form of the table %s\n", termValue ? "DNF" : "CNF",
                                function.name.c_str(), ColumnHex(function.table).c_str());
                    formsCorrect = false;
                }
                over += outcome.milliseconds > SlowestGoalMilliseconds;
                unproven += !outcome.proven;
                byMip += outcome.provenByMip;
                unprovenTotal += !outcome.proven;
                if (!outcome.proven || outcome.milliseconds > SlowestGoalMilliseconds) {
                    char line[400];
                    std::snprintf(line, sizeof line,
                                  "%s %s, %s: %.1f ms, %s, %" PRId64 " literals, %s%" PRIu64 " forms, %zu primes, "
                                  "%" PRIu64 " nodes, %s",
                                  family.name.c_str(), termValue ? "DNF" : "CNF", function.name.c_str(),
                                  outcome.milliseconds,
                                  outcome.provenByMip ? "proven by MIP"
                                  : outcome.proven    ? "proven"
                                                      : "NOT PROVEN",
                                  outcome.literals, CountKindText(outcome.countKind), outcome.formCount, outcome.primes,
                                  outcome.nodes, ColumnHex(function.table).c_str());
                    pastGoals.push_back(line);
                }
            }
            if (times.empty())
                continue;
            const SpreadT spread = SpreadOf(times);
            // The indices of `times` are those of the functions timed, which
            // are all of them unless a filter left this family out.
            const OutcomeT &worst = outcomes[spread.worstIndex];
            const FunctionT &worstFunction = family.functions[spread.worstIndex];
            std::printf("%-10s %-4s %6zu %9.3f %9.3f %9.3f %9.3f %6zu %8zu %6zu %6zu %7" PRIu64 "  %s %s\n",
                        family.name.c_str(), termValue ? "DNF" : "CNF", spread.count, spread.median, spread.p90,
                        spread.p99, spread.worst, over, unproven, byMip, worst.primes, worst.nodes,
                        worstFunction.name.c_str(), ColumnHex(worstFunction.table).c_str());
        }
    if (everyTime.empty())
        return formsCorrect;
    const SpreadT all = SpreadOf(everyTime);
    std::printf("%-10s %-4s %6zu %9.3f %9.3f %9.3f %9.3f %6zu %8zu  (goals: median under %.0f ms, 99 %% of each "
                "family within %.0f ms; \"over\": how many took longer)\n",
                "all", "both", all.count, all.median, all.p90, all.p99, all.worst,
                static_cast<size_t>(std::count_if(everyTime.begin(), everyTime.end(),
                                                  [](double ms) { return ms > SlowestGoalMilliseconds; })),
                unprovenTotal, MedianGoalMilliseconds, SlowestGoalMilliseconds);
    if (pastGoals.empty()) {
        std::printf("Every result proven; none over %.0f ms.\n", SlowestGoalMilliseconds);
    } else {
        std::printf("\n!! %zu results over %.0f ms or not proven (column: row 255 in the leading bit):\n",
                    pastGoals.size(), SlowestGoalMilliseconds);
        for (const std::string &line : pastGoals)
            std::printf("!!   %s\n", line.c_str());
        if (smoke)
            std::printf("(smoke run: the search had %lld ms a function, so these mean nothing)\n",
                        static_cast<long long>(SmokeExactBound.count()));
    }
    return formsCorrect;
}

// ---------------------------------------------------------------------------
// Beside the exhaustive search, one to six variables.

struct SmallCaseT {
    std::string name;
    TruthTableT table;
    bool termValue = true;
    size_t primes = 0;
    // The exhaustive search is run on it: it has at most
    // ExhaustivePrimeLimit() primes.
    bool exhaustive = false;
    double fastMilliseconds = std::numeric_limits<double>::infinity();
    double exhaustiveMilliseconds = std::numeric_limits<double>::infinity();
    int64_t fastLiterals = -1;
    uint64_t fastFormCount = 0;
    CoverCountT fastCountKind = CoverCountT::Exact;
    bool fastProven = true;
    std::vector<CubeT> fastPrimes;
    int64_t exhaustiveLiterals = -1;
    uint64_t exhaustiveCoverCount = 0;
    std::vector<CubeT> exhaustivePrimes;
};

struct SmallSizeT {
    int32_t n = 0;
    std::string functions;
    std::vector<SmallCaseT> cases;
    std::vector<size_t> exhaustiveCases;
};

std::vector<SmallSizeT> smallSizes;

void AddSmallCase(SmallSizeT &size, std::string name, TruthTableT table)
{
    for (bool termValue : {true, false}) {
        SmallCaseT &c = size.cases.emplace_back();
        c.name = name;
        c.termValue = termValue;
        c.table = TableOf(size.n, [&](uint32_t row) { return table.Value(row); });
        c.primes = ExhaustivePrimeCubes(c.table, termValue).size();
        c.exhaustive = c.primes <= ExhaustivePrimeLimit();
    }
}

void BuildSmallSizes()
{
    smallSizes.reserve(6);
    // Up to four variables every function; five and six have too many for
    // that, so random, symmetric and cyclic ones as at eight.
    for (int32_t n = 1; n <= 4; ++n) {
        SmallSizeT &size = smallSizes.emplace_back();
        size.n = n;
        const uint32_t count = uint32_t{1} << (1 << n);
        size.functions = "all " + std::to_string(count);
        const uint32_t stride = smoke && n == 4 ? 997 : 1;
        for (uint32_t column = 0; column < count; column += stride)
            AddSmallCase(size, "column " + std::to_string(column),
                         TableOf(n, [column](uint32_t row) { return (column >> row) & 1; }));
    }
    std::mt19937 random(56);
    for (int32_t n = 5; n <= 6; ++n) {
        SmallSizeT &size = smallSizes.emplace_back();
        size.n = n;
        const int perDensity = smoke ? 2 : n == 5 ? 200 : 60;
        const uint32_t weightsCount = uint32_t{1} << (n + 1);
        const int cyclicCount = smoke ? 2 : n == 5 ? 1 << OrbitCount(5) : 100;
        size.functions = std::to_string(perDensity * 5) + " random (10 to 90 %), " +
                         (smoke ? "2" : std::to_string(weightsCount)) + " symmetric, " + std::to_string(cyclicCount) +
                         " cyclic";
        for (int percent : {10, 30, 50, 70, 90})
            for (int f = 0; f < perDensity; ++f)
                AddSmallCase(size, "random " + std::to_string(percent) + "% #" + std::to_string(f),
                             RandomTable(n, percent / 100.0, random));
        for (uint32_t weights = 0; weights < weightsCount; weights += smoke ? weightsCount / 2 : 1)
            AddSmallCase(size, "symmetric weights " + std::to_string(weights), SymmetricTable(n, weights));
        if (n == 5 && !smoke) {
            // Every cyclic function: 2^8 choices of the eight orbits.
            std::vector<uint32_t> orbits;
            for (uint32_t row = 0; row < 32; ++row)
                if (OrbitOf(row, 5) == row)
                    orbits.push_back(row);
            for (uint32_t choice = 0; choice < (uint32_t{1} << orbits.size()); ++choice)
                AddSmallCase(size, "cyclic orbits " + std::to_string(choice), TableOf(5, [&](uint32_t row) {
                                 const uint32_t orbit = OrbitOf(row, 5);
                                 const size_t at = static_cast<size_t>(std::find(orbits.begin(), orbits.end(), orbit) -
                                                                       orbits.begin());
                                 return (choice >> at) & 1;
                             }));
        } else {
            std::uniform_real_distribution<double> density(0.1, 0.9);
            for (int f = 0; f < cyclicCount; ++f)
                AddSmallCase(size, "cyclic #" + std::to_string(f), RandomCyclicTable(n, density(random), random));
        }
    }
    for (SmallSizeT &size : smallSizes)
        for (size_t c = 0; c < size.cases.size(); ++c)
            if (size.cases[c].exhaustive)
                size.exhaustiveCases.push_back(c);
}

std::vector<CubeT> Sorted(std::vector<CubeT> cubes)
{
    std::sort(cubes.begin(), cubes.end(), ListedBefore);
    return cubes;
}

// Every case of the size, whether the exhaustive search finishes on it or
// not.
void FastSmall(benchmark::State &state, SmallSizeT *size)
{
    size_t next = 0;
    for (auto _ : state) {
        SmallCaseT &c = size->cases[next++];
        const auto start = std::chrono::steady_clock::now();
        const MinimalFormsT forms = FindMinimalForms(c.table, c.termValue);
        const double milliseconds = MillisecondsSince(start);
        benchmark::DoNotOptimize(forms.literals);
        c.fastMilliseconds = std::min(c.fastMilliseconds, milliseconds);
        c.fastLiterals = forms.literals;
        c.fastFormCount = forms.formCount;
        c.fastCountKind = forms.countKind;
        c.fastProven = forms.proven;
        c.fastPrimes = forms.primes;
    }
}

// The primes by trying every cube, then every set of them.
void ExhaustiveSmall(benchmark::State &state, SmallSizeT *size)
{
    size_t next = 0;
    for (auto _ : state) {
        SmallCaseT &c = size->cases[size->exhaustiveCases[next++]];
        const auto start = std::chrono::steady_clock::now();
        std::vector<CubeT> primes = ExhaustivePrimeCubes(c.table, c.termValue);
        const ExhaustiveCoversT covers = ExhaustiveMinimumCovers(primes, c.table, c.termValue);
        const double milliseconds = MillisecondsSince(start);
        benchmark::DoNotOptimize(covers.literals);
        c.exhaustiveMilliseconds = std::min(c.exhaustiveMilliseconds, milliseconds);
        c.exhaustiveLiterals = covers.literals;
        c.exhaustiveCoverCount = covers.covers.size();
        c.exhaustivePrimes = std::move(primes);
    }
}

// Both searches, on the cases both ran on. False on any disagreement.
bool PrintExhaustiveComparison()
{
    bool agree = true;
    std::printf("\nBeside the exhaustive search (every cube for the primes, then every set of primes), at most %zu "
                "primes;\n"
                "times in ms, one call each; \"exhaustive\" and \"fast\" over the cases both ran, \"fast, all\" over "
                "every case:\n",
                ExhaustivePrimeLimit());
    std::printf("%-2s %-4s %7s %7s %7s %10s %10s %10s %10s %10s %8s %10s  %s\n", "N", "form", "cases", "run", "primes",
                "exh. med", "exh. worst", "fast med", "fast worst", "fast, all", "primes", "ratio", "functions");
    for (const SmallSizeT &size : smallSizes)
        for (bool termValue : {true, false}) {
            std::vector<double> exhaustiveTimes;
            std::vector<double> fastTimes;
            std::vector<double> everyFastTime;
            size_t cases = 0;
            size_t mostPrimesRun = 0;
            size_t mostPrimes = 0;
            double exhaustiveTotal = 0;
            double fastTotal = 0;
            for (const SmallCaseT &c : size.cases) {
                if (c.termValue != termValue)
                    continue;
                ++cases;
                mostPrimes = std::max(mostPrimes, c.primes);
                const bool fastRan = c.fastLiterals >= 0;
                if (fastRan)
                    everyFastTime.push_back(c.fastMilliseconds);
                if (fastRan && !c.fastProven)
                    std::printf("!! N = %d %s, %s: NOT PROVEN, column %s\n", size.n, termValue ? "DNF" : "CNF",
                                c.name.c_str(), ColumnHex(c.table).c_str());
                if (!fastRan || c.exhaustiveLiterals < 0)
                    continue;
                const bool countsComparable = c.fastCountKind == CoverCountT::Exact;
                if (c.fastLiterals != c.exhaustiveLiterals || Sorted(c.fastPrimes) != Sorted(c.exhaustivePrimes) ||
                    (countsComparable && c.fastFormCount != c.exhaustiveCoverCount)) {
                    std::printf("!! N = %d %s, %s (column %s): FindMinimalForms %" PRId64 " literals, %" PRIu64
                                " forms, %zu primes; exhaustive %" PRId64 " literals, %" PRIu64 " covers, %zu primes\n",
                                size.n, termValue ? "DNF" : "CNF", c.name.c_str(), ColumnHex(c.table).c_str(),
                                c.fastLiterals, c.fastFormCount, c.fastPrimes.size(), c.exhaustiveLiterals,
                                c.exhaustiveCoverCount, c.exhaustivePrimes.size());
                    agree = false;
                }
                exhaustiveTimes.push_back(c.exhaustiveMilliseconds);
                fastTimes.push_back(c.fastMilliseconds);
                exhaustiveTotal += c.exhaustiveMilliseconds;
                fastTotal += c.fastMilliseconds;
                mostPrimesRun = std::max(mostPrimesRun, c.primes);
            }
            const SpreadT exhaustive = SpreadOf(exhaustiveTimes);
            const SpreadT fast = SpreadOf(fastTimes);
            const SpreadT every = SpreadOf(everyFastTime);
            std::printf("%-2d %-4s %7zu %7zu %7zu %10.4f %10.4f %10.4f %10.4f %10.4f %8zu %10.1f  %s\n", size.n,
                        termValue ? "DNF" : "CNF", cases, exhaustive.count, mostPrimesRun, exhaustive.median,
                        exhaustive.worst, fast.median, fast.worst, every.worst, mostPrimes,
                        fastTotal > 0 ? exhaustiveTotal / fastTotal : 0.0, size.functions.c_str());
        }
    std::printf("(\"run\": cases the exhaustive search ran on, \"primes\" after it: the most primes among them; the "
                "second \"primes\": the most among all cases; \"ratio\": the exhaustive search's total time over "
                "FindMinimalForms' on the same cases)\n");
    std::printf(agree ? "FindMinimalForms and the exhaustive search agree on every case both ran: the least literal "
                        "count, the primes and, where it was counted to the end, the number of forms.\n"
                      : "!! FindMinimalForms and the exhaustive search disagree (above).\n");
    return agree;
}

} // namespace

int main(int argc, char **argv)
{
    smoke = TakeSmokeFlag(argc, argv);
    if (const char *seconds = TakeFlagValue(argc, argv, "--exact-bound="))
        exactBound = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(std::atof(seconds)));
    if (const char *forms = TakeFlagValue(argc, argv, "--max-forms="))
        maxForms = static_cast<size_t>(std::atoi(forms));
    benchmark::Initialize(&argc, argv);
    BuildFamilies();
    BuildSmallSizes();

    for (FamilyT &family : families)
        for (bool termValue : {true, false})
            benchmark::RegisterBenchmark(("MinimalForms/" + family.name + (termValue ? "/DNF" : "/CNF")).c_str(),
                                         MinimalFormsOfFamily, &family, termValue)
                ->Iterations(static_cast<benchmark::IterationCount>(family.functions.size()))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    for (SmallSizeT &size : smallSizes) {
        const std::string n = std::to_string(size.n);
        benchmark::RegisterBenchmark(("Small/FindMinimalForms/N" + n).c_str(), FastSmall, &size)
            ->Iterations(static_cast<benchmark::IterationCount>(size.cases.size()))
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        if (!size.exhaustiveCases.empty())
            benchmark::RegisterBenchmark(("Small/Exhaustive/N" + n).c_str(), ExhaustiveSmall, &size)
                ->Iterations(static_cast<benchmark::IterationCount>(size.exhaustiveCases.size()))
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    }

    benchmark::RunSpecifiedBenchmarks();
    const bool formsCorrect = PrintEightVariableSummary();
    const bool agree = PrintExhaustiveComparison();
    benchmark::Shutdown();
    return formsCorrect && agree ? 0 : 1;
}
