#pragma once

#include <cstdint>

// A digit block: 32 bytes "d s d s ... d s", each d '0' or '1' and each s a
// white-space byte (blank, \t, \n, \v, \f, \r). For each of its sixteen values
// `>> int` would read the one digit and stop at the byte after it, so a block
// can be decoded at once without changing what the loader reads.
inline constexpr int64_t DigitBlockBytes = 32;
inline constexpr int64_t DigitBlockValues = 16;

// The block kernels: each tells whether the DigitBlockBytes bytes at p are a
// digit block and, when they are, sets `values` to its sixteen values as bits
// 0..15, the first value lowest. `values` is left alone when they are not. p
// needs no alignment, and no byte past the block is read. The kernels differ
// in speed only.

// On 64-bit words, for any target.
bool DigitBlockPortable(const char *p, uint64_t &values);

#if defined(__SSE2__)
// On 16-byte SSE2 vectors.
bool DigitBlockSse2(const char *p, uint64_t &values);
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KIV_DIGIT_BLOCK_AVX2 1
// Whether the processor running the program has AVX2, which the kernels named
// Avx2 need; any other processor faults on them.
bool HaveAvx2();
// On 32-byte AVX2 vectors, a block a vector.
bool DigitBlockAvx2(const char *p, uint64_t &values);
#endif

// The run kernels: each decodes the digit blocks that follow one another from
// p, at most `blocks` of them, up to the first DigitBlockBytes bytes that are
// no block, and returns how many it decoded. The values of block b are OR-ed
// into bits 16 * (b % 4) to 16 * (b % 4) + 15 of words[b / 4]; nothing else of
// `words` changes. No byte past the `blocks` blocks is read. They check and
// decode four blocks, a whole word, at a time, and go block by block only
// through the last blocks and a word that holds bytes that are no block. They
// differ in speed only.
int64_t DigitBlockRunPortable(const char *p, int64_t blocks, uint64_t *words);
#if defined(__SSE2__)
int64_t DigitBlockRunSse2(const char *p, int64_t blocks, uint64_t *words);
#endif
#if defined(KIV_DIGIT_BLOCK_AVX2)
int64_t DigitBlockRunAvx2(const char *p, int64_t blocks, uint64_t *words);
#endif

// The fastest run kernel that the target and the processor have. The loader
// decodes many blocks in one call: a call to a kernel for each block cost it
// about 5 % of its speed.
int64_t DigitBlockRun(const char *p, int64_t blocks, uint64_t *words);
