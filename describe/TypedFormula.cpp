#include "describe/TypedFormula.h"

#include "table/Formula.h"
#include "table/TruthTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// How tightly an operation binds, loosest first, by the reading rules of
// TextWriterT; an operand (a variable, a constant, a negation) binds tightest.
enum class BindingT { Equivalence, Implication, Sum, Conjunction, Arrow, Operand };

BindingT BindingOf(FormulaOpT op)
{
    switch (op) {
    case FormulaOpT::Equiv: return BindingT::Equivalence;
    case FormulaOpT::Implies: return BindingT::Implication;
    case FormulaOpT::Or:
    case FormulaOpT::Xor: return BindingT::Sum;
    case FormulaOpT::And: return BindingT::Conjunction;
    case FormulaOpT::Peirce:
    case FormulaOpT::Sheffer: return BindingT::Arrow;
    default: return BindingT::Operand;
    }
}

// The loosest binding that operand k of an operation may have and still read
// as that operand without brackets: left to right, the left operand may be of
// its own level and the right one not; right to left (→), the other way; an
// arrow's operands must be operands, since a chain of one arrow in an
// operand's place would join the chain.
BindingT LoosestOperand(FormulaOpT op, int32_t k)
{
    const bool left = k == 0;
    switch (op) {
    case FormulaOpT::Equiv: return left ? BindingT::Equivalence : BindingT::Implication;
    case FormulaOpT::Implies: return left ? BindingT::Sum : BindingT::Implication;
    case FormulaOpT::Or:
    case FormulaOpT::Xor: return left ? BindingT::Sum : BindingT::Conjunction;
    case FormulaOpT::And: return left ? BindingT::Conjunction : BindingT::Arrow;
    default: return BindingT::Operand;
    }
}

SignT SignOf(FormulaOpT op)
{
    switch (op) {
    case FormulaOpT::Or: return SignT::Disj;
    case FormulaOpT::Xor: return SignT::Plus;
    case FormulaOpT::Implies: return SignT::Implic;
    case FormulaOpT::Equiv: return SignT::Equiv;
    case FormulaOpT::Peirce: return SignT::Pirs;
    case FormulaOpT::Sheffer: return SignT::Shefer;
    default: return SignT::Conj;
    }
}

bool IsChain(FormulaOpT op) { return op == FormulaOpT::Peirce || op == FormulaOpT::Sheffer; }

// A negation drawn as its variable's own bar.
bool IsNegatedVariable(const FormulaT &formula, int32_t node)
{
    return formula.Node(node).op == FormulaOpT::Not &&
           formula.Node(formula.Operand(node, 0)).op == FormulaOpT::Variable;
}

// Per node, how many bars stack over its highest point. The nodes are in
// postfix order, so every operand's count is known before its node's.
std::vector<int32_t> BarsPerNode(const FormulaT &formula)
{
    std::vector<int32_t> bars(static_cast<size_t>(formula.NodeCount()), 0);
    for (int32_t i = 0; i < formula.NodeCount(); ++i) {
        const FormulaNodeT &node = formula.Node(i);
        int32_t most = 0;
        for (int32_t k = 0; k < node.operandCount; ++k)
            most = std::max(most, bars[static_cast<size_t>(formula.Operand(i, k))]);
        bars[static_cast<size_t>(i)] = node.op == FormulaOpT::Not ? most + 1 : most;
    }
    return bars;
}

// The bars one over another are this far apart.
constexpr int BarStep = 3;

// Describes the formula's tree, with a stack of its own: a long chain is a
// tree as deep as it is long.
void DescribeTree(FormulaWriterT &writer, const FormulaT &formula, const std::vector<int32_t> &bars)
{
    struct FrameT {
        int32_t node;
        // The operands described so far.
        int32_t next;
        bool bracketed;
    };
    std::vector<FrameT> stack{{formula.Root(), 0, false}};
    while (!stack.empty()) {
        FrameT &frame = stack.back();
        const int32_t index = frame.node;
        const FormulaNodeT &node = formula.Node(index);
        switch (node.op) {
        case FormulaOpT::False:
        case FormulaOpT::True: writer.Constant(node.op == FormulaOpT::True); break;
        case FormulaOpT::Variable: writer.Literal(node.variable, false); break;
        case FormulaOpT::Not: {
            const int32_t operand = formula.Operand(index, 0);
            if (IsNegatedVariable(formula, index)) {
                writer.Literal(formula.Node(operand).variable, true);
                break;
            }
            // The bar is the negation's brackets: its operand needs none.
            if (frame.next == 0) {
                frame.next = 1;
                writer.BeginGroup();
                stack.push_back({operand, 0, false});
                continue;
            }
            writer.EndGroup();
            writer.BarOverGroup(BarStep * bars[static_cast<size_t>(operand)]);
            break;
        }
        default: {
            const bool chain = IsChain(node.op);
            if (frame.next == 0) {
                if (frame.bracketed)
                    writer.OpenBracket();
                if (chain)
                    writer.BeginChain(SignOf(node.op));
            }
            if (frame.next < node.operandCount) {
                const int32_t k = frame.next++;
                if (k > 0)
                    writer.Sign(SignOf(node.op));
                const int32_t operand = formula.Operand(index, k);
                const bool bracketed = BindingOf(formula.Node(operand).op) < LoosestOperand(node.op, k);
                stack.push_back({operand, 0, bracketed});
                continue;
            }
            if (chain)
                writer.EndChain();
            if (frame.bracketed)
                writer.CloseBracket();
            break;
        }
        }
        stack.pop_back();
    }
}

} // namespace

int32_t StackedBars(const FormulaT &formula) { return formula.Empty() ? 0 : BarsPerNode(formula).back(); }

void DescribeTypedFormula(FormulaWriterT &writer, const TruthTableT &table)
{
    if (TypedFormulaRefusal(table).Refuses())
        return;
    const FormulaT *formula = table.Formula();
    const std::vector<int32_t> bars = BarsPerNode(*formula);
    const int32_t stacked = bars.back();
    const TermFormulaT shape{.title = "Formula:",
                             .termValue = true,
                             .firstY = 30 + BarStep * std::max(0, stacked - 1),
                             .step = 20,
                             .between = SignT::Conj,
                             .noun = "formulas",
                             .noTerms = ""};
    writer.TermList(1, shape, [&](FormulaWriterT &term, int64_t) { DescribeTree(term, *formula, bars); });
}

RefusalT TypedFormulaRefusal(const TruthTableT &table)
{
    const FormulaT *formula = table.Formula();
    if (!formula || formula->Empty())
        return {"the table has no formula", "it was read from a file or edited since"};
    // The formula has a value on every row; the table does not.
    if (RefusalT dontCares = DontCareRefusal("Formula", table); dontCares.Refuses())
        return dontCares;
    if (const int32_t stacked = StackedBars(*formula); stacked > MaxStackedBars)
        return {"the formula's negations stack " + std::to_string(stacked) + " deep, more than " +
                    std::to_string(MaxStackedBars),
                ""};
    return {};
}
