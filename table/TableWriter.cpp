/*
 * Writes a truth table as a table file, in the shortest of three forms unless the caller names
 * one. The size of each form is worked out from counts alone, the smallest is picked, and one
 * buffered writer then formats it for a string or for an open file. Size and writer must agree
 * byte for byte, so a change to the layout in one needs the same change in the other.
 */
#include "table/TableWriter.h"

#include "table/io/AtomicReplace.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

// The loader compares these words exactly, case included.
const char *KeywordText(TableKeywordT keyword)
{
    switch (keyword) {
    case TableKeywordT::All: return "All";
    case TableKeywordT::Ones: return "Ones";
    case TableKeywordT::Zeroes: return "Zeroes";
    }
    return "";
}

// Serves both the size and the text, so the two cannot differ in the first line.
std::string Header(const TruthTableT &table, TableKeywordT keyword)
{
    return std::to_string(table.VarCount()) + " " + KeywordText(keyword) + "\n";
}

constexpr int ValuesPerLine = 10;
constexpr std::string_view DontCaresLine = "DontCares\n";

// How many rows of [from, to) are don't-cares.
int64_t CountDontCares(const TruthTableT &table, int64_t from, int64_t to)
{
    to = std::min<int64_t>(to, table.TableRows());
    int64_t count = 0;
    for (int64_t w = from / 64; w * 64 < to; ++w) {
        uint64_t word = table.DontCareWord(w);
        // The ends of the range may fall inside a word: for [10, 100), word 0 keeps bits 10..63
        // and word 1 bits 0..35. The tests also keep both shifts below 64, as shifting a 64-bit
        // value by 64 is undefined.
        if (w * 64 < from)
            word &= ~uint64_t{0} << (from - w * 64);
        if (to - w * 64 < 64)
            word &= (uint64_t{1} << (to - w * 64)) - 1;
        count += std::popcount(word);
    }
    return count;
}

// Formats the table file into a buffer and hands it to `sink` a megabyte at a
// time, so that a table of 2^30 rows is never held as text whole. `sink`
// returns false when the bytes could not be taken; writing then stops.
template <typename SinkF> class TableTextWriterT {
public:
    explicit TableTextWriterT(SinkF &sink) : sink(sink) { buffer.resize(Capacity + Reserve); }

    bool Write(const TruthTableT &table, TableKeywordT keyword)
    {
        const std::string header = Header(table, keyword);
        Put(header.data(), header.size());
        if (keyword == TableKeywordT::All) {
            for (int64_t row = 0; row < table.TableRows() && ok; ++row) {
                Separate();
                // The don't-care is asked for first, so such a row is a dash whatever Value gives.
                buffer[used++] = table.IsDontCare(row) ? '-' : table.Value(row) ? '1' : '0';
                Flush(false);
            }
        } else {
            table.ForEachRowWithValue(keyword == TableKeywordT::Ones, [&](int64_t row) { return PutRow(row); });
            if (table.HasDontCares()) {
                // Ends the last line of the list and starts the count of values anew, so that the
                // keyword gets a line to itself.
                EndLine();
                Put(DontCaresLine.data(), DontCaresLine.size());
                table.ForEachDontCare([&](int64_t row) { return PutRow(row); });
            }
        }
        EndLine();
        Flush(true);
        return ok;
    }

private:
    static constexpr size_t Capacity = size_t{1} << 20;
    // Room past Capacity for one value and its separator.
    static constexpr size_t Reserve = 32;

    void Put(const char *bytes, size_t n)
    {
        for (size_t k = 0; k < n; ++k) {
            buffer[used++] = bytes[k];
            Flush(false);
        }
    }
    bool PutRow(int64_t row)
    {
        Separate();
        char *at = buffer.data() + used;
        // Separate leaves `used` at Capacity at most, so at + Reserve stays within the buffer. A
        // row number below 2^30 needs no more than 10 of those 32 bytes.
        used = static_cast<size_t>(std::to_chars(at, at + Reserve, row).ptr - buffer.data());
        Flush(false);
        return ok;
    }
    void EndLine()
    {
        // An empty list has no line to end: for a table of 3 variables with F = 0 in every row,
        // Ones gives the header "3 Ones" and nothing after it.
        if (inLine > 0)
            buffer[used++] = '\n';
        inLine = 0;
    }
    // Values on a line are parted by a blank; the eleventh starts a new line.
    void Separate()
    {
        if (inLine == ValuesPerLine) {
            buffer[used++] = '\n';
            inLine = 0;
        } else if (inLine > 0) {
            buffer[used++] = ' ';
        }
        ++inLine;
    }
    void Flush(bool always)
    {
        if ((always || used >= Capacity) && used > 0) {
            // Once the sink refuses, ok stays false and later bytes are dropped, but `used` still
            // goes back to 0 so that the buffer cannot overrun.
            ok = ok && sink(buffer.data(), used);
            used = 0;
        }
    }

    // Held by reference: the sink must outlive the writer, as it does in WriteTableText.
    SinkF &sink;
    std::vector<char> buffer;
    size_t used = 0;
    int inLine = 0;
    bool ok = true;
};

template <typename SinkF> bool WriteTableText(const TruthTableT &table, TableKeywordT keyword, SinkF &&sink)
{
    TableTextWriterT<SinkF> writer(sink);
    return writer.Write(table, keyword);
}

SaveResultT Failed(std::string reason) { return {true, std::move(reason)}; }

} // namespace

int64_t TableTextSize(const TruthTableT &table, TableKeywordT keyword)
{
    assert(!table.Empty());
    const auto header = static_cast<int64_t>(Header(table, keyword).size());
    if (keyword == TableKeywordT::All)
        return header + 2 * int64_t{table.TableRows()};
    // Every value takes its digits and one blank or line end.
    const bool v = keyword == TableKeywordT::Ones;
    const bool dontCares = table.HasDontCares();
    int64_t size = header + (dontCares ? static_cast<int64_t>(DontCaresLine.size()) : 0);
    int64_t low = 0;
    int64_t high = 10;
    // Each turn takes the row numbers of one length: 0..9, then 10..99, then 100..999 and so on.
    // With 4 variables and F = 1 in rows 3 and 12, Ones takes 7 bytes for the header, 2 for the 3
    // and 3 for the 12, so 12 in all.
    for (int digits = 1; low < table.TableRows(); ++digits, low = high, high *= 10) {
        size += table.CountValue(v, low, high) * (digits + 1);
        if (dontCares)
            size += CountDontCares(table, low, high) * (digits + 1);
    }
    return size;
}

TableKeywordT ChooseTableKeyword(const TruthTableT &table)
{
    TableKeywordT best = TableKeywordT::All;
    int64_t bestSize = TableTextSize(table, best);
    for (const TableKeywordT keyword : {TableKeywordT::Ones, TableKeywordT::Zeroes}) {
        const int64_t size = TableTextSize(table, keyword);
        // Strictly less, so that the earlier keyword wins a tie. With 3 variables and F = 1 in
        // rows 1, 2, 4 and 7, the sizes are 22 for All, 15 for Ones and 17 for Zeroes, so Ones is
        // taken.
        if (size < bestSize) {
            best = keyword;
            bestSize = size;
        }
    }
    return best;
}

std::string TableText(const TruthTableT &table, TableKeywordT keyword)
{
    assert(!table.Empty());
    std::string text;
    // The size is exact, so one allocation holds the whole text.
    text.reserve(static_cast<size_t>(TableTextSize(table, keyword)));
    WriteTableText(table, keyword, [&](const char *bytes, size_t n) {
        text.append(bytes, n);
        return true;
    });
    return text;
}

std::string TableText(const TruthTableT &table) { return TableText(table, ChooseTableKeyword(table)); }

SaveResultT SaveTable(const std::string &path, const TruthTableT &table)
{
    // Tested before ChooseTableKeyword, which must not be given an empty table.
    if (table.Empty())
        return Failed("no table to write");
    if (path.empty())
        return Failed("no file name");
    const TableKeywordT keyword = ChooseTableKeyword(table);
    // Only regular files: a table saved onto a device or a FIFO could not be
    // opened again from there.
    const ReplaceResultT replaced = AtomicReplace(
        path,
        [&](int fd, WrittenFileT) {
            return WriteTableText(table, keyword,
                                  [fd](const char *bytes, size_t n) { return WriteAllBytes(fd, bytes, n); });
        },
        NonRegularTargetT::Refuse);
    if (replaced.Failed())
        return Failed(replaced.reason);
    return {};
}
