#pragma once

#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

// The operations of a formula, with the number of operands each takes.
enum class FormulaOpT : uint8_t {
    False,    // the constant 0; no operands
    True,     // the constant 1; no operands
    Variable, // X(variable); no operands
    Not,      // one operand
    And,      // two operands, as the rest down to Equiv
    Or,
    Xor,     // sum modulo 2
    Implies, // operand 0 -> operand 1
    Equiv,
    Peirce,  // two or more: a ↓ b ↓ c is one operation, ¬(a ∨ b ∨ c)
    Sheffer, // two or more: a ↑ b ↑ c is ¬(a ∧ b ∧ c)
};

struct FormulaNodeT {
    FormulaOpT op = FormulaOpT::False;
    int32_t variable = 0;     // 1..30 for a Variable, else 0
    int32_t firstOperand = 0; // index into the formula's operand list
    int32_t operandCount = 0;
};

// A parsed Boolean formula over X1 .. X(VarCount()), as a tree in one array:
// a node's operands are nodes added before it, each node but the last is an
// operand of exactly one later node, and the last node added is the root. So
// the nodes in index order are a postfix order of the tree, and a walk in that
// order needs no recursion however deep the tree is.
class FormulaT {
public:
    static constexpr int32_t MaxVarCount = 30;

    bool Empty() const { return nodes.empty(); }
    int32_t NodeCount() const { return static_cast<int32_t>(nodes.size()); }
    int32_t Root() const { return NodeCount() - 1; }
    const FormulaNodeT &Node(int32_t i) const { return nodes[static_cast<size_t>(i)]; }
    int32_t Operand(int32_t node, int32_t k) const
    {
        assert(k >= 0 && k < Node(node).operandCount);
        return operands[static_cast<size_t>(Node(node).firstOperand + k)];
    }

    // The variables of the function: the highest index used, raised to the
    // count asked for by SetMinVarCount, and at least 1.
    int32_t VarCount() const;
    int32_t HighestVariable() const { return highestVariable; }
    void SetMinVarCount(int32_t n);

    // Each returns the new node's index. Operands must be nodes already added
    // and not yet the operand of another node.
    int32_t AddConstant(bool value);
    int32_t AddVariable(int32_t index);
    int32_t AddOperation(FormulaOpT op, std::span<const int32_t> operandNodes);

private:
    std::vector<FormulaNodeT> nodes;
    std::vector<int32_t> operands;
    int32_t highestVariable = 0;
    int32_t minVarCount = 1;
};
