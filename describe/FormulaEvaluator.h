#pragma once

#include "describe/FormulaWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The values on every row of the formula that a presentation describes to it,
// computed from the description alone, 64 rows a word: a literal is the
// column of its variable's bits, and each operator works on whole words. It
// reads the description by the formula text's rules: "¬" and a long bar over
// a group tightest; then a chain of one arrow (↓ or ↑), a single operator of
// all its operands; then ∧; then ∨ and ⊕, left to right; then →, right to
// left; then ≡, left to right; brackets as told.
class FormulaEvaluatorT : public FormulaWriterT {
public:
    // 2^16 rows take 1024 words a value.
    static constexpr int32_t MaxVarCount = 16;

    // For tables of varCount variables, 1 .. MaxVarCount.
    explicit FormulaEvaluatorT(int32_t varCount);

    // The described formula's value on row r at bit r % 64 of word r / 64,
    // the bits past the last row 0. False, with the reason in Problem(), when
    // the description does not read as a formula.
    bool Evaluate(std::vector<uint64_t> &values);
    const std::string &Problem() const { return problem; }

    void TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm) override;
    void TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm) override;
    void Literal(int k, bool negated) override;
    void Constant(bool value) override;
    void Sign(SignT sign) override;
    void OpenBracket() override;
    void CloseBracket() override;
    void BeginGroup() override { groups.Begin(tokens.size()); }
    void EndGroup() override { groups.End(tokens.size()); }
    void BarOverGroup(int h) override;
    void BeginChain(SignT sign) override;
    void EndChain() override;

private:
    enum class KindT : uint8_t { Literal, Constant, Sign, Open, Close, BarOpen, BarClose };
    struct TokenT {
        KindT kind;
        // The variable, the constant's value or the sign.
        int32_t what = 0;
        bool negated = false;
    };
    using WordsT = std::vector<uint64_t>;

    // The parser: each level reads its operands from the one below.
    bool Equivalence(WordsT &out);
    bool Implication(WordsT &out);
    bool Sum(WordsT &out);
    bool Conjunction(WordsT &out);
    bool Arrows(WordsT &out);
    bool Operand(WordsT &out);
    bool AtSign(SignT sign) const;
    bool Fail(const std::string &why);
    void Negate(WordsT &value) const;

    int32_t varCount;
    size_t words;
    // The last word's rows.
    uint64_t lastMask;
    // Per variable, plain and negated.
    std::vector<WordsT> columns;
    std::vector<TokenT> tokens;
    size_t at = 0;
    std::string problem;
    GroupMarksT<size_t> groups;
    // The chains begun and not yet ended: where each begins and its arrow.
    struct ChainT {
        size_t start;
        SignT sign;
    };
    std::vector<ChainT> chains;
};
