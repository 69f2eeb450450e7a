#pragma once

#include <cstdint>

// A digit block: 32 bytes "d s d s ... d s", each d '0' or '1' and each s a
// white-space byte (blank, \t, \n, \v, \f, \r). For each of its sixteen values
// `>> int` would read the one digit and stop at the byte after it, so a block
// can be decoded at once without changing what the loader reads.
inline constexpr int64_t DigitBlockBytes = 32;
inline constexpr int64_t DigitBlockValues = 16;

// The kernels: each tells whether the DigitBlockBytes bytes at p are a digit
// block and, when they are, sets `values` to its sixteen values as bits 0..15,
// the first value lowest. `values` is left alone when they are not. p needs no
// alignment, and no byte past the block is read. The kernels differ in speed
// only.

// On 64-bit words, for any target.
bool DigitBlockPortable(const char *p, uint64_t &values);

#if defined(__SSE2__)
// On 16-byte SSE2 vectors.
bool DigitBlockSse2(const char *p, uint64_t &values);
#endif

// The kernel the loader uses: the fastest one the target has.
inline bool DigitBlock(const char *p, uint64_t &values)
{
#if defined(__SSE2__)
    return DigitBlockSse2(p, values);
#else
    return DigitBlockPortable(p, values);
#endif
}
