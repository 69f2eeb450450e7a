#include "reference/ReferenceLoader.h"

#include <fstream>
#include <vector>

LoadResultT ReferenceLoadTable(std::istream &in, TruthTableT &table)
{
    auto fail = [&table](std::string reason) {
        table.Clear();
        return LoadResultT{true, std::move(reason), {}};
    };

    int n = 0;
    if (!(in >> n))
        return fail("no variable count");
    if (n < 1 || n > TruthTableT::MaxVarCount)
        return fail("variable count " + std::to_string(n) + " out of range 1..30");
    const int64_t rows = int64_t{1} << n;

    // The word is compared byte for byte, NUL bytes included, and a word of
    // more than six characters is no keyword.
    std::string keyword;
    if (!(in >> keyword) || keyword.size() > 6)
        return fail("no keyword All, Ones or Zeroes");
    if (keyword != "All" && keyword != "Ones" && keyword != "Zeroes")
        return fail("unknown keyword \"" + keyword + "\"");

    // The function column as the grid holds it: -1 for an empty cell.
    std::vector<signed char> cells(static_cast<size_t>(rows), -1);
    if (keyword == "All") {
        for (int64_t k = 0; k < rows; ++k) {
            int v = 0;
            if (!(in >> v))
                return fail("missing or unreadable value for row " + std::to_string(k));
            if (v != 0 && v != 1)
                return fail("value " + std::to_string(v) + " for row " + std::to_string(k) + " is not 0 or 1");
            cells[k] = static_cast<signed char>(v);
        }
    } else {
        const signed char listed = keyword == "Ones" ? 1 : 0;
        while (!in.eof()) {
            int v = 0;
            if (!(in >> v))
                break;
            if (v < 0 || v >= rows)
                return fail("row number " + std::to_string(v) + " out of range 0.." + std::to_string(rows - 1));
            cells[v] = listed;
        }
        for (signed char &c : cells)
            if (c == -1)
                c = static_cast<signed char>(1 - listed);
    }
    table.Reset(n);
    for (int64_t k = 0; k < rows; ++k)
        table.SetValue(k, cells[k] == 1);
    return {};
}

LoadResultT ReferenceLoadTable(const std::string &path, TruthTableT &table)
{
    std::ifstream in(path);
    return ReferenceLoadTable(in, table);
}
