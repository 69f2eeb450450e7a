#include "analysis/Zhegalkin.h"

#include <array>
#include <bit>

#include <algorithm>
#include <cassert>

namespace {

// Step j of the transform inside a word: every bit b with bit j of b clear is
// XORed into bit b | 2^j; the masks pick the bits with bit j clear.
constexpr std::array<uint64_t, 6> LowHalfMasks = {0x5555555555555555u, 0x3333333333333333u, 0x0F0F0F0F0F0F0F0Fu,
                                                  0x00FF00FF00FF00FFu, 0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};

uint64_t TransformInWord(uint64_t word, int32_t steps)
{
    for (int32_t j = 0; j < steps; ++j)
        word ^= (word & LowHalfMasks[static_cast<size_t>(j)]) << (1u << j);
    return word;
}

// Word bit j of the transform over words [begin, end): word w is XORed into
// word w | 2^j. Two bits in one pass where it can, which halves the passes
// over memory: of the four words w, w + s, w + 2s, w + 3s the last gets all
// four, the middle two the first.
void TransformAcrossWords(uint64_t *words, size_t count, int32_t fromBit, int32_t toBit)
{
    int32_t j = fromBit;
    for (; j + 1 < toBit; j += 2) {
        const size_t step = size_t{1} << j;
        for (size_t base = 0; base < count; base += 4 * step) {
            uint64_t *a = words + base;
            uint64_t *b = a + step;
            uint64_t *c = b + step;
            uint64_t *d = c + step;
            for (size_t i = 0; i < step; ++i) {
                const uint64_t ab = a[i] ^ b[i];
                d[i] ^= c[i] ^ ab;
                c[i] ^= a[i];
                b[i] = ab;
            }
        }
    }
    if (j < toBit) {
        const size_t step = size_t{1} << j;
        for (size_t base = 0; base < count; base += 2 * step)
            for (size_t i = 0; i < step; ++i)
                words[base + step + i] ^= words[base + i];
    }
}

// Words of a block whose steps run in the cache before the passes over all
// words: 2^15 words, 256 KiB.
constexpr int32_t BlockBits = 15;

} // namespace

void MoebiusTransform(std::span<uint64_t> words, int32_t n)
{
    assert(n >= 1 && n <= TruthTableT::MaxVarCount);
    const int32_t wordBits = std::max(0, n - 6);
    assert(words.size() == size_t{1} << wordBits);
    const int32_t inWordSteps = std::min(n, 6);
    const int32_t blockBits = std::min(wordBits, BlockBits);
    const size_t blockWords = size_t{1} << blockBits;
    for (size_t block = 0; block < words.size(); block += blockWords) {
        uint64_t *first = words.data() + block;
        for (size_t i = 0; i < blockWords; ++i)
            first[i] = TransformInWord(first[i], inWordSteps);
        TransformAcrossWords(first, blockWords, 0, blockBits);
    }
    TransformAcrossWords(words.data(), words.size(), blockBits, wordBits);
}

std::vector<uint64_t> ZhegalkinCoefficients(const TruthTableT &table)
{
    if (table.Empty())
        return {};
    std::vector<uint64_t> words(static_cast<size_t>(table.WordCount()));
    for (size_t w = 0; w < words.size(); ++w)
        words[w] = table.Word(static_cast<int64_t>(w));
    MoebiusTransform(words, table.VarCount());
    return words;
}

std::vector<int32_t> MonomialVariables(uint32_t monomial, int32_t n)
{
    std::vector<int32_t> variables;
    for (int32_t i = 1; i <= n; ++i)
        if ((monomial >> (n - i)) & 1u)
            variables.push_back(i);
    return variables;
}

namespace {

// DegreeMasks[q]: the bits b of a word, 0..63, with q bits set in b. Bit b of
// word w is monomial 64w + b, of degree popcount(w) + q.
constexpr std::array<uint64_t, 7> DegreeMasks = [] {
    std::array<uint64_t, 7> masks{};
    for (uint32_t b = 0; b < 64; ++b)
        masks[static_cast<size_t>(std::popcount(b))] |= uint64_t{1} << b;
    return masks;
}();

} // namespace

// Seven popcounts a word: with the instruction where the processor has it,
// not the library's loop that the baseline x86-64 build calls.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
MonomialCountsT
CountMonomials(std::span<const uint64_t> coefficients, int32_t n)
{
    MonomialCountsT counts;
    for (size_t w = 0; w < coefficients.size(); ++w) {
        const uint64_t word = coefficients[w];
        if (word == 0)
            continue;
        const auto wordDegree = static_cast<size_t>(std::popcount(w));
        for (size_t q = 0; q < DegreeMasks.size(); ++q)
            counts.byDegree[wordDegree + q] += std::popcount(word & DegreeMasks[q]);
    }
    for (int32_t d = 0; d <= n; ++d) {
        const int64_t count = counts.byDegree[static_cast<size_t>(d)];
        counts.total += count;
        if (count > 0)
            counts.degree = d;
    }
    return counts;
}

void MonomialCursorT::LoadWord()
{
    const int32_t q = degree - wordDegree;
    bits = q >= 0 && q <= 6 ? coefficients[static_cast<size_t>(word)] & DegreeMasks[static_cast<size_t>(q)] : 0;
}

bool MonomialCursorT::Next(uint32_t &monomial)
{
    for (;;) {
        if (bits != 0) {
            const int32_t b = 63 - std::countl_zero(bits);
            bits &= ~(uint64_t{1} << b);
            --left;
            monomial = static_cast<uint32_t>(word * 64 + b);
            return true;
        }
        if (left > 0 && word > 0) {
            // w - 1 has the ones of w but its lowest, plus the zeros below it.
            wordDegree += std::countr_zero(static_cast<uint64_t>(word)) - 1;
            --word;
            LoadWord();
            continue;
        }
        if (++degree > n)
            return false;
        left = counts->byDegree[static_cast<size_t>(degree)];
        word = static_cast<int64_t>(coefficients.size()) - 1;
        wordDegree = std::popcount(static_cast<uint64_t>(word));
        if (left > 0)
            LoadWord();
    }
}

MonomialListingT ListMonomials(std::span<const uint64_t> coefficients, int32_t n, size_t limit)
{
    MonomialListingT listing;
    listing.counts = CountMonomials(coefficients, n);
    if (limit == 0)
        return listing;
    listing.monomials.reserve(std::min(limit, static_cast<size_t>(listing.counts.total)));
    ForEachMonomialInOrder(coefficients, n, listing.counts, [&](uint32_t monomial) {
        listing.monomials.push_back(monomial);
        return listing.monomials.size() < limit;
    });
    return listing;
}
