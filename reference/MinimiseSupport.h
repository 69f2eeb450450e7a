#pragma once

// What the minimisation's tests and its benchmark both need: random tables and
// every step of a run.

#include "minimise/MdnfRun.h"
#include "table/TruthTable.h"

#include <cstdint>
#include <random>

// Each row at 1 with the given chance.
inline TruthTableT RandomTable(int32_t n, double density, std::mt19937 &random)
{
    TruthTableT table;
    table.Reset(n);
    std::bernoulli_distribution one(density);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, one(random));
    return table;
}

// The steps as the report calls them.
inline void RunAllSteps(MdnfRunT &run)
{
    run.CreateImplicants();
    run.StickImplicants();
    if (run.SdnfList().size() > 1) {
        run.FindNecessaryPart();
        run.FindVariativePart();
    }
}
