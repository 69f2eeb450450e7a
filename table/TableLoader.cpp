#include "table/TableLoader.h"

#include "table/ByteSource.h"
#include "table/QuotedToken.h"
#include "table/TokenReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string_view>

namespace {

constexpr size_t KeywordLength = 6;
constexpr std::string_view DontCaresKeyword = "DontCares";

LoadResultT Failure(std::string reason) { return {true, std::move(reason), {}}; }

// The grammar of a table file over its tokens; each way of failing has its
// reason. `stop` becomes the offset of the first token not read, or stays -1.
LoadResultT ReadTable(TokenReaderT &in, TruthTableT &table, int64_t &stop)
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
        return Failure(haveKeyword ? "unknown keyword " + QuotedToken(keyword) : "no keyword All, Ones or Zeroes");

    // Rows not listed take the complement of the listed value.
    table.Reset(n, zeroes);
    const int64_t rows = table.TableRows();

    if (all) {
        for (int64_t k = 0; k < rows; ++k) {
            k += in.ReadDigitBlocks(table, k, rows - k);
            if (k == rows)
                break;
            k += in.ReadShortValues(table, k, rows - k);
            if (k == rows)
                break;
            int32_t v = 0;
            bool dash = false;
            if (!in.ReadIntOrDash(v, dash))
                return Failure("missing or unreadable value for row " + std::to_string(k));
            if (dash) {
                table.SetDontCare(k);
                continue;
            }
            if (v != 0 && v != 1)
                return Failure("value " + std::to_string(v) + " for row " + std::to_string(k) + " is not 0 or 1");
            table.SetValue(k, v == 1);
        }
        if (in.SkipToToken())
            stop = in.Offset();
        return {};
    }

    // The list may go on with the rows whose value is not given.
    bool dontCares = false;
    while (!in.AtEnd()) {
        if (!in.SkipToToken())
            break;
        const int64_t at = in.Offset();
        if (!dontCares && in.NextTokenStartsWith('D')) {
            std::string word;
            if (in.ReadWord(word, DontCaresKeyword.size()) && word == DontCaresKeyword) {
                dontCares = true;
                continue;
            }
            stop = at;
            break;
        }
        int32_t v = 0;
        if (!in.ReadInt(v)) {
            stop = at;
            break;
        }
        if (v < 0 || v >= rows)
            return Failure("row number " + std::to_string(v) + " out of range 0.." + std::to_string(rows - 1));
        if (!dontCares) {
            table.SetValue(v, ones);
        } else if (!table.IsDontCare(v) && table.Value(v) == ones) {
            return Failure("row " + std::to_string(v) + " is both in the " + keyword + " list and a don't-care");
        } else {
            table.SetDontCare(v);
        }
    }
    return {};
}

// Reads the input again from its start to say where `stop` is: its line and
// column (counted in characters of UTF-8) and the token there.
class StopFinderT {
public:
    explicit StopFinderT(int64_t stop) : stop(stop) {}

    // Takes the next bytes; false once the token at the stop has ended.
    bool Feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (offset < stop) {
                if (c == '\n') {
                    ++line;
                    column = 1;
                } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                    ++column;
                }
            } else if (c == ' ' || (c >= '\t' && c <= '\r') || token.size() == MaxToken) {
                return false;
            } else {
                token.push_back(c);
            }
            ++offset;
        }
        return true;
    }

    std::string Text() const
    {
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + QuotedToken(token);
    }

private:
    // Enough bytes for QuotedToken to see that a token is longer than it shows.
    static constexpr size_t MaxToken = 4 * (MaxQuotedChars + 1);
    int64_t stop;
    int64_t offset = 0;
    int64_t line = 1;
    int64_t column = 1;
    std::string token;
};

// `reread(finder)` feeds the input from its start to the finder, or returns
// false when the input cannot be read again (a pipe).
template <typename RereadF> LoadResultT Load(ByteSourceT &source, TruthTableT &table, RereadF &&reread)
{
    // Nothing of the table before survives a load, so it goes first: kept
    // until the new one is made, two tables of 30 variables need 256 MiB.
    table.Clear();
    TokenReaderT in(source);
    int64_t stop = -1;
    LoadResultT result;
    try {
        result = ReadTable(in, table, stop);
    } catch (const std::bad_alloc &) {
        result = Failure("not enough memory for the table");
    }
    if (result.loadFailed) {
        table.Clear();
    } else if (stop >= 0) {
        StopFinderT finder(stop);
        result.stoppedAt = reread(finder) ? finder.Text() : "byte " + std::to_string(stop + 1);
    }
    return result;
}

// Feeds the stream from its start, if it can seek.
bool Reread(std::FILE *stream, StopFinderT &finder)
{
    if (std::fseek(stream, 0, SEEK_SET) != 0)
        return false;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        if (!finder.Feed(std::string_view(chunk, got)))
            break;
    return true;
}

} // namespace

int OpenRegularFile(const std::string &path, std::string &reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot open the file";
        return -1;
    }
    struct stat status {};
    const bool opened = fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode);
    if (opened && S_ISREG(status.st_mode))
        return fd;
    reason = opened ? "not a regular file" : "cannot open the file";
    close(fd);
    return -1;
}

LoadResultT LoadTable(const std::string &path, TruthTableT &table)
{
    table.Clear();
    std::string reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return Failure(reason);
    struct Closer {
        void operator()(std::FILE *f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, Closer> file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
        return Failure("cannot open the file");
    }
    return LoadTableFromStream(file.get(), table);
}

LoadResultT LoadTableFromStream(std::FILE *stream, TruthTableT &table)
{
    ByteSourceT source(stream);
    return Load(source, table, [stream](StopFinderT &finder) { return Reread(stream, finder); });
}

LoadResultT LoadTableFromText(std::string_view text, TruthTableT &table)
{
    ByteSourceT source(text);
    return Load(source, table, [text](StopFinderT &finder) {
        finder.Feed(text);
        return true;
    });
}
