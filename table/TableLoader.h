#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "table/TruthTable.h"

// Outcome of reading a table file. The window shows no message for a failed
// load; the reason is for the command-line renderer and the tests.
struct LoadResultT {
    bool loadFailed = false;
    std::string reason; // empty on success, e.g. "row number 9 out of range 0..7"
    // After a good load that stopped before the end of the input (a list ends
    // at its first token that is no integer; "All" at its 2^N-th value): where
    // and at what, `line 1, column 9: ",2,4,7"`. Empty when it read to the end.
    std::string stoppedAt;
};

// Reads a table file: N, then "All" with 2^N values 0/1 or - (a don't-care),
// or "Ones"/"Zeroes" with a list of row numbers, which the keyword
// "DontCares" and a list of the rows not given may follow. A row both listed
// and a don't-care fails the load. Tokens are read with the semantics of formatted
// stream extraction (`>> int`, `>> word`), so every file reads as it would
// through std::ifstream. On failure `table` is left empty; on success it holds
// the new table and nothing of the one before. Only a regular file is read
// ("not a regular file"): a FIFO or a device could block for good. A table too
// large for the memory is a failed load ("not enough memory for the table").
LoadResultT LoadTable(const std::string &path, TruthTableT &table);

// Opens a file of ours for reading as LoadTable does: without waiting, so
// that a FIFO without a writer cannot block, and only a regular one, its type
// read from the open file so that it cannot change before the read. The
// descriptor, or -1 with the reason ("cannot open the file", "not a regular
// file").
int OpenRegularFile(const std::string &path, std::string &reason);

// The same reader over a stream of any kind, such as standard input; the
// stream stays open.
LoadResultT LoadTableFromStream(std::FILE *stream, TruthTableT &table);

// The same reader over text already in memory.
LoadResultT LoadTableFromText(std::string_view text, TruthTableT &table);
