#include "describe/ImplicativeForms.h"

#include "table/TruthTable.h"

namespace {

// The two forms differ in where the second long bar ends: ISNF-1 after
// X(N-1) when N > 3, ISNF-2 after XN when N > 2.
enum class ImplicativeVariantT { First, Second };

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

// The variable the second long bar ends after (0-based), or -1 for none.
int SecondBarEnd(const ImplicativeFormT &form, int n)
{
    switch (form.variant) {
    case ImplicativeVariantT::First: return n > 3 ? n - 2 : -1;
    case ImplicativeVariantT::Second: return n > 2 ? n - 1 : -1;
    }
    return -1;
}

// Whether variable c (0-based) stands plain in the clause of a row where it
// is `argument`. Read with the implication chain grouped to the right, the
// clause is false on its row alone (ISNF-1) or true on it alone (ISNF-2):
// X1 and the variables under the second bar after X2 are plain where they
// are 1, the others where they are 0; ISNF-1's lone X1 is plain where it is 0.
bool Plain(const ImplicativeFormT &form, int c, int n, bool argument)
{
    if (form.variant == ImplicativeVariantT::First && n == 1)
        return !argument;
    const bool underSecondBar = c >= 2 && c < SecondBarEnd(form, n);
    return argument == (c == 0 || underSecondBar);
}

void Describe(FormulaWriterT &writer, const TruthTableT &table, const ImplicativeFormT &form)
{
    const int n = table.VarCount();
    writer.TermPerRow(table, form.shape, [&](FormulaWriterT &clause, int64_t row, int64_t) {
        clause.OpenBracket();
        clause.BeginGroup();
        for (int c = 0; c < n; ++c) {
            clause.Literal(c + 1, !Plain(form, c, n, table.Argument(row, c)));
            // ISNF-1's two variables are a clause without a bar.
            if (c == 1 && !(form.variant == ImplicativeVariantT::First && n == 2)) {
                clause.EndGroup();
                clause.BarOverGroup(3);
            }
            if (c == SecondBarEnd(form, n)) {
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
