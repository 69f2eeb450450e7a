#pragma once

#include <cstdint>
#include <string>

#include "table/TruthTable.h"

// The keyword of a table file: which values it lists.
enum class TableKeywordT { All, Ones, Zeroes };

// Outcome of writing a table file, like LoadResultT.
struct SaveResultT {
    bool saveFailed = false;
    std::string reason; // empty on success, e.g. "cannot create a file in the folder"
};

// The length in bytes of the table file TableText(table, keyword) writes.
// Computed from counts, without writing anything.
int64_t TableTextSize(const TruthTableT &table, TableKeywordT keyword);

// The keyword whose file lists the fewest characters of values: the shortest
// file. Without don't-cares, by their number alone the values of All are
// never the fewest, as Ones or Zeroes list at most half the rows; but a row
// number takes up to ten digits where an All value takes one, so All wins for
// balanced tables of about ten variables and more. The don't-cares count in
// both lists, so All wins where they are many. On equal lengths the earlier
// of All, Ones, Zeroes. The table must not be empty.
TableKeywordT ChooseTableKeyword(const TruthTableT &table);

// The table file as LoadTable reads it: "N Keyword" on the first line, then
// the values (0/1/- for All, the row numbers in increasing order for Ones and
// Zeroes), ten a line, separated by one blank, every line ending in "\n".
// Ones and Zeroes of a table with don't-cares go on with a line "DontCares"
// and the don't-care rows, listed in the same way.
std::string TableText(const TruthTableT &table, TableKeywordT keyword);
std::string TableText(const TruthTableT &table);

// Writes the table to `path` with ChooseTableKeyword's keyword. The text goes
// to a temporary file beside `path`, is synced and renamed over it, so a
// failed write leaves an existing file of that name whole and no temporary
// file behind. The replacement keeps the old file's permission bits; a new
// file gets 0666 less the umask. Through a symbolic link, the file it names is
// replaced and the link stays. Names are the file system's bytes, used as they
// are. Fails for an empty table and for a name that is no regular file (a
// folder, a device).
SaveResultT SaveTable(const std::string &path, const TruthTableT &table);
