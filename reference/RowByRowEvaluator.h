#pragma once

// The plain evaluator that FormulaProgramT is checked and measured against:
// one row at a time, every node of the formula in index order, one bool each.

#include <cstdint>
#include <vector>

#include "table/Formula.h"
#include "table/TruthTable.h"

// The formula's value in `row` of a table of formula.VarCount() variables.
// `values` is scratch space, kept by the caller to spare an allocation a row.
inline bool EvaluateRow(const FormulaT &formula, int64_t row, std::vector<uint8_t> &values)
{
    const int32_t n = formula.VarCount();
    values.resize(static_cast<size_t>(formula.NodeCount()));
    for (int32_t i = 0; i < formula.NodeCount(); ++i) {
        const FormulaNodeT &node = formula.Node(i);
        const auto operand = [&](int32_t k) { return values[static_cast<size_t>(formula.Operand(i, k))] != 0; };
        bool v = false;
        switch (node.op) {
        case FormulaOpT::False: v = false; break;
        case FormulaOpT::True: v = true; break;
        case FormulaOpT::Variable: v = (row >> (n - node.variable)) & 1; break;
        case FormulaOpT::Not: v = !operand(0); break;
        case FormulaOpT::And: v = operand(0) && operand(1); break;
        case FormulaOpT::Or: v = operand(0) || operand(1); break;
        case FormulaOpT::Xor: v = operand(0) != operand(1); break;
        case FormulaOpT::Implies: v = !operand(0) || operand(1); break;
        case FormulaOpT::Equiv: v = operand(0) == operand(1); break;
        case FormulaOpT::Peirce:
        case FormulaOpT::Sheffer: {
            const bool peirce = node.op == FormulaOpT::Peirce;
            bool all = !peirce; // ↑: the conjunction of the operands, ↓: the disjunction
            for (int32_t k = 0; k < node.operandCount; ++k)
                all = peirce ? all || operand(k) : all && operand(k);
            v = !all;
            break;
        }
        }
        values[static_cast<size_t>(i)] = v;
    }
    return formula.Empty() ? false : values.back() != 0;
}

// Sets every row of a table of formula.VarCount() variables, one at a time.
inline void EvaluateRowByRow(const FormulaT &formula, TruthTableT &table)
{
    table.Clear();
    table.Reset(formula.VarCount());
    std::vector<uint8_t> values;
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, EvaluateRow(formula, row, values));
}
