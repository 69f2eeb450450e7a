#include "minimise/MdnfRun.h"

#include "minimise/PrimeCubes.h"
#include "minimise/VariativeSearch.h"

#include <bit>
#include <cassert>
#include <limits>
#include <unordered_map>

MdnfRunT::MdnfRunT(const TruthTableT &table) : table(&table), varCount(table.VarCount())
{
    if (table.Empty())
        refusalText = "MDNF needs a loaded table.";
    else if (varCount > MaxVarCount)
        refusalText = "MDNF needs at most " + std::to_string(MaxVarCount) + " variables; this table has " +
                      std::to_string(varCount) + ".";
}

MdnfRunT::MdnfRunT(std::vector<CubeT> onesList, std::vector<CubeT> sdnfList)
    : onesList(std::move(onesList)), sdnfList(std::move(sdnfList))
{
    uint32_t cares = 0;
    for (const CubeT &row : this->onesList)
        cares |= row.care;
    varCount = std::bit_width(cares);
}

void MdnfRunT::SetVariativeBound(int64_t bound)
{
    assert(bound >= 1);
    variativeBound = bound;
}

void MdnfRunT::CreateImplicants()
{
    if (Refuses())
        return;
    assert(table != nullptr);
    sdnfList.clear();
    onesList.clear();
    onesList.reserve(static_cast<size_t>(table->CountValue(true)));
    groupTable.assign(static_cast<size_t>(varCount) + 1, {});
    const auto all = static_cast<uint16_t>((uint32_t{1} << varCount) - 1);
    table->ForEachRowWithValue(true, [&](int64_t row) {
        onesList.push_back({all, static_cast<uint16_t>(row)});
        return true;
    });
    // The gluing starts from the don't-cares too, in row order with the rows
    // at 1; the cover table is the rows at 1 alone.
    for (int64_t w = 0; w < table->WordCount(); ++w)
        for (uint64_t rows = table->Word(w) | table->DontCareWord(w); rows != 0; rows &= rows - 1) {
            const auto row = static_cast<uint16_t>(w * 64 + std::countr_zero(rows));
            groupTable[static_cast<size_t>(std::popcount(row))].push_back({all, row});
        }
}

void MdnfRunT::StickImplicants()
{
    if (Refuses())
        return;
    assert(groupTable.size() == static_cast<size_t>(varCount) + 1);
    sdnfList = GluedPrimeCubes(*table, true);
    std::vector<std::vector<CubeT>>().swap(groupTable);
}

// What the steps of FindNecessaryPart share besides the run's own data.
struct MdnfRunT::CoverWorkT {
    CoverWorkT(const std::vector<CubeT> &rows, const std::vector<CubeT> &primes, int32_t varCount)
        : primes(primes), all((uint32_t{1} << varCount) - 1), rowIndex(size_t{1} << varCount, -1),
          covered(rows.size(), 0), sameAs(primes.size()), taken(primes.size(), false)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            rowIndex[rows[i].value] = static_cast<int32_t>(i);
        std::unordered_map<uint32_t, int32_t> firstEqual;
        for (size_t j = 0; j < primes.size(); ++j)
            sameAs[j] = firstEqual.emplace(uint32_t{primes[j].care} << 16 | primes[j].value, static_cast<int32_t>(j))
                            .first->second;
    }

    // Calls visit(i) for each row i that prime j covers, walking the prime's
    // own rows: the work is the size of the prime, not the number of rows.
    template <typename VisitF> void ForEachRow(int32_t j, VisitF &&visit) const
    {
        const CubeT &prime = primes[static_cast<size_t>(j)];
        const uint32_t free = all & ~uint32_t{prime.care};
        uint32_t part = 0;
        do {
            if (const int32_t i = rowIndex[prime.value | part]; i >= 0)
                visit(i);
            part = (part - free) & free;
        } while (part != 0);
    }

    // Appends prime j unless NecessaryList has one equal to it; true when it
    // did.
    bool TakeOnce(int32_t j, std::vector<CubeT> &necessaryList)
    {
        if (taken[sameAs[j]])
            return false;
        taken[sameAs[j]] = true;
        necessaryList.push_back(primes[j]);
        return true;
    }

    const std::vector<CubeT> &primes;
    const uint32_t all;
    // Each row's place in OnesList by its row number; -1 for the rows at 0
    // and the don't-cares.
    std::vector<int32_t> rowIndex;
    // The rows that an essential prime covers.
    std::vector<uint8_t> covered;
    int32_t coveredCount = 0;
    // NecessaryList holds primes only: it contains one equal to prime j
    // exactly when it took prime j or a prime equal to it, so equal primes
    // share the mark of the first of them.
    std::vector<int32_t> sameAs;
    std::vector<bool> taken;
};

void MdnfRunT::FindNecessaryPart()
{
    if (Refuses())
        return;
    necessaryList.clear();
    onesCount = static_cast<int32_t>(onesList.size());
    sdnfCount = static_cast<int32_t>(sdnfList.size());
    CoverWorkT work(onesList, sdnfList, varCount);
    BuildCoverTable(work);
    TakeEssentialPrimes(work);
    CoverRowsLeftOver(work);
}

// Prime after prime, each over its own rows, so that each row's line comes out
// ascending: a count first, then the lines filled.
void MdnfRunT::BuildCoverTable(const CoverWorkT &work)
{
    coverCount.assign(static_cast<size_t>(onesCount), 0);
    for (int32_t j = 0; j < sdnfCount; ++j)
        work.ForEachRow(j, [&](int32_t i) { ++coverCount[static_cast<size_t>(i)]; });
    coverTable.start.assign(static_cast<size_t>(onesCount) + 1, 0);
    for (size_t i = 0; i < coverCount.size(); ++i)
        coverTable.start[i + 1] = coverTable.start[i] + coverCount[i];
    coverTable.primes.resize(static_cast<size_t>(coverTable.start.back()));
    std::vector<int32_t> end(coverTable.start.begin(), coverTable.start.end() - 1);
    for (int32_t j = 0; j < sdnfCount; ++j)
        work.ForEachRow(j,
                        [&](int32_t i) { coverTable.primes[static_cast<size_t>(end[static_cast<size_t>(i)]++)] = j; });
}

// Essential primes, in the order of the first row each alone covers. The rows
// each one covers are counted out and end with CoverCount 0, and it leaves
// every row's line: what is left is the product that FindVariativePart
// multiplies, over the rows no essential prime covers.
void MdnfRunT::TakeEssentialPrimes(CoverWorkT &work)
{
    std::vector<bool> cleared(static_cast<size_t>(sdnfCount), false);
    for (int32_t i = 0; i < onesCount; ++i) {
        if (coverCount[i] != 1 || work.covered[i])
            continue;
        const int32_t c = coverTable.Row(i).front();
        work.TakeOnce(c, necessaryList);
        cleared[static_cast<size_t>(c)] = true;
        work.ForEachRow(c, [&](int32_t k) {
            if (!work.covered[k]) {
                work.covered[k] = 1;
                ++work.coveredCount;
            }
            coverCount[k] = 0;
        });
    }
    if (work.coveredCount == 0)
        return;
    size_t kept = 0;
    size_t from = 0;
    for (int32_t i = 0; i < onesCount; ++i) {
        const auto to = static_cast<size_t>(coverTable.start[static_cast<size_t>(i) + 1]);
        coverTable.start[static_cast<size_t>(i)] = static_cast<int32_t>(kept);
        for (; from < to; ++from)
            if (!cleared[static_cast<size_t>(coverTable.primes[from])])
                coverTable.primes[kept++] = coverTable.primes[from];
    }
    coverTable.start.back() = static_cast<int32_t>(kept);
    coverTable.primes.resize(kept);
}

// Each row left over gets the first covering prime not yet in the list, even
// when a prime taken for an earlier row covers it already. Only primes made
// elsewhere can leave a row that none of them covers; it gets the error box and
// nothing else.
void MdnfRunT::CoverRowsLeftOver(CoverWorkT &work)
{
    if (work.coveredCount >= onesCount)
        return;
    for (int32_t i = 0; i < onesCount; ++i) {
        if (work.covered[i])
            continue;
        if (coverCount[i] == 0) {
            if (errorBox)
                errorBox();
            continue;
        }
        for (const int32_t j : coverTable.Row(i))
            if (work.TakeOnce(j, necessaryList))
                break;
    }
}

void MdnfRunT::FindVariativePart()
{
    if (Refuses())
        return;
    assert(coverTable.RowCount() == onesCount);
    variativeList.clear();

    // The sums of the rows that CoverCount leaves, each in prime order.
    std::vector<std::vector<CubeT>> sums;
    for (int32_t i = 0; i < onesCount; ++i) {
        if (coverCount[i] == 0)
            continue;
        std::vector<CubeT> &sum = sums.emplace_back();
        sum.reserve(coverTable.Row(i).size());
        for (const int32_t j : coverTable.Row(i))
            sum.push_back(sdnfList[static_cast<size_t>(j)]);
    }

    VariativeSearchT search(varCount, std::move(sums));
    variativeTermCount = search.TermCount();
    variativeSteps = search.WalkSteps();
    if (!VariativeBoundPassed())
        search.AppendTerms(variativeList);
}

std::string MdnfRunT::VariativeBoundText() const
{
    if (!VariativeBoundPassed())
        return {};
    const std::string terms = variativeTermCount == std::numeric_limits<uint64_t>::max()
                                  ? "at least " + std::to_string(variativeTermCount)
                                  : std::to_string(variativeTermCount);
    return "Variative Part has " + terms +
           " terms; listing them would take too much time and memory, so it is not shown.";
}
