#pragma once

#include "describe/Sign.h"

#include <cstdint>
#include <functional>
#include <vector>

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
    // A group that long bars cover: it begins here; EndGroup ends the
    // innermost group begun and not yet ended, or, when every group is
    // ended, moves the end of the one ended last to here; BarOverGroup(h)
    // covers the group ended last from its beginning to its end, h px above
    // the line, and a second bar over it covers the first too. So groups nest
    // as brackets do, bars stack over one group, and bars from one beginning
    // may end at several places (GroupMarksT keeps this for a writer).
    virtual void BeginGroup() = 0;
    virtual void EndGroup() = 0;
    virtual void BarOverGroup(int h) = 0;
    // The operands of one arrow (the Peirce arrow or the Sheffer stroke), a
    // single operator of them all, from here to EndChain; a chain within an
    // operand's brackets nests in it.
    virtual void BeginChain(SignT) {}
    virtual void EndChain() {}
    // The formula goes on on the next line; what it says is unchanged.
    virtual void LineBreak() {}
};

// Where a writer's long-bar groups begin and end, in the writer's own
// positions (a pen's x, a token's index), by the rules of
// FormulaWriterT::BeginGroup. A writer whose positions shift as it covers a
// group (a text's tokens) keeps them right as long as a bar changes nothing
// before the beginning of the group it covers: those of the groups around it
// lie there.
template <typename PositionT> class GroupMarksT {
public:
    void Begin(PositionT at) { open.push_back(at); }
    void End(PositionT at)
    {
        if (!open.empty()) {
            start = open.back();
            open.pop_back();
        }
        end = at;
    }
    // The group ended last: where it begins and where it ends.
    PositionT Begun() const { return start; }
    PositionT Ended() const { return end; }
    // A bar over that group made it end at `at`: the next bar covers it too.
    void Barred(PositionT at) { end = at; }
    // Forgets every group, for a term of its own.
    void Clear()
    {
        open.clear();
        start = end = PositionT{};
    }

private:
    std::vector<PositionT> open;
    PositionT start{};
    PositionT end{};
};
