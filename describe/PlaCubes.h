#pragma once

#include <optional>
#include <vector>

#include "table/PlaWriter.h"

class DerivedResultsT;
class TruthTableT;

// The ON-set a PLA of the table is written with: the primes of its first
// minimal DNF, as Minimal DNF finds it (within its bounds, so perhaps not
// proven minimal); none for a table of more variables than the minimal forms
// take, which is then written as minterms.
std::optional<std::vector<PlaCubeT>> PlaOnCubes(const TruthTableT &table, DerivedResultsT &derived);
