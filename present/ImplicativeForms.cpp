/*
 * Writes two normal forms whose clauses are chains of literals joined by the Implic sign. One
 * routine, Describe, serves both, steered by a constant record for each form. It talks only to a
 * formula writer; the Draw functions pass the surface as that writer, so drawing and other output
 * share the same clause logic.
 */
#include "ImplicativeForms.h"

namespace {

// The two forms differ in where the second long bar ends: ISNF-1 after
// X(N-1) when N > 3, ISNF-2 after XN when N > 2.
enum class ImplicativeVariantT { First, Second };

// The shape goes to TermPerRow, which calls back for each clause; the variant matters only to
// SecondBarAfter.
struct ImplicativeFormT {
    TermFormulaT shape;
    ImplicativeVariantT variant;
};

constexpr ImplicativeFormT isnf1{{.title = "ISNF-1 Presentation:",
                                  .termValue = false,
                                  .firstY = 35,
                                  .step = 25,
                                  .between = SignT::Conj,
                                  .noun = "clauses",
                                  .noTerms = "No ISNF-1 Presentation for Constant 1....."},
                                 ImplicativeVariantT::First};
constexpr ImplicativeFormT isnf2{{.title = "ISNF-2 Presentation:",
                                  .termValue = true,
                                  .firstY = 35,
                                  .step = 25,
                                  .between = SignT::Disj,
                                  .noun = "clauses",
                                  .noTerms = "No ISNF-2 Presentation for Constant 0....."},
                                 ImplicativeVariantT::Second};

// Here c counts from 0: with n = 4 the first form's bar ends at c = 2, after X3, and the second's
// at c = 3, after X4. The limits on n keep this bar from ending at c = 1, where the first long bar
// already ends.
bool SecondBarAfter(const ImplicativeFormT &form, int c, int n)
{
    switch (form.variant) {
    case ImplicativeVariantT::First: return c == n - 2 && n > 3;
    case ImplicativeVariantT::Second: return c == n - 1 && n > 2;
    }
    return false;
}

void Describe(FormulaWriterT &writer, const TruthTableT &table, const ImplicativeFormT &form)
{
    const int n = table.VarCount();
    writer.TermPerRow(table, form.shape, [&](FormulaWriterT &clause, int64_t row, int64_t) {
        clause.OpenBracket();
        clause.BeginGroup();
        for (int c = 0; c < n; ++c) {
            // X1 is plain when it is 1, every other variable when it is 0.
            const bool plain = table.Argument(row, c) == (c == 0);
            clause.Literal(c + 1, !plain);
            if (c == 1) {
                // The group closes before the next sign is written, so the bar ends with this
                // literal. A table of one variable never gets here and has no long bar.
                clause.EndGroup();
                clause.BarOverGroup(3);
            }
            if (SecondBarAfter(form, c, n)) {
                clause.EndGroup();
                clause.BarOverGroup(6);
            }
            if (c < n - 1)
                clause.Sign(SignT::Implic);
        }
        clause.CloseBracket();
    });
}

} // namespace

void DescribeISNF1(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, isnf1); }
void DescribeISNF2(FormulaWriterT &writer, const TruthTableT &table) { Describe(writer, table, isnf2); }

void DrawISNF1(FormulaSurfaceT &surface) { DescribeISNF1(surface, surface.Table()); }
void DrawISNF2(FormulaSurfaceT &surface) { DescribeISNF2(surface, surface.Table()); }
