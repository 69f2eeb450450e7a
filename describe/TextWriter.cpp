/*
 * Turns a describer's calls into one line of text. Within a term, literals, signs and brackets
 * collect as tokens, because a bar is told after its group and must still open before it; EndTerm
 * then joins the tokens onto the output. Signs between terms go straight to the output. The
 * spellings come from the syntax table, so the same calls give plain text or LaTeX.
 */
#include "describe/TextWriter.h"

#include "table/TruthTable.h"

#include <cassert>

const TextSyntaxT PlainTextSyntax{
    .variable = "X",
    .afterVariable = "",
    .negated = "\u00ac",
    .afterNegated = "",
    .barOpen = "\u00ac(",
    .barClose = ")",
    .open = "(",
    .close = ")",
    .signs = {" \u2227 ", " \u2228 ", " \u2261 ", " \u2192 ", " \u2295 ", " \u2193 ", " \u2191 "},
};

const TextSyntaxT LatexSyntax{
    .variable = "X_{",
    .afterVariable = "}",
    .negated = "\\overline{",
    .afterNegated = "}",
    .barOpen = "\\overline{",
    .barClose = "}",
    .open = "\\left( ",
    .close = " \\right)",
    .signs = {" \\land ", " \\lor ", " \\equiv ", " \\rightarrow ", " \\oplus ", " \\downarrow ", " \\uparrow "},
};

// The enumerator's value is the index, so the order of SignT and of each table's signs must agree.
void TextWriterT::AppendSign(SignT sign) { out += syntax.signs[static_cast<int>(sign)]; }

void TextWriterT::TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm)
{
    const int64_t terms = table.CountValue(shape.termValue);
    // No row has the value the terms stand for, so the function is the other constant: without a
    // row of 1 it is 0, without a row of 0 it is 1.
    if (terms == 0) {
        out += shape.termValue ? "0" : "1";
        return;
    }
    bool first = true;
    table.ForEachRowWithValue(shape.termValue, [&](int64_t row) {
        if (!first)
            AppendSign(shape.between);
        first = false;
        BeginTerm();
        describeTerm(*this, row, terms);
        EndTerm();
        return true;
    });
}

void TextWriterT::TermList(int64_t terms, const TermFormulaT &shape, const DescribeListedTermT &describeTerm)
{
    if (terms == 0) {
        out += shape.termValue ? "0" : "1";
        return;
    }
    for (int64_t term = 0; term < terms; ++term) {
        if (term > 0)
            AppendSign(shape.between);
        BeginTerm();
        describeTerm(*this, term);
        EndTerm();
    }
}

void TextWriterT::Literal(int k, bool negated)
{
    std::string literal(syntax.variable);
    literal += std::to_string(k);
    literal += syntax.afterVariable;
    if (negated)
        literal = std::string(syntax.negated) + literal + std::string(syntax.afterNegated);
    tokens.push_back({std::move(literal), true});
}

void TextWriterT::Sign(SignT sign) { tokens.push_back({std::string(syntax.signs[static_cast<int>(sign)]), false}); }

void TextWriterT::BarOverGroup(int)
{
    // The groups around this one begin before it, where nothing moves; the
    // group becomes one token, which a later bar from the same beginning
    // covers.
    const size_t start = groups.Begun();
    const size_t end = groups.Ended();
    const auto first = tokens.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = tokens.begin() + static_cast<std::ptrdiff_t>(end);
    // The tokens of X1 ∨ X2 run from 0 to 3 and become ¬(X1 ∨ X2); a lone X1 becomes ¬X1. A lone
    // token that is a sign or a bracket does not count as an operand.
    const bool oneOperand = end == start + 1 && first->operand;
    std::string barred(oneOperand ? syntax.negated : syntax.barOpen);
    for (auto token = first; token != last; ++token)
        barred += token->text;
    barred += oneOperand ? syntax.afterNegated : syntax.barClose;
    tokens.erase(first, last);
    // The erase has invalidated the iterators, so the place is worked out again from the index.
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(start), {std::move(barred), true});
    groups.Barred(start + 1);
}

void TextWriterT::BeginChain(SignT sign) { chains.push_back({tokens.size(), sign}); }

void TextWriterT::EndChain()
{
    assert(!chains.empty());
    const ChainT chain = chains.back();
    chains.pop_back();
    // The arrow of one operand is its negation; written alone, the operand
    // would read as itself, so it is written as the arrow of it twice.
    if (tokens.size() == chain.start + 1) {
        // X1 alone under ↓ becomes X1 ↓ X1. The operand is copied first, because after the call to
        // Sign the last token is the sign.
        const TokenT operand = tokens.back();
        Sign(chain.sign);
        tokens.push_back(operand);
    }
}

void TextWriterT::BeginTerm()
{
    tokens.clear();
    groups.Clear();
    chains.clear();
}

void TextWriterT::EndTerm()
{
    for (const TokenT &token : tokens)
        out += token.text;
    tokens.clear();
}
