/*
 * Records the described formula as a flat token list, then evaluates it by recursive descent, with
 * one parse function for each level of binding strength. Describing calls append tokens, except
 * that a bar is inserted around tokens already there, so group marks and chain starts are kept as
 * token indexes. Evaluate walks the finished list with the cursor `at`; each level fills a vector
 * of row bits that the level above combines. The tokens stay as they are, so evaluating again
 * starts over. When a parse function returns false, its output is not to be used.
 */
#include "describe/FormulaEvaluator.h"

#include "table/TruthTable.h"

#include <cassert>
#include <utility>

namespace {

// Bit i of a word of 64 rows is row i of the word, so variable bit b < 6 of
// the row number is the same pattern in every word.
constexpr uint64_t LowPatterns[6] = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                     0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};

} // namespace

// Three variables need 8 bits of one word, so lastMask is 0xFF; eight need 256 rows, so 4 words
// and a full mask. The branch at 6 also keeps the shift by 1 << varCount below 64.
FormulaEvaluatorT::FormulaEvaluatorT(int32_t varCount)
    : varCount(varCount), words(varCount >= 6 ? size_t{1} << (varCount - 6) : 1),
      lastMask(varCount >= 6 ? ~uint64_t{0} : (uint64_t{1} << (1 << varCount)) - 1)
{
    assert(varCount >= 1 && varCount <= MaxVarCount);
    for (int32_t k = 1; k <= varCount; ++k) {
        // X1 is the highest bit of the row number. With 8 variables it has bit 7, so words 2 and 3
        // are all ones; X3 has bit 5 and takes a low pattern in each word.
        const int32_t bit = varCount - k;
        WordsT plain(words);
        for (size_t w = 0; w < words; ++w)
            plain[w] = bit < 6 ? LowPatterns[bit] : ((w >> (bit - 6)) & 1) ? ~uint64_t{0} : 0;
        WordsT negated = plain;
        Negate(negated);
        columns.push_back(std::move(plain));
        columns.push_back(std::move(negated));
    }
}

void FormulaEvaluatorT::Negate(WordsT &value) const
{
    for (uint64_t &word : value)
        word = ~word;
}

void FormulaEvaluatorT::TermPerRow(const TruthTableT &table, const TermFormulaT &shape,
                                   const DescribeTermT &describeTerm)
{
    const int64_t terms = table.CountValue(shape.termValue);
    // A formula without terms is its empty join: 1 for a conjunction over rows at 0, 0 for a
    // disjunction over rows at 1.
    if (terms == 0) {
        Constant(!shape.termValue);
        return;
    }
    bool first = true;
    table.ForEachRowWithValue(shape.termValue, [&](int64_t row) {
        if (!first)
            Sign(shape.between);
        first = false;
        // With marks left from the previous term, an EndGroup without an open group would extend
        // that term's group into this one.
        groups.Clear();
        describeTerm(*this, row, terms);
        return true;
    });
}

void FormulaEvaluatorT::TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm)
{
    if (terms == 0) {
        Constant(!shape.termValue);
        return;
    }
    for (int64_t term = 0; term < terms; ++term) {
        if (term > 0)
            Sign(shape.between);
        groups.Clear();
        describeTerm(*this, term);
    }
}

void FormulaEvaluatorT::Literal(int k, bool negated) { tokens.push_back({KindT::Literal, k, negated}); }

void FormulaEvaluatorT::Constant(bool value) { tokens.push_back({KindT::Constant, value ? 1 : 0}); }

void FormulaEvaluatorT::Sign(SignT sign) { tokens.push_back({KindT::Sign, static_cast<int32_t>(sign)}); }

void FormulaEvaluatorT::OpenBracket() { tokens.push_back({KindT::Open}); }

void FormulaEvaluatorT::CloseBracket() { tokens.push_back({KindT::Close}); }

void FormulaEvaluatorT::BarOverGroup(int)
{
    // The end first: inserting at the start moves it. The groups around this
    // one begin before it, where nothing moves.
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(groups.Ended()), TokenT{KindT::BarClose});
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(groups.Begun()), TokenT{KindT::BarOpen});
    // Both bar tokens now belong to the group: one from 1 to 4 ends at 6, so the next bar encloses
    // this one.
    groups.Barred(groups.Ended() + 2);
}

void FormulaEvaluatorT::BeginChain(SignT sign) { chains.push_back({tokens.size(), sign}); }

void FormulaEvaluatorT::EndChain()
{
    assert(!chains.empty());
    // A copy, not a reference, since pop_back destroys the entry.
    const auto [chainStart, chainSign] = chains.back();
    chains.pop_back();
    // An arrow of one operand is that operand twice under the arrow.
    int32_t depth = 0;
    // An arrow inside an operand's own brackets or bars does not join operands of this chain, so
    // only depth 0 counts.
    for (size_t i = chainStart; i < tokens.size(); ++i) {
        const TokenT &token = tokens[i];
        if (token.kind == KindT::Open || token.kind == KindT::BarOpen)
            ++depth;
        else if (token.kind == KindT::Close || token.kind == KindT::BarClose)
            --depth;
        else if (depth == 0 && token.kind == KindT::Sign && token.what == static_cast<int32_t>(chainSign))
            return;
    }
    // Copied before the sign is appended, which would otherwise become part of the operand. X1
    // alone under ↓ becomes X1 ↓ X1, which is ¬X1.
    const std::vector<TokenT> operand(tokens.begin() + static_cast<std::ptrdiff_t>(chainStart), tokens.end());
    Sign(chainSign);
    tokens.insert(tokens.end(), operand.begin(), operand.end());
}

bool FormulaEvaluatorT::Fail(const std::string &why)
{
    if (problem.empty())
        problem = why;
    return false;
}

bool FormulaEvaluatorT::AtSign(SignT sign) const
{
    return at < tokens.size() && tokens[at].kind == KindT::Sign && tokens[at].what == static_cast<int32_t>(sign);
}

bool FormulaEvaluatorT::Evaluate(std::vector<uint64_t> &values)
{
    at = 0;
    problem.clear();
    if (tokens.empty())
        return Fail("no formula");
    if (!Equivalence(values))
        return false;
    if (at != tokens.size())
        return Fail("more after the formula's end");
    // Negations and constants also set bits past the last row, so one masking after all operators
    // is enough.
    values.back() &= lastMask;
    return true;
}

bool FormulaEvaluatorT::Equivalence(WordsT &out)
{
    if (!Implication(out))
        return false;
    WordsT right;
    while (AtSign(SignT::Equiv)) {
        ++at;
        if (!Implication(right))
            return false;
        for (size_t w = 0; w < words; ++w)
            out[w] = ~(out[w] ^ right[w]);
    }
    return true;
}

bool FormulaEvaluatorT::Implication(WordsT &out)
{
    if (!Sum(out))
        return false;
    if (!AtSign(SignT::Implic))
        return true;
    // a1 → a2 → ... → an, read right to left, is ¬a1 ∨ ... ∨ ¬a(n-1) ∨ an:
    // one pass without recursion, however long a typed chain is.
    WordsT premises = out;
    Negate(premises);
    WordsT right;
    while (AtSign(SignT::Implic)) {
        ++at;
        if (!Sum(right))
            return false;
        // Asked after Sum has moved past the operand: if no → follows, it is the conclusion and
        // enters plain. For 1 → 1 → 0 the result is 0 | 0 | 0 = 0.
        const bool last = !AtSign(SignT::Implic);
        for (size_t w = 0; w < words; ++w)
            premises[w] |= last ? right[w] : ~right[w];
    }
    out = std::move(premises);
    return true;
}

bool FormulaEvaluatorT::Sum(WordsT &out)
{
    if (!Conjunction(out))
        return false;
    WordsT right;
    while (AtSign(SignT::Disj) || AtSign(SignT::Plus)) {
        const bool exclusive = AtSign(SignT::Plus);
        ++at;
        if (!Conjunction(right))
            return false;
        // Equal strength, applied in reading order: 1 ∨ 1 ⊕ 1 is (1 | 1) ^ 1 = 0, not 1 ∨ (1 ⊕ 1)
        // = 1.
        for (size_t w = 0; w < words; ++w)
            out[w] = exclusive ? out[w] ^ right[w] : out[w] | right[w];
    }
    return true;
}

bool FormulaEvaluatorT::Conjunction(WordsT &out)
{
    if (!Arrows(out))
        return false;
    WordsT right;
    while (AtSign(SignT::Conj)) {
        ++at;
        if (!Arrows(right))
            return false;
        for (size_t w = 0; w < words; ++w)
            out[w] &= right[w];
    }
    return true;
}

bool FormulaEvaluatorT::Arrows(WordsT &out)
{
    if (!Operand(out))
        return false;
    if (!AtSign(SignT::Pirs) && !AtSign(SignT::Shefer))
        return true;
    const SignT arrow = AtSign(SignT::Pirs) ? SignT::Pirs : SignT::Shefer;
    // Peirce: none of the operands; Sheffer: not all of them.
    WordsT right;
    while (AtSign(arrow)) {
        ++at;
        if (!Operand(right))
            return false;
        for (size_t w = 0; w < words; ++w)
            out[w] = arrow == SignT::Pirs ? out[w] | right[w] : out[w] & right[w];
    }
    if (AtSign(arrow == SignT::Pirs ? SignT::Shefer : SignT::Pirs))
        return Fail("a chain of two kinds of arrow");
    // Negated once, after the whole chain: 0 ↓ 0 ↓ 0 is 1, while taken pairwise it would be (0 ↓
    // 0) ↓ 0 = 0.
    Negate(out);
    return true;
}

bool FormulaEvaluatorT::Operand(WordsT &out)
{
    if (at == tokens.size())
        return Fail("an operand missing at the end");
    const TokenT token = tokens[at++];
    switch (token.kind) {
    case KindT::Literal:
        // Guards the index into columns, where X3 negated is 2 * 2 + 1 = 5.
        if (token.what < 1 || token.what > varCount)
            return Fail("X" + std::to_string(token.what) + " past the table's variables");
        out = columns[static_cast<size_t>(2 * (token.what - 1) + (token.negated ? 1 : 0))];
        return true;
    case KindT::Constant: out.assign(words, token.what ? ~uint64_t{0} : 0); return true;
    case KindT::Open:
    case KindT::BarOpen: {
        const KindT close = token.kind == KindT::Open ? KindT::Close : KindT::BarClose;
        // Starts again at the loosest level, so a whole formula may stand inside. It stops at the
        // first token it cannot use, which must be the end matching this opening.
        if (!Equivalence(out))
            return false;
        if (at == tokens.size() || tokens[at].kind != close)
            return Fail(close == KindT::Close ? "a bracket not closed" : "a bar not ended");
        ++at;
        if (token.kind == KindT::BarOpen)
            Negate(out);
        return true;
    }
    case KindT::Sign: return Fail("a sign where an operand should be");
    case KindT::Close:
    case KindT::BarClose: return Fail("an empty bracket or bar");
    }
    return Fail("an unknown token");
}
