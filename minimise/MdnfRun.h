#pragma once

#include "minimise/Implicant.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The data of one MDNF run over a truth table, and its steps. The report calls
// the steps in this order, repainting between them: CreateImplicants,
// StickImplicants and, when SdnfList holds more than one implicant,
// FindNecessaryPart and FindVariativePart. Everything the run made is released
// with it.
class MdnfRunT {
public:
    static constexpr int32_t MaxVarCount = 8;
    // The most steps (VariativeSteps) that FindVariativePart may take to list
    // the variative part; past it the part is named, not listed. The steps are
    // counted before any term is made. At most half of them make a term, the
    // dearest step: 64 bytes of list and about 0.1 us, its release included.
    // So a list within the bound holds at most a million terms, 64 MB, less
    // than the tallest surface it is drawn on, made and released in about
    // 0.15 s (bench/README.md); the surface shows some 3 000 of them.
    static constexpr int64_t DefaultVariativeBound = 2000000;

    // The table must outlive the run and stay unchanged while it lasts.
    explicit MdnfRunT(const TruthTableT &table);
    // A run that starts at FindNecessaryPart, over rows and primes made elsewhere;
    // CreateImplicants and StickImplicants must not be called on it. At most 127
    // of the primes may cover one row (prime implicants of eight variables: 70).
    MdnfRunT(ImpListT onesList, ImpListT sdnfList);
    ~MdnfRunT();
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

    // OnesList, and GroupTable by the number of variables at 1; SdnfList empty.
    void CreateImplicants();
    // Glues pass after pass and collects the prime implicants into SdnfList;
    // releases GroupTable.
    void StickImplicants();
    // CoverTable, CoverCount, OnesCount, SdnfCount and NecessaryList.
    void FindNecessaryPart();
    // VariativeList: the shortest terms of the product of the sums of the rows
    // that CoverCount leaves, in product order, every one of them, unless
    // listing them takes more steps than the bound; then VariativeList stays
    // empty and VariativeBoundPassed.
    void FindVariativePart();

    int32_t VarCount() const { return varCount; }
    const ImpListT &OnesList() const { return onesList; }
    // N + 1 entries, each a list or null, from CreateImplicants until
    // StickImplicants releases it; empty otherwise.
    const std::vector<std::unique_ptr<ImpListT>> &GroupTable() const { return groupTable; }
    const ImpListT &SdnfList() const { return sdnfList; }
    const ImpListT &NecessaryList() const { return necessaryList; }
    const ImpListT &VariativeList() const { return variativeList; }
    // OnesCount x SdnfCount bytes: entry (row i, prime j) at i + j * OnesCount.
    const std::vector<uint8_t> &CoverTable() const { return coverTable; }
    const std::vector<int8_t> &CoverCount() const { return coverCount; }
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

    std::unique_ptr<ImpListT> GlueGroups(int32_t i);
    bool CollectUnglued(int32_t i);

    // The steps of FindNecessaryPart, in their order.
    void BuildCoverTable(const CoverWorkT &work);
    void CountCovers(CoverWorkT &work);
    void TakeEssentialPrimes(CoverWorkT &work);
    void CoverRowsLeftOver(CoverWorkT &work);
    // Where (row, prime) lies in CoverTable.
    size_t CoverEntry(int32_t row, int32_t prime) const;

    const TruthTableT *table = nullptr;
    int32_t varCount = 0;
    std::string refusalText;
    std::function<void()> errorBox;
    int64_t variativeBound = DefaultVariativeBound;

    ImpListT onesList;
    std::vector<std::unique_ptr<ImpListT>> groupTable;
    ImpListT sdnfList;
    ImpListT necessaryList;
    ImpListT variativeList;
    std::vector<uint8_t> coverTable;
    std::vector<int8_t> coverCount;
    int32_t onesCount = 0;
    int32_t sdnfCount = 0;
    uint64_t variativeTermCount = 0;
    uint64_t variativeSteps = 0;

    // Working sets of StickImplicants, by mask * 256 + value.
    static constexpr size_t KeyCount = 65536;
    std::vector<int16_t> upperPlace;
    std::vector<ImplicantT *> upperMembers;
    std::vector<bool> made;
    std::vector<bool> collected;
};
