/*
 * Grows a random expression tree by recursion: an operation's operands are built first and handed
 * on as the numbers that build returns. All choices come from the caller's generator, so the same
 * generator state, n and depth repeat the same formula.
 */
#include "tests/present/RandomFormula.h"

#include <functional>
#include <vector>

FormulaT RandomFormula(std::mt19937 &random, int32_t n, int32_t depth)
{
    FormulaT formula;
    // The random leaves may miss the highest variables, so n is set here rather than left to
    // follow from those drawn.
    formula.SetMinVarCount(n);
    const auto variable = [&] {
        // Gives 1 to n; n must be at least 1, as a remainder by zero is undefined.
        return formula.AddVariable(static_cast<int32_t>(1 + random() % static_cast<uint32_t>(n)));
    };
    const std::function<int32_t(int32_t)> build = [&](int32_t left) -> int32_t {
        // Without depth left, a leaf; else as often an operation of two or
        // more operands as not, so that the trees grow to their depth.
        const uint32_t pick = static_cast<uint32_t>(random() % (left <= 0 ? 5 : 16));
        if (pick < 3)
            return variable();
        if (pick < 5)
            return random() % 2 ? formula.AddConstant(random() % 2 != 0)
                                : formula.AddOperation(FormulaOpT::Not, std::vector{variable()});
        if (pick < 8)
            return formula.AddOperation(FormulaOpT::Not, std::vector{build(left - 1)});
        if (pick < 13) {
            constexpr FormulaOpT binary[] = {FormulaOpT::And, FormulaOpT::Or, FormulaOpT::Xor, FormulaOpT::Implies,
                                             FormulaOpT::Equiv};
            const FormulaOpT op = binary[random() % 5];
            const int32_t a = build(left - 1);
            const int32_t b = build(left - 1);
            return formula.AddOperation(op, std::vector{a, b});
        }
        std::vector<int32_t> operands;
        for (uint32_t k = 0, count = 2 + static_cast<uint32_t>(random() % 3); k < count; ++k)
            operands.push_back(build(left - 1));
        return formula.AddOperation(random() % 2 ? FormulaOpT::Peirce : FormulaOpT::Sheffer, operands);
    };
    // The root is the last node added, after its operands.
    build(depth);
    return formula;
}
