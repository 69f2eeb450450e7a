#pragma once

class DerivedResultsT;
class FormulaSurfaceT;

// Post's classes as a small table: "Properties:", then a line for each class
// (its letter, its name spelt out, yes or no and, for no, the witness), the
// witness rows below it with their arguments ("row 3: X1 X2 X3 = 0 1 1"), the
// polynomial's monomial drawn with its signs; then whether F alone is
// complete, its dummy variables, its rows with F = 1 and the size of its dual's
// DSNF. Lines from (20, 30), 20 px apart; the surface as wide as the longest.
void DrawProperties(FormulaSurfaceT &surface, DerivedResultsT &derived);
