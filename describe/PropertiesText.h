#pragma once

#include "describe/FormulaCheck.h"
#include "describe/TextWriter.h"

#include <string>
#include <vector>

class DerivedResultsT;
struct PostClassesT;

// The eight lines of Post's classes of a table, each ended by a line feed:
// "T0: yes" or "T0: no, row 0 gives 1"; "T1: ..., row 7 gives 0"; "S: no,
// rows 2 and 5 both give 1"; "M: no, row 1 gives 1 and row 3 gives 0"; "L: no,
// the polynomial has X1 ∧ X2"; "Complete alone: yes"; "Dummy variables: none"
// or "...: X2, X5"; "Rows with F = 1: 5 of 8", with ", a tautology" or ", a
// contradiction" where so. Rows are numbered as in the table file, from 0.
// Variables and the monomial are written in `syntax`.
std::vector<std::string> PropertyLines(const PostClassesT &classes, const TextSyntaxT &syntax);
// A line of the picture: a class's letter, its name spelt out, yes or no and
// the witness; or a witness row with its arguments ("row 3: X1 X2 X3 = 0 1
// 1") in the witness's column; or, `whole`, a text from the left margin. The
// L line's witness ends in its monomial, drawn with its signs.
struct PropertyRowT {
    std::string letter{};
    std::string name{};
    std::string answer{};
    std::string witness{};
    bool whole = false;
    bool hasMonomial = false;
    uint32_t monomial = 0;
};

// The picture's lines, a blank line between the classes and the rest, which
// ends with the size of the dual's DSNF.
std::vector<PropertyRowT> PropertyRows(const PostClassesT &classes);
// How many lines the picture has.
int64_t PropertiesRowCount(const TruthTableT &table, DerivedResultsT &derived);

bool WriteProperties(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text);
// The Zhegalkin polynomial whose first monomial of two or more variables is
// the L line's witness: what the properties rest on that a formula can say.
void TellProperties(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor);
