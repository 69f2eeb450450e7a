/*
 * Runs one list of terms through three writers: the drawing surface, the plain text writer and the
 * formula evaluator. The terms reach each of them through a callback that is handed a term index,
 * while a shape struct supplies the title, the spacing, the joining sign and the text for an empty
 * list. Drawings are compared through the fixture's trace, so a test that draws twice has to clear
 * the trace in between.
 */
#include "describe/FormulaEvaluator.h"
#include "describe/TextWriter.h"
#include "tests/present/PresentFixture.h"

#include <vector>

namespace {

// A formula of terms that are no table rows: monomials of a sum modulo 2,
// each the conjunction of plain variables (none: the constant 1).
struct MonomialsT {
    std::vector<std::vector<int>> terms;

    void Describe(FormulaWriterT &writer, const TermFormulaT &shape) const
    {
        // The callback writes the inside of one term only; the sign between terms comes from
        // shape.between. It captures this, so the terms must outlive the call.
        writer.TermList(static_cast<int64_t>(terms.size()), shape, [this](FormulaWriterT &term, int64_t i) {
            const std::vector<int> &variables = terms[static_cast<size_t>(i)];
            // An empty conjunction is true, so it is written as 1; the loop below then adds
            // nothing.
            if (variables.empty())
                term.Constant(true);
            for (size_t k = 0; k < variables.size(); ++k) {
                if (k > 0)
                    term.Sign(SignT::Conj);
                term.Literal(variables[k], false);
            }
        });
    }
};

// An empty sum modulo 2 is 0, hence noTerms.
const TermFormulaT sumShape{.title = "Sum:",
                            .termValue = true,
                            .firstY = 30,
                            .step = 20,
                            .between = SignT::Plus,
                            .noun = "monomials",
                            .noTerms = "0"};

class TermList : public SurfaceFixture {};

// The rows of a table told as a list draw what TermPerRow draws of them.
TEST_F(TermList, LaysOutItsTermsAsTheRowsOfATableAreLaidOut)
{
    SetOnes(3, {1, 2, 4, 7});
    DrawForm("DSNF");
    // A copy, since the trace is cleared before the second drawing.
    const std::vector<std::string> perRow = trace.Lines();

    std::vector<int64_t> rows;
    table.ForEachRowWithValue(true, [&](int64_t row) {
        rows.push_back(row);
        return true;
    });
    trace.Clear();
    const TermFormulaT dsnf{.title = "DSNF Presentation:",
                            .termValue = true,
                            .firstY = 30,
                            .step = 20,
                            .between = SignT::Disj,
                            .noun = "terms",
                            .noTerms = ""};
    surface.TermList(static_cast<int64_t>(rows.size()), dsnf, [&](FormulaWriterT &term, int64_t i) {
        for (int k = 1; k <= 3; ++k) {
            // Argument counts variables from 0 and Literal from 1. A variable that is 0 in the row
            // is negated: row 1 (001) gives ¬X1 ∧ ¬X2 ∧ X3.
            term.Literal(k, !table.Argument(rows[static_cast<size_t>(i)], k - 1));
            if (k < 3)
                term.Sign(SignT::Conj);
        }
    });
    EXPECT_EQ(trace.Lines(), perRow);
}

// A short first term and a long last one: the surface is as wide as the long
// one, not as the first.
TEST_F(TermList, TheSurfaceIsAsWideAsTheLongestTerm)
{
    SetOnes(30, {0});
    MonomialsT sum;
    sum.terms.push_back({1});
    sum.terms.push_back({});
    for (int k = 1; k <= 30; ++k)
        sum.terms.back().push_back(k);
    sum.Describe(surface, sumShape);
    // The end of the last term: it starts at x = 20, and each of the 29 signs between its literals
    // takes 16 px. X30 has no sign after it, so its text starts its own width before this end, at
    // y = 30 + 20 = 50.
    int longEnd = 20;
    for (int k = 1; k <= 30; ++k)
        longEnd += TextWidth("X" + std::to_string(k)) + (k < 30 ? 16 : 0);
    EXPECT_GE(host.Picture().width(), longEnd);
    EXPECT_EQ(trace.Lines().back(), TextLine(longEnd - TextWidth("X30"), 50, "X30"));
}

// One sum with its expected text and its expected column, one character a row from row 0.
struct WrittenCaseT {
    const char *name;
    MonomialsT sum;
    const char *text;
    const char *values;
};

class TermListWritten : public testing::TestWithParam<WrittenCaseT> {};

// The text writer and the evaluator read the same list the surface draws.
TEST_P(TermListWritten, TheTextAndTheValuesFollowTheTerms)
{
    TextWriterT writer(PlainTextSyntax);
    GetParam().sum.Describe(writer, sumShape);
    EXPECT_EQ(writer.Text(), GetParam().text);

    FormulaEvaluatorT evaluator(3);
    GetParam().sum.Describe(evaluator, sumShape);
    std::vector<uint64_t> values;
    ASSERT_TRUE(evaluator.Evaluate(values)) << evaluator.Problem();
    std::string column;
    // Bit number row of the first word is the value on that row, with X1 as the highest bit of the
    // row number. For 1 ⊕ X2 ⊕ X1 ∧ X3, row 5 (101) gives 1 ⊕ 0 ⊕ 1 = 0.
    for (int row = 0; row < 8; ++row)
        column += ((values[0] >> row) & 1) ? '1' : '0';
    EXPECT_EQ(column, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Cases, TermListWritten,
                         testing::Values(WrittenCaseT{"None", {}, "0", "00000000"},
                                         WrittenCaseT{"One", {{{}, {2}, {1, 3}}}, "1 ⊕ X2 ⊕ X1 ∧ X3", "11001001"},
                                         WrittenCaseT{"Parity", {{{1}, {2}, {3}}}, "X1 ⊕ X2 ⊕ X3", "01101001"}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
