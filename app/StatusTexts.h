#pragma once

#include <QString>

#include <cstdint>

class DerivedResultsT;
class TTableDocument;
class TruthTableT;

// The status bar's texts of the table, apart from the window that shows them.

// The number with its digits in groups of three, spaces between them, from
// five digits on: "4096", "65 536", "536 870 913".
QString GroupedNumber(int64_t number);
// "3 variables, 4 rows with F = 1", and ", 2 don't-cares" when there are any.
QString TableCounts(const TruthTableT &table);
// What the last load read ("parity.tab: 3 variables, 4 rows with F = 1", and
// where a list stopped), or why it failed ("Cannot load parity.tab: ...").
QString LoadReport(const TTableDocument &document);
// "row R: X1 .. = .., F = V" for the grid's row R + 1 (1 .. 2^N), which is
// the file's row R, counted from 0 as everywhere else; empty for another.
QString RowStatus(const TruthTableT &table, int64_t gridRow);
// The window's title: the table's name, "*" while it has changes, and the
// program's name after it ("parity.tab* - Kiv Zerarodar"); a long name is
// cut with "..." so that the title has at most MaxTitleLength characters.
constexpr int MaxTitleLength = 60;
QString WindowTitle(const QString &tableName, bool modified, const QString &programName);
// After the MDNF report's check: how its form compares with a minimal DNF,
// "This form has 12 literals; a minimal DNF has 7 (Tools > Minimal DNF).",
// when the minimal DNF is known, or quick to find (up to
// QuickMinimumVarCount variables); empty otherwise.
constexpr int32_t QuickMinimumVarCount = 6;
QString MdnfBesideMinimum(const TruthTableT &table, DerivedResultsT &derived);
