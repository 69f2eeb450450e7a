#include "minimise/PrimeCubes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

namespace {

// The rows a prime may cover, word by word: those of the value and the
// don't-cares.
std::vector<uint64_t> AllowedRows(const TruthTableT &table, bool value)
{
    std::vector<uint64_t> allowed(static_cast<size_t>(table.WordCount()));
    for (int64_t w = 0; w < table.WordCount(); ++w)
        allowed[static_cast<size_t>(w)] = (value ? table.Word(w) : table.ZeroWord(w)) | table.DontCareWord(w);
    return allowed;
}

// The primes in the order of their ternary index.
std::vector<CubeT> PrimesByIndex(const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    assert(n >= 1 && n <= MaxPrimeCubeVarCount);
    const std::vector<uint64_t> allowed = AllowedRows(table, value);
    const auto in = [&](uint32_t row) -> uint8_t { return (allowed[row >> 6] >> (row & 63)) & 1; };
    std::array<uint32_t, MaxPrimeCubeVarCount + 1> power{};
    power[0] = 1;
    for (int32_t i = 1; i <= n; ++i)
        power[i] = power[i - 1] * 3;
    const uint32_t cubes = power[n];

    // A cube by its ternary index: digit i (weight 3^i) is the row's bit i, 0
    // or 1, or 2 where the cube leaves bit i free. Every cube that a cube
    // splits into has a smaller index, so one pass in index order decides all.
    // The pass takes the three cubes of digit 0 together, which share the
    // digits above it; when one of those is free, the lowest free variable of
    // the first two is the lowest one there.
    std::vector<uint8_t> implicant(cubes);
    // Digits 1 to N - 1 of the three cubes, and the row or the free bits they
    // make.
    std::array<uint8_t, MaxPrimeCubeVarCount> digit{};
    const auto nextUpper = [&](uint32_t &bits, uint32_t &freeBits) {
        for (int32_t i = 1; i < n; ++i) {
            const uint32_t bit = uint32_t{1} << i;
            if (digit[i] == 0) {
                digit[i] = 1;
                bits |= bit;
                return;
            }
            if (digit[i] == 1) {
                digit[i] = 2;
                bits &= ~bit;
                freeBits |= bit;
                return;
            }
            digit[i] = 0;
            freeBits &= ~bit;
        }
    };
    uint32_t row = 0;
    uint32_t freeBits = 0;
    for (uint32_t t = 0; t < cubes; t += 3) {
        if (freeBits == 0) {
            implicant[t] = in(row);
            implicant[t + 1] = in(row | 1);
        } else {
            const uint32_t p = power[std::countr_zero(freeBits)];
            implicant[t] = implicant[t - 2 * p] & implicant[t - p];
            implicant[t + 1] = implicant[t + 1 - 2 * p] & implicant[t + 1 - p];
        }
        implicant[t + 2] = implicant[t] & implicant[t + 1];
        nextUpper(row, freeBits);
    }

    // A cube is prime when, at each bound digit, the cube across it is no
    // implicant: together they would be one with that digit free.
    std::vector<CubeT> primes;
    digit.fill(0);
    const auto all = static_cast<uint32_t>((1u << n) - 1);
    uint32_t upperValue = 0;
    uint32_t upperFree = 0;
    for (uint32_t t = 0; t < cubes; t += 3) {
        if (implicant[t] | implicant[t + 1] | implicant[t + 2]) {
            // Across the digits above 0, the same for the three cubes.
            const auto primeAbove = [&](uint32_t at) {
                for (int32_t i = 1; i < n; ++i) {
                    if (digit[i] == 0 && implicant[at + power[i]])
                        return false;
                    if (digit[i] == 1 && implicant[at - power[i]])
                        return false;
                }
                return true;
            };
            const uint32_t care = all & ~upperFree;
            if (implicant[t] && !implicant[t + 1] && primeAbove(t))
                primes.push_back({static_cast<uint16_t>(care), static_cast<uint16_t>(upperValue)});
            if (implicant[t + 1] && !implicant[t] && primeAbove(t + 1))
                primes.push_back({static_cast<uint16_t>(care), static_cast<uint16_t>(upperValue | 1)});
            if (implicant[t + 2] && primeAbove(t + 2))
                primes.push_back({static_cast<uint16_t>(care & ~1u), static_cast<uint16_t>(upperValue)});
        }
        nextUpper(upperValue, upperFree);
    }
    return primes;
}

} // namespace

std::vector<CubeT> PrimeCubes(const TruthTableT &table, bool value)
{
    std::vector<CubeT> primes = PrimesByIndex(table, value);
    std::sort(primes.begin(), primes.end(), ListedBefore);
    return primes;
}

std::vector<CubeT> GluedPrimeCubes(const TruthTableT &table, bool value)
{
    std::vector<CubeT> primes = PrimesByIndex(table, value);
    std::sort(primes.begin(), primes.end(), GluedBefore);
    return primes;
}
