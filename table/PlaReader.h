#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/TableLoader.h"
#include "table/TruthTable.h"

// The names a PLA gives its inputs (.ilb) and its output (.ob). The table
// itself calls its variables X1..XN; the names are kept only to be written
// back to a PLA.
struct PlaNamesT {
    std::vector<std::string> inputs; // empty, or one a variable
    std::string output;              // empty when not given
};

// Whether the file name ends in ".pla", in any case: such a file is read and
// written as a PLA rather than as a table file.
bool IsPlaPath(std::string_view path);

// Reads a PLA of one output, the two-level format of espresso: ".i N" (1..30),
// ".o 1", ".ilb", ".ob", ".p", ".type f|fd|fr|fdr" (fd when not given), then
// one cube a line, N inputs of 0, 1 or - and the output (1 or 4 the ON-set,
// 0 or 3 the OFF-set, - or 2 the DC-set, each where the type gives that set;
// ~ nothing), up to ".e" or the end. Blanks and | within a cube are ignored,
// and # starts a comment. The rows of no set given are OFF for f and fd, and
// don't-cares for fr and fdr. A row both ON and DC is a don't-care; one OFF
// and ON or DC fails the load. Errors name their line ("line 2: 3 outputs;
// ..."). A cube is set a word of 64 rows at a time. The outcome is as
// LoadTable's (no stop is ever reported); on failure `table` is left empty.
LoadResultT LoadPla(const std::string &path, TruthTableT &table, PlaNamesT *names = nullptr);
LoadResultT LoadPlaFromText(std::string_view text, TruthTableT &table, PlaNamesT *names = nullptr);
