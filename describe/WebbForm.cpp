/*
 * Describes a function by the Peirce arrow alone, from the rows where it is 0. The writer walks
 * those rows and calls back for each clause, passing the number of clauses so that a lone one can
 * be barred.
 */
#include "describe/WebbForm.h"

#include "table/TruthTable.h"

namespace {

constexpr TermFormulaT webb{.title = "Webb Function Presentation:",
                            .termValue = false,
                            .firstY = 30,
                            .step = 25,
                            .between = SignT::Pirs,
                            .noun = "clauses",
                            // The line feed is drawn in line.
                            .noTerms = "No Webb Function Presentation \n for Constant 1.....",
                            .noTermsAtTitle = true,
                            .loneTermY = 35};

} // namespace

void DescribeWebb(FormulaWriterT &writer, const TruthTableT &table)
{
    const int n = table.VarCount();
    writer.TermPerRow(table, webb, [n, &table](FormulaWriterT &clause, int64_t row, int64_t clauses) {
        clause.OpenBracket();
        clause.BeginGroup();
        clause.BeginChain(SignT::Pirs);
        for (int c = 0; c < n; ++c) {
            // An argument of 1 gives a barred literal, so on its own row every literal is 0 and
            // the clause is 1; on any other row it is 0. Arguments 0 1 give X1 ↓ ¬X2.
            clause.Literal(c + 1, table.Argument(row, c));
            if (c < n - 1)
                clause.Sign(SignT::Pirs);
        }
        clause.EndChain();
        clause.EndGroup();
        clause.CloseBracket();
        // Alone, the clause is the arrow of one operand: its negation.
        if (clauses == 1)
            clause.BarOverGroup(0);
    });
}
