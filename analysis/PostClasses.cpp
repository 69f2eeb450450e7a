#include "analysis/PostClasses.h"

#include "analysis/Zhegalkin.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// The bits b of a word with bit p of b clear, p = 0..5: the rows of a word
// whose argument at that bit is 0.
constexpr std::array<uint64_t, 6> LowHalfMasks = {0x5555555555555555u, 0x3333333333333333u, 0x0F0F0F0F0F0F0F0Fu,
                                                  0x00FF00FF00FF00FFu, 0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};

// The bits of a table of fewer than 64 rows that hold rows.
uint64_t RowBits(const TruthTableT &table)
{
    return table.TableRows() >= 64 ? ~uint64_t{0} : (uint64_t{1} << table.TableRows()) - 1;
}

uint64_t ReverseBits(uint64_t x)
{
    x = __builtin_bswap64(x);
    x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
    x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
    x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
    return x;
}

struct VariableScanT {
    bool dummy = true;
    // The first row r, with the variable's bit 0, where F(r) = 1 and F(r with
    // the bit 1) = 0; -1 when there is none.
    int64_t firstFall = -1;
};

// One pass over the words for the variable at row bit p: the rows with the
// bit 0 against the same rows with it 1. Ends as soon as both answers are
// known, which for most functions is in the first word.
VariableScanT ScanVariable(const TruthTableT &table, int32_t p)
{
    VariableScanT scan;
    const int64_t wordCount = table.WordCount();
    const auto note = [&](int64_t firstRowOfWord, uint64_t low, uint64_t high) {
        if (scan.dummy && low != high)
            scan.dummy = false;
        const uint64_t fall = low & ~high;
        if (fall != 0) {
            scan.firstFall = firstRowOfWord + std::countr_zero(fall);
            return true;
        }
        return false;
    };
    if (p < 6) {
        const uint64_t mask = LowHalfMasks[static_cast<size_t>(p)];
        const uint32_t shift = 1u << p;
        for (int64_t w = 0; w < wordCount; ++w) {
            const uint64_t word = table.Word(w);
            if (note(w * 64, word & mask, (word >> shift) & mask))
                return scan;
        }
        return scan;
    }
    const int64_t stride = int64_t{1} << (p - 6);
    for (int64_t base = 0; base < wordCount; base += 2 * stride)
        for (int64_t w = base; w < base + stride; ++w)
            if (note(w * 64, table.Word(w), table.Word(w + stride)))
                return scan;
    return scan;
}

// Whether F = F(0) ⊕ the sum of the variables Xi whose single row differs
// from row 0, i.e. whether F is affine; a pass over the words that ends at the
// first word that differs. A popcount a word: with the instruction where the
// processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
bool IsAffine(const TruthTableT &table)
{
    const int32_t n = table.VarCount();
    const bool constant = table.Value(0);
    uint64_t inWord = 0;  // the sum of the chosen variables at row bits 0..5
    int64_t wordVars = 0; // the chosen variables at row bits 6.., as word bits
    for (int32_t p = 0; p < n; ++p) {
        if (table.Value(int64_t{1} << p) == constant)
            continue;
        if (p < 6)
            inWord ^= ~LowHalfMasks[static_cast<size_t>(p)];
        else
            wordVars |= int64_t{1} << (p - 6);
    }
    if (constant)
        inWord = ~inWord;
    inWord &= RowBits(table);
    for (int64_t w = 0; w < table.WordCount(); ++w) {
        const uint64_t expected = (std::popcount(static_cast<uint64_t>(w & wordVars)) & 1) ? ~inWord : inWord;
        if (table.Word(w) != expected)
            return false;
    }
    return true;
}

// The self-duality: F(r) against F(complement(r)) for the rows r of the lower
// half, whose complements are the upper half backwards: the bits of word
// W - 1 - w reversed are the complements of word w's rows.
void FindSelfDuality(const TruthTableT &table, PostClassesT &result)
{
    const int64_t wordCount = table.WordCount();
    uint64_t same = 0;
    int64_t firstRow = 0;
    if (table.TableRows() <= 64) {
        const uint64_t word = table.Word(0);
        const uint64_t complements = ReverseBits(word) >> (64 - table.TableRows());
        const uint64_t lowerHalf = (uint64_t{1} << (table.TableRows() / 2)) - 1;
        same = ~(word ^ complements) & lowerHalf;
    } else {
        for (int64_t w = 0; w < wordCount / 2 && same == 0; ++w) {
            same = ~(table.Word(w) ^ ReverseBits(table.Word(wordCount - 1 - w)));
            firstRow = w * 64;
        }
    }
    result.selfDual = same == 0;
    if (!result.selfDual) {
        result.selfDualRow = firstRow + std::countr_zero(same);
        result.selfDualComplement = (result.rows - 1) ^ result.selfDualRow;
        result.selfDualValue = table.Value(result.selfDualRow);
    }
}

// Everything but the linearity, which needs the polynomial.
PostClassesT AnalyseAllButLinearity(const TruthTableT &table)
{
    PostClassesT result;
    if (table.Empty())
        return result;
    const int32_t n = table.VarCount();
    result.varCount = n;
    result.rows = table.TableRows();
    result.ones = table.CountValue(true);
    result.dualOnes = result.rows - result.ones;
    result.tautology = result.ones == result.rows;
    result.contradiction = result.ones == 0;
    result.preservesZero = !table.Value(0);
    result.preservesOne = table.Value(result.rows - 1);
    FindSelfDuality(table, result);

    // Variables from XN (row bit 0) up, so that of equal first rows r the
    // smallest s = r + 2^p is met first and kept.
    for (int32_t p = 0; p < n; ++p) {
        const VariableScanT scan = ScanVariable(table, p);
        if (scan.firstFall >= 0 && (result.monotoneLowRow < 0 || scan.firstFall < result.monotoneLowRow)) {
            result.monotoneLowRow = scan.firstFall;
            result.monotoneHighRow = scan.firstFall + (int64_t{1} << p);
            result.monotoneVariable = n - p;
        }
        if (scan.dummy)
            result.dummyVariables.push_back(n - p);
    }
    result.monotone = result.monotoneLowRow < 0;
    std::reverse(result.dummyVariables.begin(), result.dummyVariables.end());
    return result;
}

void Complete(PostClassesT &result)
{
    result.complete =
        !result.preservesZero && !result.preservesOne && !result.selfDual && !result.monotone && !result.linear;
}

} // namespace

PostClassesT AnalysePostClasses(const TruthTableT &table, std::span<const uint64_t> coefficients)
{
    PostClassesT result = AnalyseAllButLinearity(table);
    if (table.Empty())
        return result;
    const int32_t n = table.VarCount();
    const MonomialCountsT counts = CountMonomials(coefficients, n);
    result.linear = counts.degree <= 1;
    if (!result.linear) {
        ForEachMonomialInOrder(coefficients, n, counts, [&](uint32_t monomial) {
            if (std::popcount(monomial) < 2)
                return true;
            result.nonlinearMonomial = monomial;
            return false;
        });
    }
    Complete(result);
    return result;
}

PostClassesT AnalysePostClasses(const TruthTableT &table)
{
    if (table.Empty())
        return {};
    if (IsAffine(table)) {
        PostClassesT result = AnalyseAllButLinearity(table);
        result.linear = true;
        Complete(result);
        return result;
    }
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
    return AnalysePostClasses(table, coefficients);
}
