#pragma once

class DerivedResultsT;
class FormulaSurfaceT;

// Every minimal DNF (CNF) found, up to the listing's bound: the title, then
// each form headed "Form k:" at (10, y), its terms one a line from (20, y +
// 20), 20 px apart, as DSNF (KSNF) draws them. A constant is the title and
// "0" or "1" at (20, 30). A form that would pass the height cap is not begun;
// its line says how many forms are not drawn. Past MaxMinimalFormsVarCount
// variables, the title and a line that refuses.
void DrawMinimalForms(FormulaSurfaceT &surface, DerivedResultsT &derived, bool termValue);
