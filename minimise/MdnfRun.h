#pragma once

#include "minimise/CoverTable.h"
#include "minimise/Cube.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The data of one MDNF run over a truth table, and its steps. The report calls
// the steps in this order, repainting between them: CreateImplicants,
// StickImplicants and, when SdnfList holds more than one implicant,
// FindNecessaryPart and FindVariativePart. An implicant is a cube of the rows
// with F = 1 and the don't-cares (CubeT), a row the cube of that row alone.
// The cover table has the rows with F = 1 only, so a prime over don't-cares
// alone is in neither part.
class MdnfRunT {
public:
    // The width of a cube.
    static constexpr int32_t MaxVarCount = 16;
    // The most steps (VariativeSteps) that FindVariativePart may take to list
    // the variative part; past it the part is named, not listed. The steps are
    // counted before any term is made. At most half of them make a term, four
    // bytes of VariativeList (eight while the vector grows). So a list within
    // the bound holds at most a million terms, 8 MB, far less than the tallest
    // surface it is drawn on; the surface shows some 3 000 of them.
    static constexpr int64_t DefaultVariativeBound = 2000000;

    // The table must outlive the run and stay unchanged while it lasts.
    explicit MdnfRunT(const TruthTableT &table);
    // A run that starts at FindNecessaryPart, over rows and primes made
    // elsewhere: the rows cubes of one row each, of the variables up to the
    // highest one they have. CreateImplicants and StickImplicants must not be
    // called on it.
    MdnfRunT(std::vector<CubeT> onesList, std::vector<CubeT> sdnfList);
    MdnfRunT(const MdnfRunT &) = delete;
    MdnfRunT &operator=(const MdnfRunT &) = delete;

    // Known from the start: a table the run cannot minimise. Every step then
    // does nothing.
    bool Refuses() const { return !refusalText.empty(); }
    // Why, for the report to show; empty when the run goes ahead.
    const std::string &RefusalText() const { return refusalText; }

    // Called once for every row left over that no prime covers, before the step
    // goes on with the next row.
    void SetErrorBox(std::function<void()> showErrorBox) { errorBox = std::move(showErrorBox); }
    // Most steps that FindVariativePart may take to list the variative part; at
    // least 1.
    void SetVariativeBound(int64_t bound);

    // OnesList, the rows with F = 1, in row order, and GroupTable, those and
    // the don't-cares, by the number of variables at 1; SdnfList empty.
    void CreateImplicants();
    // Glues the rows into the prime implicants, collected into SdnfList in the
    // order that gluing pass after pass finds them (GluedBefore); releases
    // GroupTable.
    void StickImplicants();
    // CoverTable, CoverCount, OnesCount, SdnfCount and NecessaryList.
    void FindNecessaryPart();
    // VariativeList: the shortest terms of the product of the sums of the rows
    // that CoverCount leaves, in product order, every one of them, unless
    // listing them takes more steps than the bound; then VariativeList stays
    // empty and VariativeBoundPassed.
    void FindVariativePart();

    int32_t VarCount() const { return varCount; }
    const std::vector<CubeT> &OnesList() const { return onesList; }
    // N + 1 groups, group k the rows with F = 1 or a don't-care with k
    // variables at 1 in row order, from
    // CreateImplicants until StickImplicants releases them; empty otherwise.
    const std::vector<std::vector<CubeT>> &GroupTable() const { return groupTable; }
    const std::vector<CubeT> &SdnfList() const { return sdnfList; }
    const std::vector<CubeT> &NecessaryList() const { return necessaryList; }
    const std::vector<CubeT> &VariativeList() const { return variativeList; }
    // After FindNecessaryPart: the primes covering each row, less the
    // essential primes, which leave every row's line.
    const CoverTableT &CoverTable() const { return coverTable; }
    // After FindNecessaryPart: 0 for a row that an essential prime covers,
    // otherwise how many primes cover it.
    const std::vector<int32_t> &CoverCount() const { return coverCount; }
    int32_t OnesCount() const { return onesCount; }
    int32_t SdnfCount() const { return sdnfCount; }

    int64_t VariativeBound() const { return variativeBound; }
    // After FindVariativePart: listing the variative part would have taken more
    // steps than the bound, so it was not listed.
    bool VariativeBoundPassed() const { return variativeSteps > static_cast<uint64_t>(variativeBound); }
    // After FindVariativePart: how many shortest terms the product holds, repeats
    // included (saturating at UINT64_MAX), whether or not they were handed over.
    uint64_t VariativeTermCount() const { return variativeTermCount; }
    // After FindVariativePart: the steps that listing those terms takes, whether
    // or not they were listed: one for each prime the search looks at on its
    // way down the product, one for each term it makes (saturating at
    // UINT64_MAX); 0 when there is no term.
    uint64_t VariativeSteps() const { return variativeSteps; }
    // The report's line for a passed bound; empty otherwise.
    std::string VariativeBoundText() const;

private:
    struct CoverWorkT;

    // The steps of FindNecessaryPart, in their order.
    void BuildCoverTable(const CoverWorkT &work);
    void TakeEssentialPrimes(CoverWorkT &work);
    void CoverRowsLeftOver(CoverWorkT &work);

    const TruthTableT *table = nullptr;
    int32_t varCount = 0;
    std::string refusalText;
    std::function<void()> errorBox;
    int64_t variativeBound = DefaultVariativeBound;

    std::vector<CubeT> onesList;
    std::vector<std::vector<CubeT>> groupTable;
    std::vector<CubeT> sdnfList;
    std::vector<CubeT> necessaryList;
    std::vector<CubeT> variativeList;
    CoverTableT coverTable;
    std::vector<int32_t> coverCount;
    int32_t onesCount = 0;
    int32_t sdnfCount = 0;
    uint64_t variativeTermCount = 0;
    uint64_t variativeSteps = 0;
};
