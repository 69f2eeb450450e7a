#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

class FormulaT;

// The value of one row: given as 0 or 1, or not given (a don't-care).
enum class RowValueT : uint8_t { Zero, One, DontCare };

// The one store of the truth table of a function of N variables (1..30).
// Row numbers k run from 0 to 2^N - 1; the arguments of row k are the bits of k,
// X1 being the most significant. Only the function column is stored (one bit a
// row, so N = 30 costs 128 MiB); argument and header texts are computed on demand.
//
// A row may be a don't-care. Those rows are a second column, allocated with the
// first don't-care, so a fully specified table costs nothing more. A don't-care
// row's value bit is always clear: Word() is the rows with F = 1, and every
// count and visit "of value v" counts only the rows whose value is given.
class TruthTableT {
public:
    static constexpr int32_t MaxVarCount = 30;

    int32_t VarCount() const { return varCount; }
    int32_t TableRows() const { return tableRows; }
    bool Empty() const { return varCount == 0; }

    // Lays out a table of n variables (1..MaxVarCount) with every function value
    // set to `fill`.
    void Reset(int32_t n, bool fill = false);
    // Back to no table at all, releasing the function column.
    void Clear();

    // The formula the table was made from, shared and never changed; null for
    // a table that has none (read from a file, or edited since it was made).
    // Whoever sets it vouches that the function column is its function on
    // every row given (a don't-care row may read either way): the table does
    // not watch its values, so an edit of them must drop it.
    // Reset and Clear drop it.
    const FormulaT *Formula() const { return formula.get(); }
    void SetFormula(std::shared_ptr<const FormulaT> made) { formula = std::move(made); }

    // False for a don't-care row.
    bool Value(int64_t row) const { return (bits[static_cast<uint64_t>(row) >> 6] >> (row & 63)) & 1u; }
    // Gives the row the value v; a don't-care row becomes a given one.
    void SetValue(int64_t row, bool v)
    {
        const uint64_t bit = uint64_t{1} << (row & 63);
        uint64_t &word = bits[static_cast<uint64_t>(row) >> 6];
        word = v ? (word | bit) : (word & ~bit);
        if (dontCareCount != 0)
            ClearDontCare(row);
    }
    bool IsDontCare(int64_t row) const
    {
        return dontCareCount != 0 && ((dontCares[static_cast<uint64_t>(row) >> 6] >> (row & 63)) & 1u);
    }
    // Makes the row a don't-care. The first one allocates the second column,
    // which may throw std::bad_alloc.
    void SetDontCare(int64_t row);
    RowValueT RowValue(int64_t row) const
    {
        return IsDontCare(row) ? RowValueT::DontCare : Value(row) ? RowValueT::One : RowValueT::Zero;
    }
    void SetRowValue(int64_t row, RowValueT v)
    {
        if (v == RowValueT::DontCare)
            SetDontCare(row);
        else
            SetValue(row, v == RowValueT::One);
    }
    bool HasDontCares() const { return dontCareCount != 0; }
    int64_t DontCareCount() const { return dontCareCount; }

    // The function column by words: word w holds rows 64w .. 64w + 63, row 64w
    // in bit 0. Setting a word stores only the bits of rows that exist, so a
    // table of fewer than 64 rows keeps its bits past the last row clear.
    // Word() is the rows with F = 1; SetWord leaves don't-care rows as they are.
    int64_t WordCount() const { return static_cast<int64_t>(wordCount); }
    uint64_t Word(int64_t w) const { return bits[static_cast<uint64_t>(w)]; }
    void SetWord(int64_t w, uint64_t word)
    {
        word &= RowsOfWord(w);
        if (dontCareCount != 0)
            word &= ~dontCares[static_cast<uint64_t>(w)];
        bits[static_cast<uint64_t>(w)] = word;
    }
    // The don't-care rows of word w, the given rows, and the rows with F = 0.
    uint64_t DontCareWord(int64_t w) const { return dontCareCount != 0 ? dontCares[static_cast<uint64_t>(w)] : 0; }
    uint64_t CareWord(int64_t w) const { return RowsOfWord(w) & ~DontCareWord(w); }
    uint64_t ZeroWord(int64_t w) const { return CareWord(w) & ~Word(w); }
    // Makes the rows of `word` that are set don't-cares and the others given
    // (keeping their values; a row that was a don't-care reads 0).
    void SetDontCareWord(int64_t w, uint64_t word);
    // Every row of word w that exists.
    uint64_t RowsOfWord(int64_t w) const
    {
        const int64_t past = tableRows - w * 64;
        return past >= 64 ? ~uint64_t{0} : (uint64_t{1} << past) - 1;
    }
    // The argument of variable X(column + 1) in the given row: bit N - 1 - column.
    bool Argument(int64_t row, int column) const { return (row >> (varCount - 1 - column)) & 1; }

    // Number of rows whose function value is given as v.
    int64_t CountValue(bool v) const;
    // Number of rows in [from, to) whose function value is given as v.
    int64_t CountValue(bool v, int64_t from, int64_t to) const;
    // The next row >= from whose value is given as v, or TableRows() when
    // there is none.
    int64_t NextRowWithValue(int64_t from, bool v) const;
    // Calls visit(row) for every row whose value is given as v, in row order,
    // for as long as visit returns true. A word of 64 rows at a time, so sparse
    // rows of a large table are found without looking at each row.
    template <typename VisitF> void ForEachRowWithValue(bool v, VisitF &&visit) const
    {
        for (size_t w = 0; w < wordCount; ++w) {
            const auto iw = static_cast<int64_t>(w);
            if (!VisitBits(iw, v ? bits[w] : ZeroWord(iw), visit))
                return;
        }
    }
    // The same for the don't-care rows.
    template <typename VisitF> void ForEachDontCare(VisitF &&visit) const
    {
        for (size_t w = 0; dontCareCount != 0 && w < wordCount; ++w)
            if (!VisitBits(static_cast<int64_t>(w), dontCares[w], visit))
                return;
    }

    // Grid texts: row 0 is the header ("X1".."XN", "F"), grid row r holds row
    // number r - 1; column N is the function ("-" for a don't-care).
    // Out-of-range cells read as "".
    std::string CellText(int column, int64_t gridRow) const;

private:
    template <typename VisitF> static bool VisitBits(int64_t w, uint64_t word, VisitF &visit)
    {
        for (; word != 0; word &= word - 1)
            if (!visit(w * 64 + std::countr_zero(word)))
                return false;
        return true;
    }
    void ClearDontCare(int64_t row);

    struct FreeT {
        void operator()(uint64_t *p) const { std::free(p); }
    };
    // From calloc: a large column of zeros is pages the system hands out only
    // when a bit is set, so a "Ones" table of 30 variables costs what its rows
    // touch, not 128 MiB.
    using ColumnT = std::unique_ptr<uint64_t[], FreeT>;

    int32_t varCount = 0;
    int32_t tableRows = 0;
    size_t wordCount = 0;
    ColumnT bits;
    // Null until the first don't-care; its count says whether any is left.
    ColumnT dontCares;
    int64_t dontCareCount = 0;
    std::shared_ptr<const FormulaT> formula;
};
