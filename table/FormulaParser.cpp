/*
 * Turns formula text into a FormulaT in one pass, with one token of lookahead and no backtracking.
 * Expression reads operands through Unary and Primary and joins them by the level of the sign
 * between them; Primary calls Expression again for what stands in parentheses. A node is added
 * once its operands are complete, so they come before it and the root comes last. A failure is
 * recorded once and passed up as -1, and Parse turns it into the result.
 */
#include "table/FormulaParser.h"

#include "table/FormulaScanner.h"

#include <vector>

namespace {

using KindT = FormulaTokenKindT;

// Binding levels of the signs between operands, loosest first.
enum LevelT : int { NoLevel = 0, EquivLevel, ImpliesLevel, DisjunctionLevel, ConjunctionLevel, ArrowLevel };

// NoLevel marks a token that cannot join two operands, such as a closing parenthesis or the end;
// it is what stops the loop in Expression.
LevelT LevelOf(KindT kind)
{
    switch (kind) {
    case KindT::Equiv: return EquivLevel;
    case KindT::Implies: return ImpliesLevel;
    case KindT::Or:
    case KindT::Xor: return DisjunctionLevel;
    case KindT::And: return ConjunctionLevel;
    case KindT::Peirce:
    case KindT::Sheffer: return ArrowLevel;
    default: return NoLevel;
    }
}

// Only for kinds to which LevelOf gives a level: anything not listed comes out as Sheffer.
FormulaOpT OpOf(KindT kind)
{
    switch (kind) {
    case KindT::And: return FormulaOpT::And;
    case KindT::Or: return FormulaOpT::Or;
    case KindT::Xor: return FormulaOpT::Xor;
    case KindT::Implies: return FormulaOpT::Implies;
    case KindT::Equiv: return FormulaOpT::Equiv;
    case KindT::Peirce: return FormulaOpT::Peirce;
    default: return FormulaOpT::Sheffer;
    }
}

const char *const ExpectedOperand = "expected a variable, a constant, \"¬\" or \"(\"";

// Recursive descent by binding levels. Each function returns the index of the
// node it read, or -1 once reading has failed; the first failure is kept.
// Chains of one level are read in a loop, so only parentheses deepen the
// recursion, by a few calls a pair.
class FormulaParserT {
public:
    // The first token is read here, since every reading function expects `token` to hold the first
    // one it has not used.
    explicit FormulaParserT(std::string_view text) : scanner(text) { Advance(); }

    FormulaParseResultT Parse(int32_t minVarCount)
    {
        FormulaParseResultT result;
        // Expression stops without failing at a token that joins nothing, so leftover text has to
        // be caught here: in "X1 X2" it returns after X1.
        if (Expression(EquivLevel) >= 0 && token.kind != KindT::End) {
            if (token.kind == KindT::Close)
                Fail(token.column, "\")\" without \"(\"");
            else
                FailAtToken("expected an operator or the end of the formula");
        }
        if (errorColumn > 0) {
            result.parseFailed = true;
            result.errorColumn = errorColumn;
            result.error = "column " + std::to_string(errorColumn) + ": " + error;
            return result;
        }
        // Reached only on success; after a failure the nodes already added stay in the parser and
        // the result's formula is empty.
        formula.SetMinVarCount(minVarCount);
        result.formula = std::move(formula);
        return result;
    }

private:
    void Advance() { token = scanner.Next(); }

    int32_t Fail(int32_t column, std::string what)
    {
        // Columns start at 1, so 0 means that nothing has failed yet.
        if (errorColumn == 0) {
            errorColumn = column;
            error = std::move(what);
        }
        return -1;
    }
    // A token the scanner could not read fails for its own reason.
    int32_t FailAtToken(std::string expected)
    {
        if (token.kind == KindT::Error)
            return Fail(token.column, token.error);
        return Fail(token.column, std::move(expected));
    }

    // Operands joined by signs of `minLevel` or tighter.
    int32_t Expression(int minLevel)
    {
        int32_t left = Unary();
        while (left >= 0) {
            // Kept because Advance overwrites `token` before the operation is added.
            const KindT sign = token.kind;
            const LevelT level = LevelOf(sign);
            if (level == NoLevel || level < minLevel)
                break;
            if (level == ArrowLevel) {
                // Both chain functions read on until the sign is no longer theirs, so the loop
                // goes on with a different one.
                left = ArrowChain(left);
            } else if (level == ImpliesLevel) {
                left = ImplicationChain(left);
            } else {
                Advance();
                // One level tighter, so that the right operand ends at the next sign of this level
                // and the loop takes that sign with all before it as left operand: a ∨ b ⊕ c
                // becomes (a ∨ b) ⊕ c.
                const int32_t right = Expression(level + 1);
                if (right < 0)
                    return -1;
                const int32_t operands[] = {left, right};
                left = formula.AddOperation(OpOf(sign), operands);
            }
        }
        return left;
    }

    // No sign between operands binds tighter than an arrow, so Unary reads each operand whole.
    int32_t ArrowChain(int32_t first)
    {
        const KindT sign = token.kind;
        std::vector<int32_t> operands{first};
        while (LevelOf(token.kind) == ArrowLevel) {
            if (token.kind != sign)
                return Fail(token.column, "\"↓\" and \"↑\" mixed without parentheses");
            Advance();
            const int32_t next = Unary();
            if (next < 0)
                return -1;
            operands.push_back(next);
        }
        return formula.AddOperation(OpOf(sign), operands);
    }

    // Operands are gathered first and joined from the right afterwards, so a long chain does not
    // deepen the recursion.
    int32_t ImplicationChain(int32_t first)
    {
        std::vector<int32_t> operands{first};
        while (token.kind == KindT::Implies) {
            Advance();
            const int32_t next = Expression(ImpliesLevel + 1);
            if (next < 0)
                return -1;
            operands.push_back(next);
        }
        int32_t right = operands.back();
        // The test comes before the decrement: for a → b → c, k is 1 and then 0, which adds b → c
        // and then a → (b → c).
        for (size_t k = operands.size() - 1; k-- > 0;) {
            const int32_t pair[] = {operands[k], right};
            right = formula.AddOperation(FormulaOpT::Implies, pair);
        }
        return right;
    }

    // An operand with its negations: those after it bind first, which gives
    // the same function as the other way round.
    int32_t Unary()
    {
        // Counted rather than recursed into, so a long run of signs takes no stack.
        int64_t prefixes = 0;
        for (; token.kind == KindT::Not; Advance())
            ++prefixes;
        int32_t node = Primary();
        if (node < 0)
            return -1;
        for (; token.kind == KindT::Prime; Advance())
            node = Negation(node);
        for (; prefixes > 0; --prefixes)
            node = Negation(node);
        return node;
    }

    int32_t Negation(int32_t operand)
    {
        const int32_t operands[] = {operand};
        return formula.AddOperation(FormulaOpT::Not, operands);
    }

    int32_t Primary()
    {
        int32_t node = -1;
        switch (token.kind) {
        case KindT::Variable: node = formula.AddVariable(token.variable); break;
        case KindT::False: node = formula.AddConstant(false); break;
        case KindT::True: node = formula.AddConstant(true); break;
        case KindT::Open:
            // Tested before counting, so exactly MaxFormulaNesting pairs may be open at once. The
            // failing returns below leave `nesting` raised, which has no effect as reading ends
            // there.
            if (nesting == MaxFormulaNesting)
                return Fail(token.column, "parentheses nested deeper than " + std::to_string(MaxFormulaNesting));
            ++nesting;
            Advance();
            node = Expression(EquivLevel);
            if (node < 0)
                return -1;
            if (token.kind == KindT::End)
                return Fail(token.column, "missing \")\"");
            if (token.kind != KindT::Close)
                return FailAtToken("expected an operator or \")\"");
            --nesting;
            break;
        default: return FailAtToken(ExpectedOperand);
        }
        // Steps past the variable, the constant or the closing parenthesis, whichever ended the
        // operand.
        Advance();
        return node;
    }

    FormulaScannerT scanner;
    FormulaTokenT token;
    FormulaT formula;
    std::string error;
    int32_t errorColumn = 0;
    int32_t nesting = 0;
};

} // namespace

// Each call has a parser of its own, so no state passes from one formula to the next.
FormulaParseResultT ParseFormula(std::string_view text, int32_t minVarCount)
{
    assert(minVarCount >= 0 && minVarCount <= FormulaT::MaxVarCount);
    return FormulaParserT(text).Parse(minVarCount);
}
