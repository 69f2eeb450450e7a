#pragma once

#include "describe/FormulaWriter.h"

#include <string>
#include <string_view>
#include <vector>

// The spellings of a written formula: plain text or LaTeX. One entry per
// kind of token, so a new syntax is one more table.
struct TextSyntaxT {
    std::string_view variable;      // before the index: "X", "X_{"
    std::string_view afterVariable; // "", "}"
    std::string_view negated;       // before a barred literal: "¬", "\overline{"
    std::string_view afterNegated;  // "", "}"
    std::string_view barOpen;       // over a long bar's group: "¬(", "\overline{"
    std::string_view barClose;      // ")", "}"
    std::string_view open;          // "(", "\left( "
    std::string_view close;         // ")", " \right)"
    // By SignT: Conj, Disj, Equiv, Implic, Plus, Pirs, Shefer, each with one
    // blank on either side.
    std::string_view signs[7];
};

// UTF-8: ¬X3, ∧ ∨ ≡ → ⊕ ↓ ↑, brackets as drawn.
extern const TextSyntaxT PlainTextSyntax;
// Math-mode content without "$": \overline{X_{3}}, \land, \left( ... \right).
extern const TextSyntaxT LatexSyntax;

// Writes what a presentation says of its formula on one line, in a syntax
// whose reading rules are: "¬" tightest; then a chain of one arrow, a single
// operator of all its operands; then "∧"; then "∨" and "⊕", left to right;
// then "→", right to left; then "≡", left to right. A formula without terms is
// its constant, 0 or 1.
class TextWriterT : public FormulaWriterT {
public:
    explicit TextWriterT(const TextSyntaxT &syntax) : syntax(syntax) {}

    const std::string &Text() const { return out; }
    // Appends the description of a single term, as the formula's terms are.
    template <typename DescribeF> void Term(DescribeF &&describe)
    {
        BeginTerm();
        describe(*this);
        EndTerm();
    }
    void Append(std::string_view text) { out += text; }
    void AppendSign(SignT sign);

    void TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm) override;
    void TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm) override;
    void Literal(int k, bool negated) override;
    void Constant(bool value) override { tokens.push_back({value ? "1" : "0", true}); }
    void Sign(SignT sign) override;
    void OpenBracket() override { tokens.push_back({std::string(syntax.open), false}); }
    void CloseBracket() override { tokens.push_back({std::string(syntax.close), false}); }
    void BeginGroup() override { groups.Begin(tokens.size()); }
    void EndGroup() override { groups.End(tokens.size()); }
    // A bar over one operand (a literal, a constant, a barred group) is
    // written as a negated literal's sign, ¬¬X1 or ¬¬(X1 ∨ X2); over more, with
    // the bar's own brackets.
    void BarOverGroup(int h) override;
    void BeginChain(SignT sign) override;
    void EndChain() override;

private:
    struct TokenT {
        std::string text;
        // A literal, a constant or a whole barred group, which reads as one
        // operand.
        bool operand;
    };

    void BeginTerm();
    void EndTerm();

    const TextSyntaxT &syntax;
    std::string out;
    // The term being told, a token at a time, so that a bar can open its
    // group where the group began. A barred group becomes one token.
    std::vector<TokenT> tokens;
    GroupMarksT<size_t> groups;
    // The chains begun and not yet ended: where each begins and its arrow.
    struct ChainT {
        size_t start;
        SignT sign;
    };
    std::vector<ChainT> chains;
};
