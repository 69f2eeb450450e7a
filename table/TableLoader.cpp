#include "TableLoader.h"

#include "ByteSource.h"
#include "TokenReader.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr size_t KeywordLength = 6;

LoadResultT Failure(std::string reason) { return {true, std::move(reason)}; }

// The grammar of a table file over its tokens; each way of failing has its reason.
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
