#pragma once

#include <QString>

#include <cstdint>

class TTableDocument;
class TruthTableT;

// The status bar's texts of the table, apart from the window that shows them.

// "3 variables, 4 rows with F = 1", and ", 2 don't-cares" when there are any.
QString TableCounts(const TruthTableT &table);
// What the last load read ("parity.tab: 3 variables, 4 rows with F = 1", and
// where a list stopped), or why it failed ("Cannot load parity.tab: ...").
QString LoadReport(const TTableDocument &document);
// "row R of ROWS: X1 .. = .., F = V" for the grid's row R (1 .. 2^N); empty
// for another.
QString RowStatus(const TruthTableT &table, int64_t gridRow);
