/*
 * Builds four normal forms through one routine, with a constant record for each form holding what
 * sets it apart. Each public function hands its record to Describe, which has the writer visit the
 * rows with the record's value and fills each visited row's term with a literal for every
 * variable. A change to the shape of a term therefore belongs in Describe, and a change to one
 * form in its record.
 */
#include "describe/PerfectForms.h"

#include "table/TruthTable.h"

namespace {

struct PerfectFormT {
    TermFormulaT shape;
    bool brackets;
    // The sign between the literals of one term; shape.between is the sign between whole terms.
    SignT inside;
};

constexpr PerfectFormT dsnf{{.title = "DSNF Presentation:",
                             .termValue = true,
                             .firstY = 30,
                             .step = 20,
                             .between = SignT::Disj,
                             .noun = "terms",
                             .noTerms = "No DSNF Presentation for Constant 0....."},
                            false,
                            SignT::Conj};
// Different full conjunctions are never 1 on the same row, so the sum modulo 2 has at most one
// operand equal to 1 and agrees with the disjunction.
constexpr PerfectFormT psnf{{.title = "PSNF Presentation:",
                             .termValue = true,
                             .firstY = 30,
                             .step = 20,
                             .between = SignT::Plus,
                             .noun = "terms",
                             .noTerms = "No PSNF Presentation for Constant 0....."},
                            false,
                            SignT::Conj};
constexpr PerfectFormT ksnf{{.title = "KSNF Presentation:",
                             .termValue = false,
                             .firstY = 30,
                             .step = 20,
                             .between = SignT::Conj,
                             .noun = "terms",
                             .noTerms = "No KSNF Presentation for Constant 1....."},
                            true,
                            SignT::Disj};
// Different full disjunctions are never 0 on the same row. The equivalence is 0 for an odd number
// of zero operands, here exactly one, so it agrees with the conjunction.
constexpr PerfectFormT apsnf{{.title = "APSNF Presentation:",
                              .termValue = false,
                              .firstY = 30,
                              .step = 20,
                              .between = SignT::Equiv,
                              .noun = "terms",
                              .noTerms = "No APSNF Presentation for Constant 1....."},
                             true,
                             SignT::Disj};

// A literal is plain where its argument equals the value of the term's rows.
void Describe(FormulaWriterT &writer, const TruthTableT &table, const PerfectFormT &form)
{
    const int n = table.VarCount();
    writer.TermPerRow(table, form.shape, [&](FormulaWriterT &term, int64_t row, int64_t) {
        if (form.brackets)
            term.OpenBracket();
        for (int k = 1; k <= n; ++k) {
            // The second argument asks for negation; the writer counts variables from 1, the table
            // from 0. For a row with arguments 1, 0, DSNF gives X1 plain and X2 negated, which is
            // 1 there; KSNF gives X1 negated and X2 plain, which is 0 there.
            term.Literal(k, table.Argument(row, k - 1) != form.shape.termValue);
            if (k < n)
                term.Sign(form.inside);
        }
        if (form.brackets)
            term.CloseBracket();
    });
}

} // namespace

void DescribeDSNF(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, dsnf); }
void DescribePSNF(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, psnf); }
void DescribeKSNF(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, ksnf); }
void DescribeAPSNF(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, apsnf); }
