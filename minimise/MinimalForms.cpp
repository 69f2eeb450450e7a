#include "minimise/MinimalForms.h"

#include <cassert>
#include <functional>

namespace {

// The maps of the variables among a few that generate many symmetries (the
// rotation X1 -> X2 -> ... -> Xn -> X1, the reversal of their order, the swap
// of the last two, the complement of the last, the complement of all) that
// leave the function alone, as permutations of the cover's rows. They map
// prime cubes to prime cubes of as many literals, so the search may use them
// to prove the least count and to list the forms sooner.
std::vector<std::vector<int32_t>> RowSymmetries(const TruthTableT &table, bool termValue,
                                                const std::vector<int32_t> &rowIndex, int32_t rowCount)
{
    const int32_t n = table.VarCount();
    const uint32_t all = (uint32_t{1} << n) - 1;
    const RowValueT rowValue = termValue ? RowValueT::One : RowValueT::Zero;
    std::vector<std::function<uint32_t(uint32_t)>> maps;
    if (n >= 2) {
        maps.emplace_back([n, all](uint32_t x) { return ((x << 1) | (x >> (n - 1))) & all; });
        maps.emplace_back([n](uint32_t x) {
            uint32_t y = 0;
            for (int32_t b = 0; b < n; ++b)
                y |= ((x >> b) & 1) << (n - 1 - b);
            return y;
        });
        maps.emplace_back([](uint32_t x) { return (x & ~uint32_t{3}) | ((x & 1) << 1) | ((x >> 1) & 1); });
    }
    maps.emplace_back([](uint32_t x) { return x ^ 1; });
    maps.emplace_back([all](uint32_t x) { return x ^ all; });
    std::vector<std::vector<int32_t>> symmetries;
    for (const auto &map : maps) {
        std::vector<int32_t> rows(static_cast<size_t>(rowCount));
        bool holds = true;
        bool moves = false;
        // It must keep the don't-cares too, for the primes to map to primes.
        for (uint32_t x = 0; x <= all && holds; ++x) {
            const RowValueT value = table.RowValue(x);
            if (value != rowValue && value != RowValueT::DontCare)
                continue;
            const uint32_t y = map(x);
            holds = table.RowValue(y) == value;
            moves = moves || y != x;
            if (holds && value == rowValue)
                rows[static_cast<size_t>(rowIndex[x])] = rowIndex[y];
        }
        if (holds && moves)
            symmetries.push_back(std::move(rows));
    }
    return symmetries;
}

} // namespace

MinimalFormsT FindMinimalForms(const TruthTableT &table, bool termValue, const MinimalFormsOptionsT &options)
{
    MinimalFormsT forms;
    forms.varCount = table.VarCount();
    forms.termValue = termValue;
    forms.primes = PrimeCubes(table, termValue);
    forms.essential.assign(forms.primes.size(), false);

    // The constant termValue: one prime of no literals, which the cover search
    // could not price. Over don't-cares alone it covers nothing, and the form
    // is the constant !termValue.
    if (forms.primes.size() == 1 && forms.primes.front().care == 0 && table.CountValue(termValue) > 0) {
        forms.essential[0] = true;
        forms.forms = {{0}};
        forms.formCount = 1;
        return forms;
    }

    CoverProblemT problem;
    std::vector<int32_t> rowIndex(static_cast<size_t>(table.TableRows()), -1);
    table.ForEachRowWithValue(termValue, [&](int64_t row) {
        rowIndex[static_cast<size_t>(row)] = problem.rowCount++;
        return true;
    });
    const uint32_t all = (uint32_t{1} << forms.varCount) - 1;
    std::vector<int32_t> covering(static_cast<size_t>(problem.rowCount), 0);
    std::vector<int32_t> lastCovering(static_cast<size_t>(problem.rowCount), -1);
    // The columns are the primes that cover a row: one over don't-cares alone
    // is in no form.
    std::vector<int32_t> primeOfColumn;
    std::vector<int32_t> rows;
    for (size_t p = 0; p < forms.primes.size(); ++p) {
        const CubeT &prime = forms.primes[p];
        const uint32_t free = all & ~uint32_t{prime.care};
        rows.clear();
        // Every subset of the free bits, counting up, so the rows ascend.
        for (uint32_t part = 0;; part = (part - free) & free) {
            if (const int32_t index = rowIndex[prime.value | part]; index >= 0) {
                rows.push_back(index);
                ++covering[static_cast<size_t>(index)];
                lastCovering[static_cast<size_t>(index)] = static_cast<int32_t>(p);
            }
            if (part == free)
                break;
        }
        if (rows.empty())
            continue;
        primeOfColumn.push_back(static_cast<int32_t>(p));
        problem.columnRows.push_back(rows);
        problem.costs.push_back(prime.Literals());
    }
    for (size_t r = 0; r < covering.size(); ++r)
        if (covering[r] == 1)
            forms.essential[static_cast<size_t>(lastCovering[r])] = true;

    problem.rowSymmetries = RowSymmetries(table, termValue, rowIndex, problem.rowCount);

    CoverLimitsT limits;
    limits.maxCovers = options.maxForms;
    limits.searchBound = forms.varCount > MaxAlwaysExactVarCount ? options.searchBound : options.exactBound;
    limits.countBound = options.countBound;
    limits.clock = options.clock;
    limits.stop = options.stop;
    limits.interrupted = options.interrupted;
    limits.progress = options.progress;
    limits.progressPeriod = options.progressPeriod;
    limits.mipAfter = options.mipAfter;
    CoverResultT covers = FindMinimumCovers(problem, limits);
    assert(covers.feasible);
    forms.forms = std::move(covers.covers);
    // Columns ascend with their primes, so each form stays ascending.
    for (std::vector<int32_t> &form : forms.forms)
        for (int32_t &column : form)
            column = primeOfColumn[static_cast<size_t>(column)];
    forms.literals = covers.cost;
    forms.formCount = covers.count;
    forms.countKind = covers.countKind;
    forms.proven = covers.proven;
    forms.lowerBound = covers.lowerBound;
    forms.provenByMip = covers.provenByMip;
    forms.searchTime = covers.elapsed;
    forms.nodes = covers.nodes;
    return forms;
}
