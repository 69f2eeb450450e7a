#include "table/FormulaProgram.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

// Slots, each a block of BlockWords words: 0 holds zeros, 1 ones, 1 + i the
// pattern of Xi over the block's rows, and those from N + 2 on are registers.

namespace {

constexpr int32_t ZeroSlot = 0;
constexpr int32_t OneSlot = 1;

int32_t VariableSlot(int32_t index) { return 1 + index; }

// Row r of a table of N variables has Xi = bit N - i of r. Within a word of 64
// rows the bits 0..5 of r are the bit's place in the word, the same in every
// word; the higher bits of r are bits of the word's index.
constexpr uint64_t LowBitPattern[6] = {
    0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u,
};

constexpr int BlockBits = 9;
static_assert(FormulaProgramT::BlockWords == int64_t{1} << BlockBits);

} // namespace

FormulaProgramT::FormulaProgramT(const FormulaT &formula) : varCount(formula.VarCount())
{
    if (formula.Empty()) {
        resultSlot = ZeroSlot;
        return;
    }
    const int32_t firstRegister = VariableSlot(varCount) + 1;

    // The formula as a binary tree of word operations. A value is a step and
    // whether it is negated. `need` is how many registers a step's subtree
    // takes, computed with its neediest operand first.
    struct StepT {
        int32_t slot = -1; // a leaf's slot, else -1
        CodeT code = CodeT::And;
        int32_t left = -1;
        int32_t right = -1;
        int32_t need = 0;
    };
    struct ValueT {
        int32_t step;
        bool negated;
    };
    std::vector<StepT> steps;
    steps.reserve(static_cast<size_t>(formula.NodeCount()));
    const auto holds = [&](int32_t s) { return steps[static_cast<size_t>(s)].slot < 0 ? 1 : 0; };
    const auto needOf = [&](int32_t s) { return steps[static_cast<size_t>(s)].need; };
    const auto leaf = [&](int32_t slot) {
        steps.push_back({slot, CodeT::And, -1, -1, 0});
        return ValueT{static_cast<int32_t>(steps.size() - 1), false};
    };
    const auto step = [&](CodeT code, int32_t left, int32_t right) {
        const int32_t first = needOf(left) >= needOf(right) ? left : right;
        const int32_t second = first == left ? right : left;
        const int32_t need = std::max({needOf(first), needOf(second) + holds(first), holds(first) + holds(second) + 1});
        steps.push_back({-1, code, left, right, need});
        return static_cast<int32_t>(steps.size() - 1);
    };
    const auto negation = [](ValueT v) { return ValueT{v.step, !v.negated}; };
    // a ∧ b or a ∨ b with at most one operand negated, which goes to the right;
    // with both negated, the other of the two with its result negated.
    const auto combine = [&](bool conjunction, ValueT a, ValueT b) {
        if (a.negated && b.negated)
            return ValueT{step(conjunction ? CodeT::Or : CodeT::And, a.step, b.step), true};
        if (!a.negated && !b.negated)
            return ValueT{step(conjunction ? CodeT::And : CodeT::Or, a.step, b.step), false};
        const ValueT plain = a.negated ? b : a;
        const ValueT negated = a.negated ? a : b;
        return ValueT{step(conjunction ? CodeT::AndNot : CodeT::OrNot, plain.step, negated.step), false};
    };
    const auto sum = [&](ValueT a, ValueT b) {
        return ValueT{step(CodeT::Xor, a.step, b.step), a.negated != b.negated};
    };

    std::vector<ValueT> valueOf;
    valueOf.reserve(static_cast<size_t>(formula.NodeCount()));
    for (int32_t i = 0; i < formula.NodeCount(); ++i) {
        const FormulaNodeT &node = formula.Node(i);
        const auto operand = [&](int32_t k) { return valueOf[static_cast<size_t>(formula.Operand(i, k))]; };
        ValueT value{};
        switch (node.op) {
        case FormulaOpT::False: value = leaf(ZeroSlot); break;
        case FormulaOpT::True: value = leaf(OneSlot); break;
        case FormulaOpT::Variable:
            value = leaf(VariableSlot(node.variable));
            if (std::find(usedVariables.begin(), usedVariables.end(), node.variable) == usedVariables.end())
                usedVariables.push_back(node.variable);
            break;
        case FormulaOpT::Not: value = negation(operand(0)); break;
        case FormulaOpT::And: value = combine(true, operand(0), operand(1)); break;
        case FormulaOpT::Or: value = combine(false, operand(0), operand(1)); break;
        case FormulaOpT::Xor: value = sum(operand(0), operand(1)); break;
        case FormulaOpT::Implies: value = combine(false, negation(operand(0)), operand(1)); break;
        case FormulaOpT::Equiv: value = negation(sum(operand(0), operand(1))); break;
        case FormulaOpT::Peirce:
        case FormulaOpT::Sheffer:
            value = operand(0);
            for (int32_t k = 1; k < node.operandCount; ++k)
                value = combine(node.op == FormulaOpT::Sheffer, value, operand(k));
            value = negation(value);
            break;
        }
        valueOf.push_back(value);
    }

    // The steps in evaluation order, by a stack of our own: a long chain makes
    // a tree as deep as it is long.
    const int32_t root = valueOf.back().step;
    resultMask = valueOf.back().negated ? ~uint64_t{0} : 0;
    std::vector<int32_t> order;
    std::vector<std::pair<int32_t, bool>> pending{{root, false}};
    while (!pending.empty()) {
        const auto [s, expanded] = pending.back();
        pending.pop_back();
        const StepT &st = steps[static_cast<size_t>(s)];
        if (st.slot >= 0)
            continue;
        if (expanded) {
            order.push_back(s);
            continue;
        }
        pending.push_back({s, true});
        const bool leftFirst = needOf(st.left) >= needOf(st.right);
        pending.push_back({leftFirst ? st.right : st.left, false});
        pending.push_back({leftFirst ? st.left : st.right, false});
    }

    // Registers in that order. The target is taken before the operands'
    // registers are given back, so that no operation writes a block it reads,
    // which lets the compiler vectorise the loops.
    std::vector<int32_t> slotOf(steps.size(), -1);
    std::vector<int32_t> freeRegisters;
    const auto slotOfStep = [&](int32_t s) {
        const StepT &st = steps[static_cast<size_t>(s)];
        return st.slot >= 0 ? st.slot : slotOf[static_cast<size_t>(s)];
    };
    const auto release = [&](int32_t s) {
        if (steps[static_cast<size_t>(s)].slot < 0)
            freeRegisters.push_back(slotOf[static_cast<size_t>(s)]);
    };
    program.reserve(order.size());
    for (const int32_t s : order) {
        const StepT &st = steps[static_cast<size_t>(s)];
        int32_t target = 0;
        if (freeRegisters.empty()) {
            target = firstRegister + registerCount++;
        } else {
            target = freeRegisters.back();
            freeRegisters.pop_back();
        }
        const int32_t left = slotOfStep(st.left);
        const int32_t right = slotOfStep(st.right);
        release(st.left);
        release(st.right);
        slotOf[static_cast<size_t>(s)] = target;
        program.push_back({st.code, target, left, right});
    }
    resultSlot = slotOfStep(root);
}

std::vector<uint64_t> FormulaProgramT::Slots() const
{
    const size_t count = static_cast<size_t>(VariableSlot(varCount) + 1 + registerCount);
    std::vector<uint64_t> slots(count * BlockWords);
    std::fill_n(slots.begin() + OneSlot * BlockWords, BlockWords, ~uint64_t{0});
    for (const int32_t i : usedVariables) {
        const int32_t bit = varCount - i;
        if (bit < 6)
            std::fill_n(slots.begin() + VariableSlot(i) * BlockWords, BlockWords, LowBitPattern[bit]);
    }
    return slots;
}

const uint64_t *FormulaProgramT::RunBlock(int64_t first, uint64_t *slots) const
{
    assert(first % BlockWords == 0);
    constexpr int64_t B = BlockWords;
    for (const int32_t i : usedVariables) {
        const int32_t shift = varCount - i - 6;
        uint64_t *s = slots + VariableSlot(i) * B;
        if (shift < 0)
            continue;
        if (shift >= BlockBits) {
            std::fill_n(s, B, uint64_t{0} - ((static_cast<uint64_t>(first) >> shift) & 1));
        } else {
            for (int64_t j = 0; j < B; ++j)
                s[j] = uint64_t{0} - ((static_cast<uint64_t>(first + j) >> shift) & 1);
        }
    }
    for (const OperationT &op : program) {
        uint64_t *t = slots + op.target * B;
        const uint64_t *a = slots + op.left * B;
        const uint64_t *b = slots + op.right * B;
        switch (op.code) {
        case CodeT::And:
            for (int64_t j = 0; j < B; ++j)
                t[j] = a[j] & b[j];
            break;
        case CodeT::Or:
            for (int64_t j = 0; j < B; ++j)
                t[j] = a[j] | b[j];
            break;
        case CodeT::Xor:
            for (int64_t j = 0; j < B; ++j)
                t[j] = a[j] ^ b[j];
            break;
        case CodeT::AndNot:
            for (int64_t j = 0; j < B; ++j)
                t[j] = a[j] & ~b[j];
            break;
        case CodeT::OrNot:
            for (int64_t j = 0; j < B; ++j)
                t[j] = a[j] | ~b[j];
            break;
        }
    }
    return slots + resultSlot * B;
}

void FormulaProgramT::Evaluate(TruthTableT &table) const { Evaluate(table, std::stop_token()); }

bool FormulaProgramT::Evaluate(TruthTableT &table, const std::stop_token &stop) const
{
    // Nothing of the table before survives, so its column goes first rather
    // than beside the new one.
    table.Clear();
    table.Reset(varCount);
    std::vector<uint64_t> slots = Slots();
    const int64_t words = table.WordCount();
    for (int64_t first = 0; first < words; first += BlockWords) {
        if (stop.stop_requested()) {
            table.Clear();
            return false;
        }
        const uint64_t *result = RunBlock(first, slots.data());
        const int64_t n = std::min(BlockWords, words - first);
        for (int64_t j = 0; j < n; ++j)
            table.SetWord(first + j, result[j] ^ resultMask);
    }
    return true;
}

void FormulaProgramT::MarkDontCares(TruthTableT &table) const
{
    assert(table.VarCount() == varCount);
    std::vector<uint64_t> slots = Slots();
    const int64_t words = table.WordCount();
    for (int64_t first = 0; first < words; first += BlockWords) {
        const uint64_t *result = RunBlock(first, slots.data());
        const int64_t n = std::min(BlockWords, words - first);
        for (int64_t j = 0; j < n; ++j) {
            const int64_t w = first + j;
            const uint64_t before = table.DontCareWord(w);
            const uint64_t marked = (result[j] ^ resultMask) & table.RowsOfWord(w);
            // A word with nothing new is left alone: writing it would touch
            // the pages of a don't-care column that has none there.
            if ((marked & ~before) != 0)
                table.SetDontCareWord(w, before | marked);
        }
    }
}

void FormulaProgramT::EvaluateWords(int64_t first, int64_t count, uint64_t *out) const
{
    const int64_t rows = int64_t{1} << varCount;
    assert(first >= 0 && count >= 0 && first + count <= (rows + 63) / 64);
    const uint64_t mask = rows < 64 ? (uint64_t{1} << rows) - 1 : ~uint64_t{0};
    std::vector<uint64_t> slots = Slots();
    for (int64_t w = first; w < first + count;) {
        const int64_t blockFirst = w - w % BlockWords;
        const uint64_t *result = RunBlock(blockFirst, slots.data());
        const int64_t end = std::min(first + count, blockFirst + BlockWords);
        for (; w < end; ++w)
            *out++ = (result[w - blockFirst] ^ resultMask) & mask;
    }
}

void EvaluateFormula(const FormulaT &formula, TruthTableT &table) { FormulaProgramT(formula).Evaluate(table); }

void MakeFormulaTable(FormulaT formula, TruthTableT &table) { MakeFormulaTable(std::move(formula), table, {}); }

bool MakeFormulaTable(FormulaT formula, TruthTableT &table, const std::stop_token &stop)
{
    if (!FormulaProgramT(formula).Evaluate(table, stop))
        return false;
    table.SetFormula(std::make_shared<const FormulaT>(std::move(formula)));
    return true;
}

void MarkDontCares(const FormulaT &where, TruthTableT &table) { FormulaProgramT(where).MarkDontCares(table); }
