/*
 * Walks the tree from the root with an explicit stack, appending text on the way. A frame holds a
 * node and the operand to print next; it stays on the stack while an operand is printed above it
 * and is popped when none is left.
 */
#include "table/FormulaPrinter.h"

#include <vector>

namespace {

const char *SignOf(FormulaOpT op)
{
    switch (op) {
    case FormulaOpT::And: return " ∧ ";
    case FormulaOpT::Or: return " ∨ ";
    case FormulaOpT::Xor: return " ⊕ ";
    case FormulaOpT::Implies: return " → ";
    case FormulaOpT::Equiv: return " ≡ ";
    case FormulaOpT::Peirce: return " ↓ ";
    case FormulaOpT::Sheffer: return " ↑ ";
    default: return "";
    }
}

} // namespace

std::string PrintFormula(const FormulaT &formula)
{
    std::string out;
    if (formula.Empty())
        return out;
    // A stack of its own: the tree of a long chain is as deep as the chain.
    struct FrameT {
        int32_t node;
        int32_t nextOperand;
    };
    std::vector<FrameT> stack{{formula.Root(), 0}};
    while (!stack.empty()) {
        // A copy, because push_back below may move the stack's storage.
        const FrameT frame = stack.back();
        const FormulaNodeT &node = formula.Node(frame.node);
        switch (node.op) {
        case FormulaOpT::False: out += '0'; break;
        case FormulaOpT::True: out += '1'; break;
        case FormulaOpT::Variable: out += 'X' + std::to_string(node.variable); break;
        case FormulaOpT::Not:
            if (frame.nextOperand == 0) {
                out += "¬";
                stack.back().nextOperand = 1;
                stack.push_back({formula.Operand(frame.node, 0), 0});
                // Skips the pop, so this node is met again once its operand is printed.
                continue;
            }
            break;
        default:
            // For X1 ∧ X2 the three visits write "(", then " ∧ ", then ")", with an operand
            // printed after each of the first two.
            if (frame.nextOperand < node.operandCount) {
                out += frame.nextOperand == 0 ? "(" : SignOf(node.op);
                stack.back().nextOperand = frame.nextOperand + 1;
                stack.push_back({formula.Operand(frame.node, frame.nextOperand), 0});
                continue;
            }
            out += ')';
            break;
        }
        stack.pop_back();
    }
    return out;
}
