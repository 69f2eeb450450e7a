#include "minimise/MdnfRun.h"

#include "minimise/VariativeSearch.h"

#include <bit>
#include <cassert>
#include <limits>
#include <unordered_map>

namespace {

// The members by value, side by side, for the steps that jump between them or
// go over them many times; the list itself walks from its head on every Item.
std::vector<ImplicantT> Members(const ImpListT &list)
{
    std::vector<ImplicantT> members;
    members.reserve(static_cast<size_t>(list.Count()));
    for (const ImplicantT &member : list)
        members.push_back(member);
    return members;
}

size_t Key(const ImplicantT &implicant) { return static_cast<size_t>(implicant.mask) << 8 | implicant.value; }

} // namespace

MdnfRunT::MdnfRunT(const TruthTableT &table) : table(&table), varCount(table.VarCount())
{
    if (table.Empty())
        refusalText = "MDNF needs a loaded table.";
    else if (varCount > MaxVarCount)
        refusalText = "MDNF needs at most " + std::to_string(MaxVarCount) + " variables; this table has " +
                      std::to_string(varCount) + ".";
}

MdnfRunT::MdnfRunT(ImpListT onesList, ImpListT sdnfList) : onesList(std::move(onesList)), sdnfList(std::move(sdnfList))
{
}

MdnfRunT::~MdnfRunT() = default;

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
    sdnfList.Clear();
    onesList.Clear();
    groupTable.clear();
    groupTable.resize(static_cast<size_t>(varCount) + 1);

    std::vector<std::string> rowTexts(static_cast<size_t>(varCount));
    for (int32_t r = 1; r <= table->TableRows(); ++r) {
        if (TextToInt(table->CellText(varCount, r)) != 1)
            continue;
        for (int32_t column = 0; column < varCount; ++column)
            rowTexts[column] = table->CellText(column, r);
        const ImplicantT implicant(rowTexts, varCount);
        onesList.Append(implicant);
        std::unique_ptr<ImpListT> &group = groupTable[BitCount(implicant.value)];
        if (!group)
            group = std::make_unique<ImpListT>();
        group->Append(implicant);
    }
}

std::unique_ptr<ImpListT> MdnfRunT::GlueGroups(int32_t i)
{
    ImpListT &lower = *groupTable[i];
    ImpListT &upper = *groupTable[i + 1];
    // A member p of the lower group glues only with the members of its own mask
    // whose value is p's plus one bit, so it looks those up instead of walking the
    // whole upper group, then takes them in the upper group's order. Within one
    // pass every new implicant has the same count and glued 0, and no group holds
    // two equal ones, so (mask, value) alone tells equal implicants apart.
    std::vector<ImplicantT *> &uppers = upperMembers;
    uppers.clear();
    for (ImplicantT &q : upper) {
        upperPlace[Key(q)] = static_cast<int16_t>(uppers.size());
        uppers.push_back(&q);
    }

    std::unique_ptr<ImpListT> result;
    int16_t partners[8];
    for (ImplicantT &p : lower) {
        int32_t partnerCount = 0;
        for (auto zeros = static_cast<uint8_t>(p.mask & ~p.value); zeros != 0;
             zeros &= static_cast<uint8_t>(zeros - 1)) {
            ImplicantT q = p;
            q.value |= static_cast<uint8_t>(zeros & -zeros);
            const int16_t place = upperPlace[Key(q)];
            if (place < 0)
                continue;
            int32_t k = partnerCount++;
            for (; k > 0 && partners[k - 1] > place; --k)
                partners[k] = partners[k - 1];
            partners[k] = place;
        }
        for (int32_t k = 0; k < partnerCount; ++k) {
            ImplicantT &q = *uppers[partners[k]];
            q.glued = 1;
            p.glued = 1;
            ImplicantT glued;
            glued.value = p.value & q.value;
            glued.mask = p.mask ^ q.value ^ p.value;
            glued.count = static_cast<int8_t>(p.count - 1);
            if (!result)
                result = std::make_unique<ImpListT>();
            if (!made[Key(glued)]) {
                made[Key(glued)] = true;
                result->Append(glued);
            }
        }
    }

    for (const ImplicantT *q : uppers)
        upperPlace[Key(*q)] = -1;
    if (result)
        for (const ImplicantT &n : *result)
            made[Key(n)] = false;
    return result;
}

bool MdnfRunT::CollectUnglued(int32_t i)
{
    bool anyGlued = false;
    for (const ImplicantT &member : *groupTable[i]) {
        if (member.glued == 1) {
            anyGlued = true;
        } else if (!collected[Key(member)]) {
            // SdnfList holds copies of unglued implicants only, so its members
            // and this one have glued 0 and a count that follows from the mask.
            collected[Key(member)] = true;
            sdnfList.Append(member);
        }
    }
    return anyGlued;
}

void MdnfRunT::StickImplicants()
{
    if (Refuses())
        return;
    assert(groupTable.size() == static_cast<size_t>(varCount) + 1);
    upperPlace.assign(KeyCount, -1);
    made.assign(KeyCount, false);
    collected.assign(KeyCount, false);
    for (const ImplicantT &prime : sdnfList)
        collected[Key(prime)] = true;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t i = 0; i < varCount; ++i) {
            std::unique_ptr<ImpListT> next;
            if (groupTable[i] && groupTable[i + 1])
                next = GlueGroups(i);
            if (groupTable[i]) {
                if (CollectUnglued(i))
                    changed = true;
                groupTable[i] = std::move(next);
            }
        }
        if (groupTable[varCount]) {
            if (CollectUnglued(varCount))
                changed = true;
            groupTable[varCount].reset();
        }
    }
    std::vector<std::unique_ptr<ImpListT>>().swap(groupTable);
    std::vector<int16_t>().swap(upperPlace);
    std::vector<bool>().swap(made);
    std::vector<bool>().swap(collected);
    std::vector<ImplicantT *>().swap(upperMembers);
}

// What the steps of FindNecessaryPart share besides the run's own data.
struct MdnfRunT::CoverWorkT {
    CoverWorkT(const ImpListT &rows, const ImpListT &sdnf)
        : primes(Members(sdnf)), rowMask(static_cast<size_t>(rows.Count())), rowValue(rowMask.size()),
          primeMask(primes.size()), primeValue(primes.size()), lastCover(rowMask.size(), 0), covered(rowMask.size(), 0),
          sameAs(primes.size()), taken(primes.size(), false)
    {
        size_t i = 0;
        for (const ImplicantT &row : rows) {
            rowMask[i] = row.mask;
            rowValue[i] = row.value;
            ++i;
        }
        std::unordered_map<uint32_t, int32_t> firstEqual;
        for (size_t j = 0; j < primes.size(); ++j) {
            primeMask[j] = primes[j].mask;
            primeValue[j] = primes[j].value;
            sameAs[j] = firstEqual.emplace(std::bit_cast<uint32_t>(primes[j]), static_cast<int32_t>(j)).first->second;
        }
    }

    // Whether prime j covers row i, as 0 or 1, computed where it is needed
    // rather than read back across CoverTable, whose lines lie M bytes apart.
    // A step takes a copy before its loop: as far as the compiler knows, the
    // bytes a step writes could change the vectors, and every test would read
    // their starts again.
    struct CoverTestT {
        const uint8_t *rowMask;
        const uint8_t *rowValue;
        const uint8_t *primeMask;
        const uint8_t *primeValue;

        int32_t operator()(int32_t i, int32_t j) const
        {
            return ((rowMask[i] & primeMask[j]) == primeMask[j]) & ((rowValue[i] & primeMask[j]) == primeValue[j]);
        }
    };
    CoverTestT CoverTest() const { return {rowMask.data(), rowValue.data(), primeMask.data(), primeValue.data()}; }

    // Appends a copy of prime j unless NecessaryList has one equal to it; true
    // when it did.
    bool TakeOnce(int32_t j, ImpListT &necessaryList)
    {
        if (taken[sameAs[j]])
            return false;
        taken[sameAs[j]] = true;
        necessaryList.Append(primes[j]);
        return true;
    }

    const std::vector<ImplicantT> primes;
    std::vector<uint8_t> rowMask, rowValue, primeMask, primeValue;
    // For each row, the last prime that covers it: its only one when CoverCount
    // is 1. A signed byte could name primes 0 to 127 only; eight variables can
    // have hundreds of prime implicants.
    std::vector<int32_t> lastCover;
    // The rows that an essential prime covers.
    std::vector<uint8_t> covered;
    int32_t coveredCount = 0;
    // NecessaryList holds copies of primes only: it contains one equal to prime
    // j exactly when it took prime j or a prime equal to it, so equal primes
    // share the mark of the first of them.
    std::vector<int32_t> sameAs;
    std::vector<bool> taken;
};

size_t MdnfRunT::CoverEntry(int32_t row, int32_t prime) const
{
    return static_cast<size_t>(row) + static_cast<size_t>(prime) * onesCount;
}

void MdnfRunT::FindNecessaryPart()
{
    if (Refuses())
        return;
    necessaryList.Clear();
    onesCount = onesList.Count();
    sdnfCount = sdnfList.Count();
    CoverWorkT work(onesList, sdnfList);
    BuildCoverTable(work);
    CountCovers(work);
    TakeEssentialPrimes(work);
    CoverRowsLeftOver(work);
}

// Column by column, prime after prime: that is how CoverTable lies, so each
// column is written in one sweep.
void MdnfRunT::BuildCoverTable(const CoverWorkT &work)
{
    coverTable.assign(static_cast<size_t>(onesCount) * static_cast<size_t>(sdnfCount), 0);
    const auto coversRow = work.CoverTest();
    for (int32_t j = 0; j < sdnfCount; ++j) {
        uint8_t *column = coverTable.data() + CoverEntry(0, j);
        for (int32_t i = 0; i < onesCount; ++i)
            column[i] = static_cast<uint8_t>(coversRow(i, j));
    }
}

// No more than 70 prime implicants of eight variables cover one row, so
// CoverCount stays a signed byte. The last covering prime is kept on the way so
// that a row covered once names its prime without a second search.
void MdnfRunT::CountCovers(CoverWorkT &work)
{
    coverCount.assign(static_cast<size_t>(onesCount), 0);
    const auto coversRow = work.CoverTest();
    for (int32_t i = 0; i < onesCount; ++i) {
        int32_t count = 0;
        int32_t last = 0;
        for (int32_t j = 0; j < sdnfCount; ++j) {
            const int32_t covers = coversRow(i, j);
            count += covers;
            last = covers ? j : last;
        }
        assert(count <= std::numeric_limits<int8_t>::max());
        coverCount[i] = static_cast<int8_t>(count);
        work.lastCover[i] = last;
    }
}

// Essential primes, in the order of the first row each alone covers. Each one
// taken has its column cleared and the rows it covers counted out, and those
// rows end with CoverCount 0: what is left is the product that
// FindVariativePart multiplies, over the rows no essential prime covers.
void MdnfRunT::TakeEssentialPrimes(CoverWorkT &work)
{
    for (int32_t i = 0; i < onesCount; ++i) {
        if (coverCount[i] != 1 || work.covered[i])
            continue;
        const int32_t c = work.lastCover[i];
        work.TakeOnce(c, necessaryList);
        for (int32_t k = 0; k < onesCount; ++k) {
            if (coverTable[CoverEntry(k, c)] != 1)
                continue;
            coverTable[CoverEntry(k, c)] = 0;
            if (!work.covered[k]) {
                work.covered[k] = 1;
                ++work.coveredCount;
            }
            --coverCount[k];
        }
    }
    for (int32_t k = 0; k < onesCount; ++k)
        if (work.covered[k] && coverCount[k] != 0)
            coverCount[k] = 0;
}

// Each row left over gets the first covering prime not yet in the list, even
// when a prime taken for an earlier row covers it already. Only primes made
// elsewhere can leave a row that none of them covers; it gets the error box and
// nothing else.
void MdnfRunT::CoverRowsLeftOver(CoverWorkT &work)
{
    if (work.coveredCount >= onesCount)
        return;
    const auto coversRow = work.CoverTest();
    for (int32_t i = 0; i < onesCount; ++i) {
        if (work.covered[i])
            continue;
        if (coverCount[i] == 0) {
            if (errorBox)
                errorBox();
            continue;
        }
        // The row's line of CoverTable, which no essential prime has cleared
        // for a row not covered.
        for (int32_t j = 0; j < sdnfCount; ++j)
            if (coversRow(i, j) && work.TakeOnce(j, necessaryList))
                break;
    }
}

void MdnfRunT::FindVariativePart()
{
    if (Refuses())
        return;
    assert(coverTable.size() == static_cast<size_t>(onesCount) * static_cast<size_t>(sdnfCount));
    variativeList.Clear();
    const std::vector<ImplicantT> primes = Members(sdnfList);
    assert(static_cast<int32_t>(primes.size()) == sdnfCount);

    // The sums of the rows that CoverCount leaves, each in prime order; filled
    // column by column, which is how CoverTable lies.
    std::vector<int32_t> sumOfRow(static_cast<size_t>(onesCount), -1);
    int32_t sumCount = 0;
    for (int32_t i = 0; i < onesCount; ++i)
        if (coverCount[i] != 0)
            sumOfRow[i] = sumCount++;
    std::vector<std::vector<ImplicantT>> sums(static_cast<size_t>(sumCount));
    for (int32_t j = 0; j < sdnfCount; ++j) {
        const uint8_t *column = coverTable.data() + static_cast<size_t>(j) * onesCount;
        for (int32_t i = 0; i < onesCount; ++i)
            if (column[i] != 0 && sumOfRow[i] >= 0)
                sums[sumOfRow[i]].push_back(primes[j]);
    }

    VariativeSearchT search(std::move(sums));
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
