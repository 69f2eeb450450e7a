// Filling a truth table from a formula of a hundred operators: the compiled
// word-parallel program (table/FormulaProgram.h) beside the plain row-by-row
// evaluation that the tests check it against (reference/RowByRowEvaluator.h).
// The ratio at N = 20 is printed at the end. --smoke (the short run that
// scripts/test may make) takes N = 12 and 16 for 20 and 30.

#include "reference/RowByRowEvaluator.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/TruthTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int OperatorCount = 100;

// A formula over X1 .. X(varCount), each of them used, with OperatorCount
// signs of two operands drawn from all seven and a negation on about one
// operand in four: pieces joined two at a time at random until one is left.
std::string MakeFormula(int varCount, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<std::string> pieces;
    const auto variable = [](uint64_t i) { return std::string(1, 'X').append(std::to_string(i)); };
    for (int i = 1; i <= varCount; ++i)
        pieces.push_back(variable(static_cast<uint64_t>(i)));
    while (static_cast<int>(pieces.size()) < OperatorCount + 1)
        pieces.push_back(variable(1 + random() % static_cast<uint64_t>(varCount)));
    const char *const signs[] = {" ∧ ", " ∨ ", " ⊕ ", " → ", " ≡ ", " ↓ ", " ↑ "};
    const auto take = [&] {
        const size_t k = random() % pieces.size();
        std::string piece = std::move(pieces[k]);
        pieces[k] = std::move(pieces.back());
        pieces.pop_back();
        return random() % 4 == 0 ? "¬" + piece : piece;
    };
    while (pieces.size() > 1) {
        std::string left = take();
        std::string right = take();
        pieces.push_back("(" + left + signs[random() % 7] + right + ")");
    }
    return pieces.front();
}

struct CaseT {
    std::string text;
    FormulaT formula;
};

std::map<int, CaseT> cases;
int largeCase = 30;

const CaseT &CaseOf(int varCount)
{
    CaseT &c = cases[varCount];
    if (c.formula.Empty()) {
        c.text = MakeFormula(varCount, 2027 + static_cast<uint64_t>(varCount));
        FormulaParseResultT parsed = ParseFormula(c.text, varCount);
        if (parsed.parseFailed) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            std::exit(1);
        }
        c.formula = std::move(parsed.formula);
    }
    return c;
}

// Both evaluators must give the same table, or the figures compare nothing.
bool EvaluatorsAgree(int varCount)
{
    const FormulaT &formula = CaseOf(varCount).formula;
    TruthTableT fast;
    TruthTableT plain;
    EvaluateFormula(formula, fast);
    EvaluateRowByRow(formula, plain);
    if (fast.VarCount() != varCount || plain.VarCount() != varCount)
        return false;
    for (int64_t w = 0; w < fast.WordCount(); ++w)
        if (fast.Word(w) != plain.Word(w))
            return false;
    return true;
}

void Parse(benchmark::State &state)
{
    const std::string &text = CaseOf(largeCase).text;
    for (auto _ : state) {
        FormulaParseResultT result = ParseFormula(text);
        benchmark::DoNotOptimize(result.formula.NodeCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Compile(benchmark::State &state)
{
    const FormulaT &formula = CaseOf(largeCase).formula;
    for (auto _ : state) {
        const FormulaProgramT program(formula);
        benchmark::DoNotOptimize(program.OperationCount());
    }
}

void WordParallel(benchmark::State &state)
{
    const int varCount = static_cast<int>(state.range(0));
    const FormulaProgramT program(CaseOf(varCount).formula);
    TruthTableT table;
    for (auto _ : state) {
        program.Evaluate(table);
        benchmark::DoNotOptimize(table.Word(table.WordCount() - 1));
    }
    state.counters["operations"] = program.OperationCount();
    state.counters["registers"] = program.RegisterCount();
    state.SetItemsProcessed(state.iterations() * (int64_t{1} << varCount));
}

// The whole evaluation with compiling and without a table of its own:
// only the words of the column, a block at a time.
void WordParallelWithoutTable(benchmark::State &state)
{
    const int varCount = static_cast<int>(state.range(0));
    const FormulaProgramT program(CaseOf(varCount).formula);
    const int64_t words = (int64_t{1} << varCount) / 64;
    std::vector<uint64_t> out(FormulaProgramT::BlockWords);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int64_t w = 0; w < words; w += FormulaProgramT::BlockWords) {
            program.EvaluateWords(w, FormulaProgramT::BlockWords, out.data());
            sum += out[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t{1} << varCount));
}

void RowByRow(benchmark::State &state)
{
    const int varCount = static_cast<int>(state.range(0));
    const FormulaT &formula = CaseOf(varCount).formula;
    TruthTableT table;
    for (auto _ : state) {
        EvaluateRowByRow(formula, table);
        benchmark::DoNotOptimize(table.Word(table.WordCount() - 1));
    }
    state.SetItemsProcessed(state.iterations() * (int64_t{1} << varCount));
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
                seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

// Takes --smoke out of argv, which Google Benchmark would not know.
bool TakeSmokeFlag(int &argc, char **argv)
{
    char **end = std::remove_if(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--smoke") == 0; });
    const bool found = end != argv + argc;
    argc = static_cast<int>(end - argv);
    argv[argc] = nullptr;
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    const bool smoke = TakeSmokeFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int middle = smoke ? 12 : 20;
    const int large = smoke ? 16 : 30;
    largeCase = large;
    for (const int n : {middle, large}) {
        const CaseT &c = CaseOf(n);
        std::printf("N = %d: %d nodes, %d word operations, %d registers\n  %s\n", n, c.formula.NodeCount(),
                    FormulaProgramT(c.formula).OperationCount(), FormulaProgramT(c.formula).RegisterCount(),
                    c.text.c_str());
    }
    if (!EvaluatorsAgree(middle)) {
        std::fprintf(stderr, "the word-parallel and the row-by-row evaluation disagree\n");
        return 1;
    }
    std::fflush(stdout);

    benchmark::RegisterBenchmark("Formula/Parse", Parse)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Formula/Compile", Compile)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Formula/WordParallel", WordParallel)
        ->Arg(middle)
        ->Arg(smoke ? 14 : 24)
        ->Arg(large)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Formula/WordParallelWithoutTable", WordParallelWithoutTable)
        ->Arg(middle)
        ->Arg(large)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Formula/RowByRow", RowByRow)
        ->Arg(middle)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    RatioReporterT reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto time = [&](std::string name) {
        const auto found = reporter.seconds.find(name.append("/").append(std::to_string(middle)).append("/real_time"));
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    const double fast = time("Formula/WordParallel");
    const double plain = time("Formula/RowByRow");
    if (fast > 0 && plain > 0)
        std::printf("\nN = %d: the word-parallel program is %.0f x the row-by-row evaluation\n", middle, plain / fast);
    benchmark::Shutdown();
    return 0;
}
