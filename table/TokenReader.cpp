#include "TokenReader.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "DigitBlock.h"

bool TokenReaderT::ReadInt(int32_t &out)
{
    if (failed || !SkipSpace())
        return Fail();
    int c = source.Peek();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        source.Take();
        c = Peek();
    }
    if (c < '0' || c > '9')
        return Fail();
    // Every digit is taken even past the range, as num_get does.
    int64_t magnitude = 0;
    bool overflow = false;
    while (c >= '0' && c <= '9') {
        if (!overflow) {
            magnitude = magnitude * 10 + (c - '0');
            overflow = magnitude > int64_t{INT32_MAX} + 1;
        }
        source.Take();
        c = Peek();
    }
    const int64_t v = negative ? -magnitude : magnitude;
    if (overflow || v > INT32_MAX || v < INT32_MIN)
        return Fail();
    out = static_cast<int32_t>(v);
    return true;
}

bool TokenReaderT::ReadWord(std::string &out, size_t maxLength)
{
    if (failed || !SkipSpace())
        return Fail();
    out.clear();
    int c = source.Peek();
    while (c != -1 && !IsSpace(c)) {
        if (out.size() == maxLength)
            return Fail();
        out.push_back(static_cast<char>(c));
        source.Take();
        c = Peek();
    }
    return true;
}

int64_t TokenReaderT::ReadDigitBlocks(TruthTableT &table, int64_t row, int64_t count)
{
    constexpr int BatchWords = 4;
    constexpr int64_t WordBlocks = 64 / DigitBlockValues;
    constexpr int64_t BatchBlocks = BatchWords * WordBlocks;
    int64_t done = 0;
    while (count - done >= DigitBlockValues && !failed && SkipSpace()) {
        const int64_t blocks = std::min<int64_t>({BatchBlocks, (count - done) / DigitBlockValues,
                                                  static_cast<int64_t>(source.Buffered() / DigitBlockBytes)});
        uint64_t decoded[BatchWords] = {};
        const int64_t taken = DigitBlockRun(source.Cursor(), blocks, decoded);
        // A copy whose address never left this function stays in registers
        // through the loop below; the words themselves would be kept in memory.
        uint64_t ones[BatchWords];
        std::copy(std::begin(decoded), std::end(decoded), ones);
        source.Skip(static_cast<size_t>(taken) * DigitBlockBytes);
        const int64_t first = row + done;
        for (bool more = true; more;) {
            more = false;
            for (int w = 0; w < BatchWords; ++w) {
                if (ones[w] != 0) {
                    table.SetValue(first + 64 * w + std::countr_zero(ones[w]), true);
                    ones[w] &= ones[w] - 1;
                    more |= ones[w] != 0;
                }
            }
        }
        done += DigitBlockValues * taken;
        if (taken < blocks || taken == 0)
            break;
    }
    return done;
}
