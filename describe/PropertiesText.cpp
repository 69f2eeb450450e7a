/*
 * Reports the Post classes of a function and the rows that disprove membership, once as text lines
 * and once as rows for a picture. PropertyLines turns the analysis into a fixed sequence of lines,
 * and PropertyRows picks its wording out of those lines by position, so the two must be changed
 * together. The formula told for checking is the Zhegalkin polynomial.
 */
#include "describe/PropertiesText.h"

#include "analysis/PostClasses.h"
#include "analysis/Zhegalkin.h"
#include "describe/DerivedResults.h"
#include "describe/ZhegalkinForm.h"
#include "table/TruthTable.h"

namespace {

std::string Row(int64_t row) { return std::to_string(row); }
std::string Value(bool value) { return value ? "1" : "0"; }

std::string Variable(int32_t k, const TextSyntaxT &syntax)
{
    // Goes through a writer so that the variable is spelled as the chosen syntax spells it; false
    // asks for no negation.
    TextWriterT writer(syntax);
    writer.Term([k](FormulaWriterT &term) { term.Literal(k, false); });
    return writer.Text();
}

} // namespace

std::vector<std::string> PropertyLines(const PostClassesT &classes, const TextSyntaxT &syntax)
{
    std::vector<std::string> lines;
    lines.push_back(classes.preservesZero ? "T0: yes" : "T0: no, row 0 gives 1");
    // The last row is the one with every argument 1: row 7 of 8.
    lines.push_back(classes.preservesOne ? "T1: yes" : "T1: no, row " + Row(classes.rows - 1) + " gives 0");
    // A self-dual function gives opposite values on two rows whose arguments are all opposite, so
    // one such pair with equal values disproves it.
    lines.push_back(classes.selfDual
                        ? "S: yes"
                        : "S: no, rows " + Row(classes.selfDualRow) + " and " + Row(classes.selfDualComplement) +
                              " both give " + Value(classes.selfDualValue));
    lines.push_back(classes.monotone ? "M: yes"
                                     : "M: no, row " + Row(classes.monotoneLowRow) + " gives 1 and row " +
                                           Row(classes.monotoneHighRow) + " gives 0");
    if (classes.linear) {
        lines.push_back("L: yes");
    } else {
        TextWriterT monomial(syntax);
        monomial.Term(
            [&](FormulaWriterT &term) { DescribeMonomial(term, classes.nonlinearMonomial, classes.varCount); });
        lines.push_back("L: no, the polynomial has " + monomial.Text());
    }
    lines.push_back(classes.complete ? "Complete alone: yes" : "Complete alone: no");
    std::string dummies;
    for (int32_t k : classes.dummyVariables)
        dummies += (dummies.empty() ? "" : ", ") + Variable(k, syntax);
    lines.push_back("Dummy variables: " + (dummies.empty() ? std::string("none") : dummies));
    lines.push_back("Rows with F = 1: " + std::to_string(classes.ones) + " of " + std::to_string(classes.rows) +
                    (classes.tautology       ? ", a tautology"
                     : classes.contradiction ? ", a contradiction"
                                             : ""));
    return lines;
}

namespace {

std::string Arguments(int64_t row, int32_t n)
{
    std::string names;
    std::string values;
    for (int32_t k = 1; k <= n; ++k) {
        names += (k > 1 ? " X" : "X") + std::to_string(k);
        // X1 is the highest bit of the row number. Row 6 with n = 3 is shifted by 2, 1 and 0,
        // giving "row 6: X1 X2 X3 = 1 1 0".
        values += (k > 1 ? " " : "") + Value((row >> (n - k)) & 1);
    }
    return "row " + Row(row) + ": " + names + " = " + values;
}

} // namespace

std::vector<PropertyRowT> PropertyRows(const PostClassesT &classes)
{
    const std::vector<std::string> text = PropertyLines(classes, PlainTextSyntax);
    // The witness as its text line has it, after "X: no, ".
    const auto witness = [&](size_t line) { return text[line].substr(text[line].find(", ") + 2); };
    std::vector<PropertyRowT> rows;
    // Adds the answer row, and for a "no" also one row of arguments for each witness row, so a
    // failed S takes three rows and a failed T0 two.
    const auto add = [&](const char *letter, const char *name, bool in, size_t line,
                         std::initializer_list<int64_t> witnessRows) {
        // The witness is cut out only for a "no". A "yes" line has no ", ", so find would return
        // npos, npos + 2 would wrap to 1, and "0: yes" would be left of "T0: yes".
        rows.push_back(
            {.letter = letter, .name = name, .answer = in ? "yes" : "no", .witness = in ? "" : witness(line)});
        if (!in)
            for (int64_t row : witnessRows)
                rows.push_back({.witness = Arguments(row, classes.varCount)});
    };
    add("T0", "preserves 0", classes.preservesZero, 0, {0});
    add("T1", "preserves 1", classes.preservesOne, 1, {classes.rows - 1});
    add("S", "self-dual", classes.selfDual, 2, {classes.selfDualRow, classes.selfDualComplement});
    add("M", "monotone", classes.monotone, 3, {classes.monotoneLowRow, classes.monotoneHighRow});
    // Built by hand because the monomial is passed on as data, not as plain text; the witness ends
    // in a space so that the monomial can follow it.
    rows.push_back({.letter = "L",
                    .name = "linear",
                    .answer = classes.linear ? "yes" : "no",
                    .witness = classes.linear ? "" : "the polynomial has ",
                    .hasMonomial = !classes.linear,
                    .monomial = classes.nonlinearMonomial});
    // An empty row across the whole width, as a gap between the classes and the remaining lines.
    rows.push_back({.whole = true});
    // Starts at 5 because the five class lines are already represented above.
    for (size_t line = 5; line < text.size(); ++line)
        rows.push_back({.witness = text[line], .whole = true});
    rows.push_back({.witness = "The dual function's DSNF has " + std::to_string(classes.dualOnes) +
                               (classes.dualOnes == 1 ? " term." : " terms."),
                    .whole = true});
    return rows;
}

int64_t PropertiesRowCount(const TruthTableT &table, DerivedResultsT &derived)
{
    // Counts by building the rows, so the count cannot drift from what is shown: 10 when F is in
    // all five classes, up to 16 when it is in none.
    return static_cast<int64_t>(PropertyRows(derived.PostClasses(table)).size());
}

bool WriteProperties(const TruthTableT &table, DerivedResultsT &derived, const TextSyntaxT &syntax, std::string &text)
{
    text.clear();
    for (const std::string &line : PropertyLines(derived.PostClasses(table), syntax))
        text += line + "\n";
    // There is no refusal here; WritePresentation asks it before calling.
    return true;
}

void TellProperties(const TruthTableT &table, DerivedResultsT &derived, FormulaVisitorT &visitor)
{
    // The property lines are not a formula of F, so the polynomial that the L answer speaks of is
    // told instead.
    visitor.Formula("", [&](FormulaWriterT &writer) { DescribeZhegalkin(writer, table, derived); });
}
