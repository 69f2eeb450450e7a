#include "describe/TextWriter.h"

#include "table/TruthTable.h"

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

void TextWriterT::AppendSign(SignT sign) { out += syntax.signs[static_cast<int>(sign)]; }

void TextWriterT::TermPerRow(const TruthTableT &table, const TermFormulaT &shape, const DescribeTermT &describeTerm)
{
    const int64_t terms = table.CountValue(shape.termValue);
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
    tokens.push_back(std::move(literal));
}

void TextWriterT::Sign(SignT sign) { tokens.emplace_back(syntax.signs[static_cast<int>(sign)]); }

void TextWriterT::BarOverGroup(int)
{
    // The end first: inserting at the start moves it. A later bar from the
    // same start opens before this one, so it covers it.
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(groupEnd), std::string(syntax.barClose));
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(groupStart), std::string(syntax.barOpen));
}

void TextWriterT::BeginChain(SignT sign)
{
    chainStart = tokens.size();
    chainSign = sign;
}

void TextWriterT::EndChain()
{
    // The arrow of one operand is its negation; written alone, the operand
    // would read as itself, so it is written as the arrow of it twice.
    if (tokens.size() == chainStart + 1) {
        const std::string operand = tokens.back();
        Sign(chainSign);
        tokens.push_back(operand);
    }
}

void TextWriterT::BeginTerm()
{
    tokens.clear();
    groupStart = groupEnd = chainStart = 0;
}

void TextWriterT::EndTerm()
{
    for (const std::string &token : tokens)
        out += token;
    tokens.clear();
}
