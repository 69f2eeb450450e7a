#include "analysis/FormulaKind.h"

#include <algorithm>
#include <cassert>

namespace {

// What each node is, found in the tree's postfix order.
struct NodeKindT {
    bool literal = false;
    bool term = false;
    bool clause = false;
    bool dnf = false;
    bool cnf = false;
    // For a term or a clause: the variables standing plain and negated (bit
    // i - 1 for Xi), and whether one of them stands twice.
    uint32_t plain = 0;
    uint32_t negated = 0;
    bool repeated = false;
};

NodeKindT Literal(int32_t variable, bool negated)
{
    const uint32_t bit = uint32_t{1} << (variable - 1);
    return {.literal = true,
            .term = true,
            .clause = true,
            .dnf = true,
            .cnf = true,
            .plain = negated ? 0 : bit,
            .negated = negated ? bit : 0};
}

// The node of an And (conjunction true) or an Or of two operands.
NodeKindT Joined(const NodeKindT &left, const NodeKindT &right, bool conjunction)
{
    NodeKindT joined;
    const bool termLike = conjunction ? left.term && right.term : left.clause && right.clause;
    if (conjunction) {
        joined.term = termLike;
        joined.cnf = left.cnf && right.cnf;
    } else {
        joined.clause = termLike;
        joined.dnf = left.dnf && right.dnf;
    }
    // A term of terms is a DNF of one term, a clause of clauses a CNF of one.
    joined.dnf = joined.dnf || joined.term;
    joined.cnf = joined.cnf || joined.clause;
    if (termLike) {
        joined.plain = left.plain | right.plain;
        joined.negated = left.negated | right.negated;
        joined.repeated =
            left.repeated || right.repeated || ((left.plain | left.negated) & (right.plain | right.negated)) != 0;
    }
    return joined;
}

// The row of a full term or clause over n variables: Xi is bit n - i, set
// where a term's Xi stands plain (it is 1 there), where a clause's stands
// negated (it is 0 there).
int64_t RowOf(uint32_t setVariables, int32_t n)
{
    int64_t row = 0;
    for (int32_t i = 1; i <= n; ++i)
        if (setVariables & (uint32_t{1} << (i - 1)))
            row |= int64_t{1} << (n - i);
    return row;
}

bool IsPerfectOf(bool full, std::vector<int64_t> rows, const TruthTableT &table, bool value)
{
    if (!full || static_cast<int64_t>(rows.size()) != table.CountValue(value))
        return false;
    std::ranges::sort(rows);
    if (std::ranges::adjacent_find(rows) != rows.end())
        return false;
    // A don't-care row is the other value's: the DSNF takes it as 0, the KSNF as 1.
    const RowValueT given = value ? RowValueT::One : RowValueT::Zero;
    return std::ranges::all_of(rows, [&](int64_t row) { return table.RowValue(row) == given; });
}

} // namespace

FormulaKindT AnalyseFormulaKind(const FormulaT &formula, int32_t varCount)
{
    assert(!formula.Empty() && varCount >= 1 && varCount <= TruthTableT::MaxVarCount);
    FormulaKindT kind;
    const int32_t root = formula.Root();
    std::vector<NodeKindT> nodes(static_cast<size_t>(formula.NodeCount()));
    // The operation each node is an operand of; -1 for the root.
    std::vector<int32_t> parent(nodes.size(), -1);
    for (int32_t i = 0; i < formula.NodeCount(); ++i) {
        const FormulaNodeT &node = formula.Node(i);
        for (int32_t k = 0; k < node.operandCount; ++k)
            parent[static_cast<size_t>(formula.Operand(i, k))] = i;
        NodeKindT &kindOfNode = nodes[static_cast<size_t>(i)];
        switch (node.op) {
        case FormulaOpT::Variable:
            ++kind.literals;
            kindOfNode = Literal(node.variable, false);
            break;
        case FormulaOpT::Not:
            if (const FormulaNodeT &operand = formula.Node(formula.Operand(i, 0)); operand.op == FormulaOpT::Variable)
                kindOfNode = Literal(operand.variable, true);
            break;
        case FormulaOpT::And:
        case FormulaOpT::Or:
            kindOfNode = Joined(nodes[static_cast<size_t>(formula.Operand(i, 0))],
                                nodes[static_cast<size_t>(formula.Operand(i, 1))], node.op == FormulaOpT::And);
            break;
        default: break; // constants and the other operations: none of the kinds
        }
    }

    const FormulaOpT rootOp = formula.Node(root).op;
    if (rootOp == FormulaOpT::False || rootOp == FormulaOpT::True) {
        kind.dnf = kind.cnf = true;
        // 0 is the disjunction of no terms, 1 the conjunction of no clauses;
        // the other reading of each has one empty term or clause, not full.
        kind.fullTerms = rootOp == FormulaOpT::False;
        kind.fullClauses = rootOp == FormulaOpT::True;
        return kind;
    }
    const NodeKindT &top = nodes[static_cast<size_t>(root)];
    kind.dnf = top.dnf;
    kind.cnf = top.cnf;

    // The terms of a DNF are its largest term subtrees, those not under an
    // And (nor the variable of a negated literal, under its Not); the clauses
    // of a CNF those not under an Or. In postfix order they come as written.
    const uint32_t all = (uint32_t{1} << varCount) - 1;
    const auto collect = [&](bool terms, std::vector<int64_t> &rows) {
        const FormulaOpT joining = terms ? FormulaOpT::And : FormulaOpT::Or;
        for (int32_t i = 0; i < formula.NodeCount(); ++i) {
            const NodeKindT &node = nodes[static_cast<size_t>(i)];
            if (!(terms ? node.term : node.clause))
                continue;
            const int32_t up = parent[static_cast<size_t>(i)];
            if (up >= 0 && (formula.Node(up).op == joining || formula.Node(up).op == FormulaOpT::Not))
                continue;
            if (node.repeated || (node.plain | node.negated) != all) {
                rows.clear();
                return false;
            }
            rows.push_back(RowOf(terms ? node.plain : node.negated, varCount));
        }
        return true;
    };
    if (kind.dnf)
        kind.fullTerms = collect(true, kind.termRows);
    if (kind.cnf)
        kind.fullClauses = collect(false, kind.clauseRows);
    return kind;
}

bool IsDsnfOf(const FormulaKindT &kind, const TruthTableT &table)
{
    return kind.dnf && IsPerfectOf(kind.fullTerms, kind.termRows, table, true);
}

bool IsKsnfOf(const FormulaKindT &kind, const TruthTableT &table)
{
    return kind.cnf && IsPerfectOf(kind.fullClauses, kind.clauseRows, table, false);
}
