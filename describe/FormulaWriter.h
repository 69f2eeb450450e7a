#pragma once

#include "describe/Sign.h"

#include <cstdint>
#include <functional>

class TruthTableT;

// The shape of a formula of one term a line: what the perfect, the
// implicative and the Peirce forms share, and the forms whose terms come from
// elsewhere (cubes, monomials).
struct TermFormulaT {
    // The surface's title.
    const char *title;
    // For TermPerRow the terms are the rows whose value is termValue; without
    // any terms, the formula is the constant !termValue.
    bool termValue;
    // The tops of the surface's lines: the first, and from one to the next.
    int firstY;
    int step;
    // Joins two terms, at the end of every term's line but the last.
    SignT between;
    // What the surface's cap notice calls the terms it leaves out.
    const char *noun;
    // The surface's text for a formula without terms, at the first line's
    // start or, when noTermsAtTitle, right after the title.
    const char *noTerms;
    bool noTermsAtTitle = false;
    // Where a formula of one term has its line, when not at firstY.
    int loneTermY = 0;
};

// What a presentation says of its formula, in drawing order. The formula
// surface draws it; the text printers write it. A presentation describes its
// formula once, to this interface, so that what is written is what is drawn.
class FormulaWriterT {
public:
    // Tells one term to a writer: the row it stands for, and how many terms
    // there are.
    using DescribeTermT = std::function<void(FormulaWriterT &writer, int64_t row, int64_t terms)>;
    // Tells term number `term` of a list, 0 first.
    using DescribeListedTermT = std::function<void(FormulaWriterT &writer, int64_t term)>;

    virtual ~FormulaWriterT() = default;

    // The whole formula: describeTerm tells each term in row order with the
    // calls below.
    virtual void TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm) = 0;
    // The whole formula, `terms` terms that are no table rows (the cubes of a
    // cover, the monomials of a polynomial), laid out as TermPerRow lays out
    // its rows: describeTerm tells each in order with the calls below. A term
    // is one line, however long.
    virtual void TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm) = 0;

    // "X<k>", barred when negated.
    virtual void Literal(int k, bool negated) = 0;
    // The constant 0 or 1, as a whole formula or an operand.
    virtual void Constant(bool value) = 0;
    virtual void Sign(SignT sign) = 0;
    virtual void OpenBracket() = 0;
    virtual void CloseBracket() = 0;
    // A group that long bars cover: it begins here; EndGroup marks where the
    // next bar ends; BarOverGroup(h) covers the group from its beginning to
    // that end, h px above the line.
    virtual void BeginGroup() = 0;
    virtual void EndGroup() = 0;
    virtual void BarOverGroup(int h) = 0;
    // The operands of one arrow (the Peirce arrow or the Sheffer stroke), a
    // single operator of them all, from here to EndChain.
    virtual void BeginChain(SignT) {}
    virtual void EndChain() {}
    // The formula goes on on the next line; what it says is unchanged.
    virtual void LineBreak() {}
};
