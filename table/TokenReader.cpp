#include "table/TokenReader.h"

#include <algorithm>

#include "table/DigitBlock.h"

bool TokenReaderT::ReadInt(int32_t &out)
{
    if (failed || !SkipSpace())
        return Fail();
    const int c = source.Peek();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        source.Take();
    }
    return ReadMagnitude(negative, out);
}

bool TokenReaderT::ReadIntOrDash(int32_t &out, bool &dash)
{
    dash = false;
    if (failed || !SkipSpace())
        return Fail();
    if (source.Peek() != '-')
        return ReadInt(out);
    source.Take();
    const int c = Peek();
    if (c == -1 || IsSpace(c)) {
        dash = true;
        return true;
    }
    return ReadMagnitude(true, out);
}

bool TokenReaderT::ReadMagnitude(bool negative, int32_t &out)
{
    int c = Peek();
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

namespace {

// Sets `rows` rows from `first` on from the bits of `words`, row first + i at
// bit i % 64 of words[i / 64]. The rows from `first` on must still be 0; those
// before it keep their values. Past the last of the rows, words holds only 0.
void SetRows(TruthTableT &table, int64_t first, const uint64_t *words, int64_t rows)
{
    const int64_t w0 = first >> 6;
    const int shift = static_cast<int>(first & 63);
    const int64_t n = (rows + 63) / 64;
    if (n == 0)
        return;
    if (shift == 0) {
        for (int64_t i = 0; i < n; ++i)
            table.SetWord(w0 + i, words[i]);
        return;
    }
    // Each word of the table takes the high bits of one word and the low bits
    // of the next; written without a carry from one step to the next, the
    // loop is vectorised.
    table.SetWord(w0, table.Word(w0) | words[0] << shift);
    for (int64_t i = 1; i < n; ++i)
        table.SetWord(w0 + i, words[i] << shift | words[i - 1] >> (64 - shift));
    // Not 0 only when some of the rows fall in the next word, which then
    // exists; otherwise it may be past the end of the column.
    const uint64_t carry = words[n - 1] >> (64 - shift);
    if (carry != 0)
        table.SetWord(w0 + n, carry);
}

} // namespace

int64_t TokenReaderT::ReadDigitBlocks(TruthTableT &table, int64_t row, int64_t count)
{
    constexpr int64_t WordBlocks = 64 / DigitBlockValues;
    constexpr int64_t BatchBlocks = BatchWords * WordBlocks;
    int64_t done = 0;
    while (count - done >= DigitBlockValues && !failed && SkipSpace()) {
        const int64_t blocks = std::min<int64_t>({BatchBlocks, (count - done) / DigitBlockValues,
                                                  static_cast<int64_t>(source.Buffered() / DigitBlockBytes)});
        std::fill_n(batch, (blocks + WordBlocks - 1) / WordBlocks, uint64_t{0});
        const int64_t taken = DigitBlockRun(source.Cursor(), blocks, batch);
        source.Skip(static_cast<size_t>(taken) * DigitBlockBytes);
        SetRows(table, row + done, batch, DigitBlockValues * taken);
        done += DigitBlockValues * taken;
        // The run may have stopped at more white space, as "\r\n" at the end
        // of a line, after which the blocks go on: the next turn skips it.
        if (taken == 0)
            break;
    }
    return done;
}

int64_t TokenReaderT::ReadShortValues(TruthTableT &table, int64_t row, int64_t count)
{
    if (failed)
        return 0;
    const char *p = source.Cursor();
    const int64_t most = std::min(count, static_cast<int64_t>(source.Buffered() / 2));
    // The values of one word of the table at a time, set with it whole.
    uint64_t ones = 0;
    uint64_t dashes = 0;
    const auto flush = [&](int64_t w) {
        if (dashes != 0)
            table.SetDontCareWord(w, table.DontCareWord(w) | dashes);
        if (ones != 0)
            table.SetWord(w, table.Word(w) | ones);
        ones = 0;
        dashes = 0;
    };
    int64_t done = 0;
    int64_t sinceDash = 0;
    for (; done < most && sinceDash < ShortRun; ++done, p += 2) {
        const char c = p[0];
        if (!IsSpace(static_cast<unsigned char>(p[1])) || (c != '0' && c != '1' && c != '-'))
            break;
        const int64_t at = row + done;
        if (done > 0 && (at & 63) == 0)
            flush((at >> 6) - 1);
        // Without branches: the values of a table are a coin's throws.
        const uint64_t dash = c == '-';
        dashes |= dash << (at & 63);
        ones |= uint64_t{c == '1'} << (at & 63);
        sinceDash = (sinceDash + 1) & -static_cast<int64_t>(dash ^ 1);
    }
    if (done > 0)
        flush((row + done - 1) >> 6);
    source.Skip(static_cast<size_t>(done) * 2);
    return done;
}
