#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "table/Formula.h"
#include "table/TruthTable.h"

// A formula compiled to a flat list of word operations for filling its truth
// table 64 rows at a time. Each operation works on a block of words: the
// variables' bit patterns over those rows and registers holding the values of
// subformulas. Negations cost no operation of their own: they are carried to
// where a value is used, as an "and not" or "or not" there or by De Morgan's
// laws, and the one left at the top is applied as the words are stored. The
// registers are given out so that few are live at once (the operand needing
// more registers is computed first), which keeps the slots of a block in the
// second-level cache.
class FormulaProgramT {
public:
    // Words a block holds, 32 768 rows: measured against 64 to 1024, the
    // fewest passes over the program for slots that still stay in the cache.
    static constexpr int64_t BlockWords = 512;

    explicit FormulaProgramT(const FormulaT &formula);

    int32_t VarCount() const { return varCount; }
    int32_t OperationCount() const { return static_cast<int32_t>(program.size()); }
    int32_t RegisterCount() const { return registerCount; }

    // Lays the table out for VarCount() variables and sets every row to the
    // formula's value.
    void Evaluate(TruthTableT &table) const;
    // Makes every row where the formula is 1 a don't-care, whatever its value
    // was; the other rows stay as they are. The table must have VarCount()
    // variables. The first don't-care may throw std::bad_alloc.
    void MarkDontCares(TruthTableT &table) const;
    // The same, looking at `stop` between blocks: a stop asked for leaves
    // the table empty and returns false.
    bool Evaluate(TruthTableT &table, const std::stop_token &stop) const;

    // Words first .. first + count - 1 of the function column, as Evaluate
    // stores them (word w holds rows 64w .. 64w + 63, row 64w in bit 0), into
    // out; with fewer than 64 rows, the bits past the last row are 0. The
    // words must lie within the table of VarCount() variables.
    void EvaluateWords(int64_t first, int64_t count, uint64_t *out) const;

private:
    enum class CodeT : uint8_t { And, Or, Xor, AndNot, OrNot }; // AndNot: left ∧ ¬right
    struct OperationT {
        CodeT code;
        int32_t target; // slots: see the .cpp
        int32_t left;
        int32_t right;
    };

    // Fills the variables' slots for the block of BlockWords words from word
    // `first` (a multiple of BlockWords) and runs the program over it; returns
    // the slot holding the result, still to be XORed with resultMask.
    const uint64_t *RunBlock(int64_t first, uint64_t *slots) const;
    std::vector<uint64_t> Slots() const;

    int32_t varCount = 1;
    std::vector<OperationT> program;
    std::vector<int32_t> usedVariables;
    int32_t registerCount = 0;
    int32_t resultSlot = 0;
    uint64_t resultMask = 0; // all ones when the result is negated
};

// Fills `table` with the function of `formula`: FormulaProgramT(formula).Evaluate(table).
void EvaluateFormula(const FormulaT &formula, TruthTableT &table);
// The same, and the table keeps the formula (TruthTableT::Formula), as a
// table made from a formula does.
void MakeFormulaTable(FormulaT formula, TruthTableT &table);
// Makes the rows where `where` is 1 don't-cares: FormulaProgramT(where).MarkDontCares(table).
void MarkDontCares(const FormulaT &where, TruthTableT &table);
// The same, unless a stop is asked for while the rows are filled: then false,
// and the table is left empty.
bool MakeFormulaTable(FormulaT formula, TruthTableT &table, const std::stop_token &stop);
