#pragma once

#include <string>
#include <string_view>

#include "TruthTable.h"

// Outcome of reading a table file. The window shows no message for a failed
// load; the reason is for the command-line renderer and the tests.
struct LoadResultT {
    bool loadFailed = false;
    std::string reason; // empty on success, e.g. "row number 9 out of range 0..7"
};

// Reads a table file: N, then "All" with 2^N values 0/1, or "Ones"/"Zeroes"
// with a list of row numbers. Tokens are read with the semantics of formatted
// stream extraction (`>> int`, `>> word`), so every file reads as it would
// through std::ifstream. On failure `table` is left empty; on success it holds
// the new table and nothing of the one before.
LoadResultT LoadTable(const std::string &path, TruthTableT &table);

// The same reader over text already in memory.
LoadResultT LoadTableFromText(std::string_view text, TruthTableT &table);
