/*
 * Turns the first minimal DNF of a table into PLA cubes, copying the care and value masks of each
 * prime in the order the form lists them.
 */
#include "describe/PlaCubes.h"

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "minimise/MinimalForms.h"

std::optional<std::vector<PlaCubeT>> PlaOnCubes(const TruthTableT &table, DerivedResultsT &derived)
{
    // Tested before the forms are asked for, so no search starts for a table that will be
    // declined.
    if (table.Empty() || table.VarCount() > MaxMinimalFormsVarCount)
        return std::nullopt;
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    if (forms.forms.empty())
        return std::nullopt;
    // Stays empty for a form without terms; that is a result, unlike nullopt.
    std::vector<PlaCubeT> cubes;
    for (const int32_t prime : forms.forms.front()) {
        const CubeT &cube = forms.primes[static_cast<size_t>(prime)];
        cubes.push_back({cube.care, cube.value});
    }
    return cubes;
}
