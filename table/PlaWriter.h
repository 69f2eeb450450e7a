#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/PlaReader.h"
#include "table/TableWriter.h"
#include "table/TruthTable.h"

// A cube of a PLA's ON-set, in the bits of the row number as the table has
// them (Xk of N is bit N - k): the rows whose bits under `care` are `value`.
struct PlaCubeT {
    uint32_t care = 0;
    uint32_t value = 0;
};

// The PLA of the table, `.type fd`: the inputs named by `names` when it names
// every variable, else X1..XN; the output by its name, else F; the ON-set as
// `onCubes` (which the caller vouches cover exactly the rows with F = 1, and
// don't-cares at most), or, when null, as the minterms of the rows with
// F = 1; then the don't-cares as minterms; ".e" last.
std::string PlaText(const TruthTableT &table, const std::vector<PlaCubeT> *onCubes, const PlaNamesT &names = {});

// Writes PlaText to `path` as SaveTable writes a table file: whole or not at
// all.
SaveResultT SavePla(const std::string &path, const TruthTableT &table, const std::vector<PlaCubeT> *onCubes,
                    const PlaNamesT &names = {});
