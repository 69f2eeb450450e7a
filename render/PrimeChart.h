#pragma once

#include "render/FormulaSurface.h"

class DerivedResultsT;

// For N <= MaxPrimeChartVarCount, the cover table of the minimal DNF: a row
// per prime implicant (its conjunction of literals, at x = 20), a column per
// row of the table with F = 1 headed by its number, a mark where the prime
// covers the row. An essential prime is starred and the marks of the rows it
// alone covers are boxed; the primes of the first minimal DNF are shaded. A
// chart wider or taller than the view widens or lengthens the surface; primes
// past the height cap are not drawn, and the last line says how many. Past
// MaxPrimeChartVarCount variables, the title and a line that refuses.
void DrawPrimeChart(FormulaSurfaceT &surface, DerivedResultsT &derived);
