#pragma once

// A formula set against a table's function: on how many rows, and on which,
// they differ; found 64 rows a word.

#include "table/Formula.h"
#include "table/FormulaProgram.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <vector>

// Only the rows whose value is given are compared: a don't-care row differs
// from no formula.
struct ComparisonT {
    // The rows compared: 2^N, N the table's variables, less the don't-cares.
    int64_t rows = 0;
    // The table has don't-cares, so `rows` are the specified ones.
    bool specifiedOnly = false;
    // Rows where the formula's value is not F's.
    int64_t differing = 0;
    // The first of those rows, ascending, at most as many as were asked for.
    std::vector<int64_t> listed;
};

// Compares `formula` with a table that is not empty, the formula taken over
// the table's N variables; needs formula.HighestVariable() <= N. Lists the
// first `maxListed` differing rows and counts them all.
ComparisonT CompareWithTable(const FormulaT &formula, const TruthTableT &table, size_t maxListed);

// Whether the formula differs from the table on a row, for a view that asks
// about the rows it shows: the formula is evaluated a block of words at a
// time, the last block kept, so neighbouring rows cost one evaluation. The
// table must outlive this and keep its function meanwhile; the same needs as
// CompareWithTable.
class RowDifferenceT {
public:
    RowDifferenceT(const FormulaT &formula, const TruthTableT &table);

    bool Differs(int64_t row) const;

private:
    const TruthTableT &table;
    FormulaProgramT program;
    mutable int64_t blockFirst = -1;
    mutable std::vector<uint64_t> block;
};
