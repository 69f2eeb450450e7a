/*
 * Reads a truth table from a stream in one forward pass: the variable count, a keyword, then
 * either one value for each row or lists of row numbers. Values are gathered in a separate column
 * of cells, and the table is filled only once the whole input has been accepted. A rejected input
 * leaves the table cleared and returns a reason. The path overload opens the file and hands its
 * stream to the first.
 */
#include "reference/ReferenceLoader.h"

#include "table/QuotedToken.h"

#include <cctype>
#include <fstream>
#include <string>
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
    // Checked before the shift and the allocation below, which both depend on n.
    if (n < 1 || n > TruthTableT::MaxVarCount)
        return fail("variable count " + std::to_string(n) + " out of range 1..30");
    const int64_t rows = int64_t{1} << n;

    // The word is compared byte for byte, NUL bytes included, and a word of
    // more than six characters is no keyword.
    std::string keyword;
    if (!(in >> keyword) || keyword.size() > 6)
        return fail("no keyword All, Ones or Zeroes");
    if (keyword != "All" && keyword != "Ones" && keyword != "Zeroes")
        return fail("unknown keyword " + QuotedToken(keyword));

    // The function column as the grid holds it: -1 for an empty cell, 2 for
    // a don't-care.
    constexpr signed char DontCare = 2;
    std::vector<signed char> cells(static_cast<size_t>(rows), -1);
    if (keyword == "All") {
        for (int64_t k = 0; k < rows; ++k) {
            // A lone "-" is a don't-care; "-1" is a number.
            in >> std::ws;
            if (in.peek() == '-') {
                in.get();
                const int next = in.peek();
                if (next == std::char_traits<char>::eof() || std::isspace(next)) {
                    cells[static_cast<size_t>(k)] = DontCare;
                    continue;
                }
                // The minus goes back so that the number is extracted whole: "-1" is then refused
                // as a value other than 0 or 1, not read as a don't-care followed by 1.
                in.unget();
            }
            int v = 0;
            if (!(in >> v))
                return fail("missing or unreadable value for row " + std::to_string(k));
            if (v != 0 && v != 1)
                return fail("value " + std::to_string(v) + " for row " + std::to_string(k) + " is not 0 or 1");
            cells[static_cast<size_t>(k)] = static_cast<signed char>(v);
        }
    } else {
        const signed char listed = keyword == "Ones" ? 1 : 0;
        bool dontCares = false;
        // The first word that is neither a number nor DontCares ends the list without an error,
        // and the rows read so far stand. Trailing white space ends it the same way.
        while (!in.eof()) {
            in >> std::ws;
            if (!dontCares && in.peek() == 'D') {
                std::string word;
                in >> word;
                if (word != "DontCares")
                    break;
                dontCares = true;
                continue;
            }
            int v = 0;
            if (!(in >> v))
                break;
            if (v < 0 || v >= rows)
                return fail("row number " + std::to_string(v) + " out of range 0.." + std::to_string(rows - 1));
            // Repeating a row within one list is harmless; only a row in both lists is refused.
            if (!dontCares)
                cells[static_cast<size_t>(v)] = listed;
            else if (cells[static_cast<size_t>(v)] == listed)
                return fail("row " + std::to_string(v) + " is both in the " + keyword + " list and a don't-care");
            else
                cells[static_cast<size_t>(v)] = DontCare;
        }
        // Rows in neither list take the opposite value. With 2 variables, "Ones 1 3 DontCares 0"
        // gives row 0 a don't-care, rows 1 and 3 a one, and row 2 a zero.
        for (signed char &c : cells)
            if (c == -1)
                c = static_cast<signed char>(1 - listed);
    }
    table.Reset(n);
    for (int64_t k = 0; k < rows; ++k)
        table.SetRowValue(k, cells[static_cast<size_t>(k)] == DontCare ? RowValueT::DontCare
                             : cells[static_cast<size_t>(k)] == 1      ? RowValueT::One
                                                                       : RowValueT::Zero);
    return {};
}

LoadResultT ReferenceLoadTable(const std::string &path, TruthTableT &table)
{
    // A file that does not open fails at the first extraction, as "no variable count".
    std::ifstream in(path);
    return ReferenceLoadTable(in, table);
}
