/*
 * Builds a formula's tree by appending: each Add call pushes one node and returns its index
 * through Root(), which is right because the new node is the last. Operand indices go into one
 * shared list, where a node finds its own by start and count.
 */
#include "table/Formula.h"

#include <algorithm>

int32_t FormulaT::VarCount() const { return std::max({highestVariable, minVarCount, int32_t{1}}); }

void FormulaT::SetMinVarCount(int32_t n)
{
    assert(n >= 0 && n <= MaxVarCount);
    minVarCount = n;
}

int32_t FormulaT::AddConstant(bool value)
{
    nodes.push_back({value ? FormulaOpT::True : FormulaOpT::False, 0, static_cast<int32_t>(operands.size()), 0});
    return Root();
}

int32_t FormulaT::AddVariable(int32_t index)
{
    assert(index >= 1 && index <= MaxVarCount);
    highestVariable = std::max(highestVariable, index);
    nodes.push_back({FormulaOpT::Variable, index, static_cast<int32_t>(operands.size()), 0});
    return Root();
}

int32_t FormulaT::AddOperation(FormulaOpT op, std::span<const int32_t> operandNodes)
{
    const size_t count = operandNodes.size();
    assert(op != FormulaOpT::False && op != FormulaOpT::True && op != FormulaOpT::Variable);
    assert(op == FormulaOpT::Not       ? count == 1
           : op == FormulaOpT::Peirce  ? count >= 2
           : op == FormulaOpT::Sheffer ? count >= 2
                                       : count == 2);
    assert(std::all_of(operandNodes.begin(), operandNodes.end(), [&](int32_t k) { return k >= 0 && k < NodeCount(); }));
    // The start is the list's size before the insert below, so the node goes first: with 5 entries
    // there, a binary operation starts at 5 and fills 5 and 6.
    nodes.push_back({op, 0, static_cast<int32_t>(operands.size()), static_cast<int32_t>(count)});
    operands.insert(operands.end(), operandNodes.begin(), operandNodes.end());
    return Root();
}
