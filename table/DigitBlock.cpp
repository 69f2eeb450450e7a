#include "table/DigitBlock.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(KIV_DIGIT_BLOCK_AVX2)
#include <immintrin.h>
#endif

namespace {

constexpr int64_t WordBlocks = 64 / DigitBlockValues;
constexpr int64_t WordBytes = WordBlocks * DigitBlockBytes;

// Block by block from block `taken` of the run: the blocks after the last
// whole word, or those of a word found to hold bytes that are no block. Goes
// no further than block `end` or the end of word taken / WordBlocks, and
// returns the number of the first block not decoded.
template <typename BlockF>
int64_t RunToWordEnd(const char *p, int64_t taken, int64_t end, uint64_t *words, BlockF block)
{
    const int64_t w = taken / WordBlocks;
    if ((w + 1) * WordBlocks < end)
        end = (w + 1) * WordBlocks;
    uint64_t word = 0;
    for (uint64_t values = 0; taken < end && block(p + taken * DigitBlockBytes, values); ++taken)
        word |= values << (DigitBlockValues * (taken % WordBlocks));
    // Past the last block words[w] may not exist; then nothing was decoded.
    if (word != 0)
        words[w] |= word;
    return taken;
}

// Eight bytes as a word, the first byte lowest, whatever the target's byte order.
uint64_t LittleEndianWord(const char *p)
{
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i)
            word = word << 8 | static_cast<unsigned char>(p[i]);
    }
    return word;
}

// Eight bytes "d s d s d s d s", the first lowest. The white-space bytes are
// taken as 16-bit lanes, so that the lane sums below never carry into the next.
bool IsDigitGroup(uint64_t group)
{
    constexpr uint64_t lanes = 0x0001000100010001;
    if (((group ^ (lanes * '0')) & (lanes * 0xFE)) != 0)
        return false;
    const uint64_t s = (group >> 8) & (lanes * 0xFF);
    constexpr uint64_t high = lanes * 0x8000;
    const uint64_t from9 = (s + lanes * (0x8000 - '\t')) & high;
    const uint64_t past13 = (s + lanes * (0x8000 - '\r' - 1)) & high;
    const uint64_t notBlank = ((s ^ (lanes * ' ')) + lanes * 0x7FFF) & high;
    return ((from9 & ~past13) | (~notBlank & high)) == high;
}

// The four values of a digit group as bits 0..3. The lowest bit of each digit
// goes to bit 48..51 of the product; no other partial product lands there, and
// none overlap, so nothing carries.
uint64_t GroupValues(uint64_t group) { return ((group & 0x0001000100010001) * 0x0001000200040008) >> 48; }

// Four blocks, the first lowest in `word`: a word of the column.
bool DigitWordPortable(const char *p, uint64_t &word)
{
    bool blocks = true;
    uint64_t v = 0;
    for (int g = 0; g < 4 * WordBlocks; ++g) {
        const uint64_t group = LittleEndianWord(p + 8 * g);
        blocks &= IsDigitGroup(group);
        v |= GroupValues(group) << (4 * g);
    }
    if (blocks)
        word = v;
    return blocks;
}

#if defined(__SSE2__)

// Zero in each byte that is what a digit block holds at its place: '0' or '1'
// at the even places, white space at the odd ones.
__m128i Misfits(__m128i x)
{
    // Less the lowest byte that its place allows, '0' or '\t', wrapping below
    // it, an allowed byte is at most 1 at the even places and at most 4 at the
    // odd ones. The blank, the one white-space byte past that, is let through
    // on its own.
    const __m128i lowest = _mm_set1_epi16(static_cast<short>('\t' << 8 | '0'));
    const __m128i range = _mm_set1_epi16(static_cast<short>(('\r' - '\t') << 8 | ('1' - '0')));
    const __m128i past = _mm_subs_epu8(_mm_sub_epi8(x, lowest), range);
    // At the even places this compares with '0', which is allowed anyway.
    const __m128i blank = _mm_cmpeq_epi8(x, _mm_set1_epi16(static_cast<short>(' ' << 8 | '0')));
    return _mm_andnot_si128(blank, past);
}

bool AllZero(__m128i x) { return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) == 0xFFFF; }

// The sixteen values of a digit block from its two halves. In a block only a
// digit can be '1', so each 16-bit lane of the comparison is 0x00FF or 0,
// which pack to the bytes 0xFF and 0.
uint64_t BlockValues(__m128i low, __m128i high)
{
    const __m128i one = _mm_set1_epi8('1');
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_packus_epi16(_mm_cmpeq_epi8(low, one), _mm_cmpeq_epi8(high, one))));
}

bool DigitWordSse2(const char *p, uint64_t &word)
{
    // The values are taken before it is known that these are blocks, so that
    // no vector has to be kept until then.
    __m128i misfits = _mm_setzero_si128();
    uint64_t v = 0;
    for (int b = 0; b < WordBlocks; ++b) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + DigitBlockBytes * b));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + DigitBlockBytes * b + 16));
        misfits = _mm_or_si128(misfits, _mm_or_si128(Misfits(low), Misfits(high)));
        v |= BlockValues(low, high) << (DigitBlockValues * b);
    }
    if (!AllZero(misfits))
        return false;
    word = v;
    return true;
}

#endif

#if defined(KIV_DIGIT_BLOCK_AVX2)

#define KIV_AVX2 __attribute__((target("avx2"), always_inline)) inline

// As Misfits above, on a whole block.
KIV_AVX2 __m256i Misfits256(__m256i x)
{
    const __m256i lowest = _mm256_set1_epi16(static_cast<short>('\t' << 8 | '0'));
    const __m256i range = _mm256_set1_epi16(static_cast<short>(('\r' - '\t') << 8 | ('1' - '0')));
    const __m256i past = _mm256_subs_epu8(_mm256_sub_epi8(x, lowest), range);
    const __m256i blank = _mm256_cmpeq_epi8(x, _mm256_set1_epi16(static_cast<short>(' ' << 8 | '0')));
    return _mm256_andnot_si256(blank, past);
}

// The values of two digit blocks, the first lowest. Packing works within each
// half of the vectors; the 64-bit lanes are put back in order afterwards.
KIV_AVX2 uint64_t TwoBlockValues(__m256i first, __m256i second)
{
    const __m256i one = _mm256_set1_epi8('1');
    const __m256i packed = _mm256_packus_epi16(_mm256_cmpeq_epi8(first, one), _mm256_cmpeq_epi8(second, one));
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_permute4x64_epi64(packed, 0xD8)));
}

KIV_AVX2 __m256i Load256(const char *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }

KIV_AVX2 bool Avx2Block(const char *p, uint64_t &values)
{
    const __m256i x = Load256(p);
    const __m256i misfits = Misfits256(x);
    if (!_mm256_testz_si256(misfits, misfits))
        return false;
    const __m256i ones = _mm256_cmpeq_epi8(x, _mm256_set1_epi8('1'));
    values = static_cast<uint32_t>(
        _mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packus_epi16(ones, _mm256_setzero_si256()), 0xD8)));
    return true;
}

#undef KIV_AVX2

#endif

} // namespace

bool DigitBlockPortable(const char *p, uint64_t &values)
{
    uint64_t v = 0;
    for (int g = 0; g < 4; ++g) {
        const uint64_t group = LittleEndianWord(p + 8 * g);
        if (!IsDigitGroup(group))
            return false;
        v |= GroupValues(group) << (4 * g);
    }
    values = v;
    return true;
}

int64_t DigitBlockRunPortable(const char *p, int64_t blocks, uint64_t *words)
{
    int64_t w = 0;
    for (uint64_t word = 0; (w + 1) * WordBlocks <= blocks && DigitWordPortable(p + w * WordBytes, word); ++w)
        words[w] |= word;
    return RunToWordEnd(p, w * WordBlocks, blocks, words, DigitBlockPortable);
}

#if defined(__SSE2__)

bool DigitBlockSse2(const char *p, uint64_t &values)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
    if (!AllZero(_mm_or_si128(Misfits(low), Misfits(high))))
        return false;
    values = BlockValues(low, high);
    return true;
}

int64_t DigitBlockRunSse2(const char *p, int64_t blocks, uint64_t *words)
{
    int64_t w = 0;
    for (uint64_t word = 0; (w + 1) * WordBlocks <= blocks && DigitWordSse2(p + w * WordBytes, word); ++w)
        words[w] |= word;
    return RunToWordEnd(p, w * WordBlocks, blocks, words, DigitBlockSse2);
}

#endif

#if defined(KIV_DIGIT_BLOCK_AVX2)

bool HaveAvx2()
{
    static const bool have = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return have;
}

__attribute__((target("avx2"))) bool DigitBlockAvx2(const char *p, uint64_t &values) { return Avx2Block(p, values); }

__attribute__((target("avx2"))) int64_t DigitBlockRunAvx2(const char *p, int64_t blocks, uint64_t *words)
{
    // The word loop of the other run kernels, written out: a function for
    // AVX2 is not inlined into one compiled without it, as a template shared
    // with them would be.
    int64_t w = 0;
    for (; (w + 1) * WordBlocks <= blocks; ++w) {
        const char *q = p + w * WordBytes;
        const __m256i x0 = Load256(q);
        const __m256i x1 = Load256(q + DigitBlockBytes);
        const __m256i x2 = Load256(q + 2 * DigitBlockBytes);
        const __m256i x3 = Load256(q + 3 * DigitBlockBytes);
        const __m256i misfits = _mm256_or_si256(_mm256_or_si256(Misfits256(x0), Misfits256(x1)),
                                                _mm256_or_si256(Misfits256(x2), Misfits256(x3)));
        if (!_mm256_testz_si256(misfits, misfits))
            break;
        words[w] |= TwoBlockValues(x0, x1) | TwoBlockValues(x2, x3) << 32;
    }
    return RunToWordEnd(p, w * WordBlocks, blocks, words, DigitBlockAvx2);
}

#endif

int64_t DigitBlockRun(const char *p, int64_t blocks, uint64_t *words)
{
#if defined(KIV_DIGIT_BLOCK_AVX2)
    if (HaveAvx2())
        return DigitBlockRunAvx2(p, blocks, words);
#endif
#if defined(__SSE2__)
    return DigitBlockRunSse2(p, blocks, words);
#else
    return DigitBlockRunPortable(p, blocks, words);
#endif
}
