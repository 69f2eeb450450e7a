#include "DigitBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

#if defined(__SSE2__)

// Of 16 bytes: bit i of the result is set where byte i is what a digit block
// has there; bit i of `lowBits` is the lowest bit of byte i.
unsigned DigitBlockHalf(const char *p, unsigned &lowBits)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i digit = _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(static_cast<char>(0xFE))), _mm_set1_epi8('0'));
    const __m128i fromTab = _mm_sub_epi8(x, _mm_set1_epi8('\t'));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, _mm_set1_epi8('\r' - '\t')), fromTab);
    const __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(x, _mm_set1_epi8(' ')));
    lowBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi64(x, 7)));
    return (static_cast<unsigned>(_mm_movemask_epi8(digit)) & 0x5555) |
           (static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xAAAA);
}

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

#if defined(__SSE2__)

bool DigitBlockSse2(const char *p, uint64_t &values)
{
    unsigned low0 = 0;
    unsigned low1 = 0;
    if ((DigitBlockHalf(p, low0) & DigitBlockHalf(p + 16, low1)) != 0xFFFF)
        return false;
    // The digits' bits stand at the even places; close the gaps.
    uint64_t v = (low0 | uint64_t{low1} << 16) & 0x55555555;
    v = (v | v >> 1) & 0x33333333;
    v = (v | v >> 2) & 0x0F0F0F0F;
    v = (v | v >> 4) & 0x00FF00FF;
    v = (v | v >> 8) & 0x0000FFFF;
    values = v;
    return true;
}

#endif

int64_t DigitBlockRun(const char *p, int64_t blocks, uint64_t *words)
{
#if defined(__SSE2__)
    constexpr auto kernel = DigitBlockSse2;
#else
    constexpr auto kernel = DigitBlockPortable;
#endif
    constexpr int64_t wordBlocks = 64 / DigitBlockValues;
    int64_t taken = 0;
    for (int64_t w = 0; w * wordBlocks < blocks && taken == w * wordBlocks; ++w) {
        uint64_t word = 0;
        const int64_t end = std::min(blocks, (w + 1) * wordBlocks);
        for (uint64_t values = 0; taken < end && kernel(p, values); ++taken, p += DigitBlockBytes)
            word |= values << (DigitBlockValues * (taken % wordBlocks));
        words[w] |= word;
    }
    return taken;
}
