#include "TableLoader.h"

#include "DigitBlock.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// A forward-only byte source over a file (read in large chunks, so a huge file
// is never held whole and nothing after the last needed token is read) or over
// a block of memory.
class ByteSourceT {
public:
    explicit ByteSourceT(std::FILE *f) : file(f), buffer(ChunkSize) {}
    explicit ByteSourceT(std::string_view text) : cur(text.data()), end(text.data() + text.size()) {}

    // Next byte without taking it, or -1 at the end.
    int Peek()
    {
        if (cur == end && !Refill())
            return -1;
        return static_cast<unsigned char>(*cur);
    }
    void Take() { ++cur; }

    // The bytes in hand from the next one on, without reading more.
    const char *Cursor() const { return cur; }
    size_t Buffered() const { return static_cast<size_t>(end - cur); }
    void Skip(size_t n) { cur += n; }

private:
    static constexpr size_t ChunkSize = size_t{1} << 20;

    bool Refill()
    {
        if (!file)
            return false;
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        if (got == 0) {
            file = nullptr;
            return false;
        }
        cur = buffer.data();
        end = cur + got;
        return true;
    }

    std::FILE *file = nullptr;
    std::vector<char> buffer;
    const char *cur = nullptr;
    const char *end = nullptr;
};

// The subset of std::istream formatted extraction the table format needs, with
// the same results in the "C" locale: white space is skipped before each token,
// a failed extraction fails every later one, and end of input is remembered.
class TokenReaderT {
public:
    explicit TokenReaderT(ByteSourceT &s) : source(s) {}

    bool Failed() const { return failed; }
    bool AtEnd() const { return atEnd; }

    bool ReadInt(int32_t &out)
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

    // Reads a word of at most maxLength bytes; a longer word fails the read.
    bool ReadWord(std::string &out, size_t maxLength)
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

    // Reads up to `count` function values into table rows `row`, `row` + 1, ...
    // where they stand as a one-digit 0 or 1 followed by one white-space byte,
    // sixteen at a time (DigitBlockRun); that is the usual table. For these
    // ReadInt would read the same digit and stop at the same byte. Returns how
    // many were read; the caller reads the next one with ReadInt, whatever it
    // looks like.
    //
    // The rows must still be 0: only the ones are set. They are gathered as
    // bits, 256 rows at a time, and set from four words in turn: setting the
    // bits of one word one after the other waits on each write to it.
    int64_t ReadDigitBlocks(TruthTableT &table, int64_t row, int64_t count)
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

private:
    static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    int Peek()
    {
        const int c = source.Peek();
        if (c == -1)
            atEnd = true;
        return c;
    }

    // False when the input ends before a token.
    bool SkipSpace()
    {
        int c = Peek();
        while (c != -1 && IsSpace(c)) {
            source.Take();
            c = Peek();
        }
        return c != -1;
    }

    bool Fail()
    {
        failed = true;
        return false;
    }

    ByteSourceT &source;
    bool failed = false;
    bool atEnd = false;
};

constexpr size_t KeywordLength = 6;

LoadResultT Failure(std::string reason) { return {true, std::move(reason)}; }

LoadResultT ReadTable(TokenReaderT &in, TruthTableT &table)
{
    int32_t n = 0;
    if (!in.ReadInt(n))
        return Failure("no variable count");
    if (n < 1 || n > TruthTableT::MaxVarCount)
        return Failure("variable count " + std::to_string(n) + " out of range 1.." +
                       std::to_string(TruthTableT::MaxVarCount));

    std::string keyword;
    const bool haveKeyword = in.ReadWord(keyword, KeywordLength);
    const bool all = haveKeyword && keyword == "All";
    const bool ones = haveKeyword && keyword == "Ones";
    const bool zeroes = haveKeyword && keyword == "Zeroes";
    if (!all && !ones && !zeroes)
        return Failure(haveKeyword ? "unknown keyword \"" + keyword + "\"" : "no keyword All, Ones or Zeroes");

    // Rows not listed take the complement of the listed value.
    table.Reset(n, zeroes);
    const int64_t rows = table.TableRows();

    if (all) {
        for (int64_t k = 0; k < rows; ++k) {
            k += in.ReadDigitBlocks(table, k, rows - k);
            if (k == rows)
                break;
            int32_t v = 0;
            if (!in.ReadInt(v))
                return Failure("missing or unreadable value for row " + std::to_string(k));
            if (v != 0 && v != 1)
                return Failure("value " + std::to_string(v) + " for row " + std::to_string(k) + " is not 0 or 1");
            table.SetValue(k, v == 1);
        }
        return {};
    }

    while (!in.AtEnd()) {
        int32_t v = 0;
        if (!in.ReadInt(v))
            break;
        if (v < 0 || v >= rows)
            return Failure("row number " + std::to_string(v) + " out of range 0.." + std::to_string(rows - 1));
        table.SetValue(v, ones);
    }
    return {};
}

LoadResultT Load(ByteSourceT &source, TruthTableT &table)
{
    // Nothing of the table before survives a load, so it goes first: kept
    // until the new one is made, two tables of 30 variables need 256 MiB.
    table.Clear();
    TokenReaderT in(source);
    LoadResultT result = ReadTable(in, table);
    if (result.loadFailed)
        table.Clear();
    return result;
}

} // namespace

LoadResultT LoadTable(const std::string &path, TruthTableT &table)
{
    std::error_code ec;
    struct Closer {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file;
    if (!std::filesystem::is_directory(path, ec))
        file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) {
        table.Clear();
        return Failure("cannot open the file");
    }
    ByteSourceT source(file.get());
    return Load(source, table);
}

LoadResultT LoadTableFromText(std::string_view text, TruthTableT &table)
{
    ByteSourceT source(text);
    return Load(source, table);
}
