#pragma once

#include <istream>
#include <string>

#include "table/TableLoader.h"
#include "table/TruthTable.h"

// The table reader written the plain way, on std::istream formatted
// extraction (`>> int`, `>> word`), step by step as the file format reads.
// The fast loader must agree with it on every input: it is the reference of
// the differential tests, the fuzzer and the load benchmark.
LoadResultT ReferenceLoadTable(std::istream &in, TruthTableT &table);
LoadResultT ReferenceLoadTable(const std::string &path, TruthTableT &table);
