#include "minimise/PrimeCubes.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// The primes in the order of their ternary index.
std::vector<CubeT> PrimesByIndex(const TruthTableT &table, bool value)
{
    const int32_t n = table.VarCount();
    assert(n >= 1 && n <= MaxPrimeCubeVarCount);
    std::array<uint32_t, MaxPrimeCubeVarCount + 1> power{};
    power[0] = 1;
    for (int32_t i = 1; i <= n; ++i)
        power[i] = power[i - 1] * 3;
    const uint32_t cubes = power[n];

    // A cube by its ternary index: digit i (weight 3^i) is the row's bit i, 0
    // or 1, or 2 where the cube leaves bit i free. Every cube that a cube
    // splits into has a smaller index, so one pass in index order decides all.
    std::vector<uint8_t> implicant(cubes);
    std::array<uint8_t, MaxPrimeCubeVarCount> digit{};
    uint32_t row = 0;
    uint32_t freeBits = 0;
    for (uint32_t t = 0; t < cubes; ++t) {
        if (freeBits == 0) {
            implicant[t] = table.Value(row) == value;
        } else {
            const int32_t low = std::countr_zero(freeBits);
            implicant[t] = implicant[t - 2 * power[low]] & implicant[t - power[low]];
        }
        // The next index: 0 -> 1 -> 2 -> 0 with a carry, digit by digit.
        for (int32_t i = 0; i < n; ++i) {
            const uint32_t bit = uint32_t{1} << i;
            if (digit[i] == 0) {
                digit[i] = 1;
                row |= bit;
                break;
            }
            if (digit[i] == 1) {
                digit[i] = 2;
                row &= ~bit;
                freeBits |= bit;
                break;
            }
            digit[i] = 0;
            freeBits &= ~bit;
        }
    }

    // A cube is prime when, at each bound digit, the cube across it is no
    // implicant: together they would be one with that digit free.
    std::vector<CubeT> primes;
    digit.fill(0);
    const uint16_t all = static_cast<uint16_t>((1u << n) - 1);
    CubeT cube{all, 0};
    for (uint32_t t = 0; t < cubes; ++t) {
        if (implicant[t]) {
            bool prime = true;
            for (int32_t i = 0; i < n && prime; ++i) {
                if (digit[i] == 0)
                    prime = !implicant[t + power[i]];
                else if (digit[i] == 1)
                    prime = !implicant[t - power[i]];
            }
            if (prime)
                primes.push_back(cube);
        }
        for (int32_t i = 0; i < n; ++i) {
            const auto bit = static_cast<uint16_t>(1u << i);
            if (digit[i] == 0) {
                digit[i] = 1;
                cube.value |= bit;
                break;
            }
            if (digit[i] == 1) {
                digit[i] = 2;
                cube.value &= static_cast<uint16_t>(~bit);
                cube.care &= static_cast<uint16_t>(~bit);
                break;
            }
            digit[i] = 0;
            cube.care |= bit;
        }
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
