/*
 * Describes the polynomial that the derived results hold for a table, and names single monomials.
 * The writer asks for terms by index while a cursor yields the monomials in sequence, so the
 * callback keeps the two in step. Drawing and naming both take a monomial's variables from
 * MonomialVariables.
 */
#include "describe/ZhegalkinForm.h"

#include "analysis/Zhegalkin.h"
#include "describe/DerivedResults.h"
#include "table/TruthTable.h"

#include <cassert>

namespace {

constexpr TermFormulaT zhegalkinShape{.title = "Zhegalkin Polynomial:",
                                      .termValue = true,
                                      .firstY = 30,
                                      .step = 20,
                                      .between = SignT::Plus,
                                      .noun = "monomials",
                                      .noTerms = "0"};

} // namespace

void DescribeMonomial(FormulaWriterT &writer, uint32_t monomial, int32_t n)
{
    // Mask 0 is the conjunction of no variables, which is 1; the loop below would tell nothing for
    // it.
    if (monomial == 0) {
        writer.Constant(true);
        return;
    }
    bool first = true;
    for (int32_t k : MonomialVariables(monomial, n)) {
        if (!first)
            writer.Sign(SignT::Conj);
        first = false;
        writer.Literal(k, false);
    }
}

void DescribeZhegalkin(FormulaWriterT &writer, const TruthTableT &table, DerivedResultsT &derived)
{
    const ZhegalkinT &polynomial = derived.Zhegalkin(table);
    const int32_t n = table.VarCount();
    // The writer asks for the terms in order, and the surface twice from the
    // first: once to measure the lines, once to draw them.
    MonomialCursorT cursor(polynomial.coefficients, n, polynomial.counts);
    int64_t next = 0;
    writer.TermList(polynomial.counts.total, zhegalkinShape, [&](FormulaWriterT &term, int64_t i) {
        // Term 0 after other terms means a new pass, so the cursor is built afresh. With three
        // monomials the calls 0 1 2 0 1 2 rebuild it once, at the second 0.
        if (i == 0 && next != 0) {
            cursor = MonomialCursorT(polynomial.coefficients, n, polynomial.counts);
            next = 0;
        }
        assert(i == next);
        uint32_t monomial = 0;
        // The call stands outside the assert because it advances the cursor, which must also
        // happen where asserts are disabled.
        [[maybe_unused]] const bool more = cursor.Next(monomial);
        assert(more);
        ++next;
        DescribeMonomial(term, monomial, n);
    });
}

int64_t ZhegalkinTermCount(const TruthTableT &table, DerivedResultsT &derived)
{
    return derived.Zhegalkin(table).counts.total;
}

std::string MonomialName(uint32_t monomial, int32_t n)
{
    if (monomial == 0)
        return "1";
    std::string name;
    for (int32_t k : MonomialVariables(monomial, n))
        name += "X" + std::to_string(k);
    return name;
}
