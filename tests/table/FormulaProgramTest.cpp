/*
 * Checks the evaluation of formulas into truth tables, with row 0 first and X1 as the highest bit
 * of the row number. Hand-written columns come first, then random formulas whose expected values
 * come from a small tree and evaluator kept here, so that the parser and the program are both
 * tested against something independent. Large tables are compared on sampled words, because
 * working out every row this way would take too long. The remaining tests cover replacing a table,
 * keeping its formula, marking don't-cares, stopping a fill and the number of registers used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "reference/RowByRowEvaluator.h"
#include "table/FormulaParser.h"
#include "table/FormulaPrinter.h"
#include "table/FormulaProgram.h"

namespace {

std::string Repeated(const std::string &piece, int times)
{
    std::string s;
    for (int k = 0; k < times; ++k)
        s += piece;
    return s;
}

// The column as text, row 0 first, so that it can be compared with a literal and a failure shows
// the differing rows.
std::string FunctionColumn(const TruthTableT &t)
{
    std::string f;
    for (int64_t r = 0; r < t.TableRows(); ++r)
        f += t.Value(r) ? '1' : '0';
    return f;
}

// Parses a text that is expected to read. The check is an EXPECT because googletest's ASSERT
// macros can only be used in functions returning void, so after a failure the caller carries on
// with whatever formula the failed result holds.
FormulaT Parsed(const std::string &text, int32_t minVarCount = 1)
{
    FormulaParseResultT result = ParseFormula(text, minVarCount);
    EXPECT_FALSE(result.parseFailed) << text << ": " << result.error;
    // The move is needed: a member of a local object is not moved from implicitly on return, so
    // the formula would be copied.
    return std::move(result.formula);
}

struct KnownCaseT {
    const char *name;
    std::string text;
    // Widens the table beyond the variables in the text: X3 with 3 gives 8 rows, and so would X1
    // with 3.
    int32_t minVarCount;
    // One character per row, so its length is 2 to the power of the variable count.
    std::string column;
};

void PrintTo(const KnownCaseT &c, std::ostream *os) { *os << c.name; }

class FormulaProgramKnown : public testing::TestWithParam<KnownCaseT> {};

TEST_P(FormulaProgramKnown, FillsTheTable)
{
    const KnownCaseT &c = GetParam();
    TruthTableT table;
    // None of the cases has five variables, so a size or values left over from this reset would
    // show in the column.
    table.Reset(5, true);
    EvaluateFormula(Parsed(c.text, c.minVarCount), table);
    EXPECT_EQ(FunctionColumn(table), c.column);
    // Bits past the last row stay clear, or counting would see them.
    EXPECT_EQ(table.CountValue(true), std::count(c.column.begin(), c.column.end(), '1'));
}

// Rows count upwards with X1 as the high bit, so row 4 of three variables is X1 = 1, X2 = 0, X3 =
// 0. The chain X1 ↓ X2 ↓ X3 is 1 only in row 0, whereas (X1 ↓ X2) ↓ X3 is 1 where X3 is 0 and X1
// or X2 is 1: rows 2, 4 and 6, hence 00101010. The last cases need more than one 64-bit word. With
// 8 variables X1 and X2 are constant over each of the four words, which gives whole words of 0, 1,
// 1 and 0.
const std::vector<KnownCaseT> Known = {
    {"Variable", "X1", 1, "01"},
    {"Negation", "¬X1", 1, "10"},
    {"NotAndPrimeCancel", "¬X1'", 1, "01"},
    {"X1IsTheHighBit", "X1", 3, "00001111"},
    {"X3IsTheLowBit", "X3", 3, "01010101"},
    {"And", "X1 ∧ X2", 2, "0001"},
    {"Or", "X1 ∨ X2", 2, "0111"},
    {"Xor", "X1 ⊕ X2", 2, "0110"},
    {"Implies", "X1 → X2", 2, "1101"},
    {"Equiv", "X1 ≡ X2", 2, "1001"},
    {"Peirce", "X1 ↓ X2", 2, "1000"},
    {"Sheffer", "X1 ↑ X2", 2, "1110"},
    {"PeirceChainIsNorOfAll", "X1 ↓ X2 ↓ X3", 3, "10000000"},
    {"ShefferChainIsNandOfAll", "X1 ↑ X2 ↑ X3", 3, "11111110"},
    {"PeirceGroupedIsNotTheChain", "(X1 ↓ X2) ↓ X3", 3, "00101010"},
    {"ImpliesRightToLeft", "X1 → X2 → X3", 3, "11111101"},
    {"ImpliesGroupedLeft", "(X1 → X2) → X3", 3, "01011101"},
    {"EquivLeftToRight", "X1 ≡ X2 ≡ X3", 3, "01101001"},
    {"ConstantZero", "0", 3, "00000000"},
    {"ConstantOne", "1", 3, "11111111"},
    {"OneOfSixtyFourRows", "1", 6, std::string(64, '1')},
    {"TwoWords", "X1 ∧ ¬X7", 7, std::string(64, '0') + Repeated("10", 32)},
    {"UnusedHighVariables", "X2 ⊕ X1", 8,
     std::string(64, '0') + std::string(64, '1') + std::string(64, '1') + std::string(64, '0')},
};

std::string KnownCaseName(const testing::TestParamInfo<KnownCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Known, FormulaProgramKnown, testing::ValuesIn(Known), KnownCaseName);

// Random formulas of our own, independent of the parser's tree: printed with
// full parentheses in random spellings, read back, and checked row by row.
enum class TestOpT { Zero, One, Variable, Not, And, Or, Xor, Implies, Equiv, Peirce, Sheffer };

struct TestFormulaT {
    TestOpT op = TestOpT::Zero;
    // Read only when op is Variable; constants get an index too, which has no effect.
    int variable = 0;
    // Empty for constants and variables, one for Not, two to four for Peirce and Sheffer, and two
    // for the others.
    std::vector<TestFormulaT> operands;
};

// Works out one row by plain recursion over the tree. That is slow but simple, and the depth is
// bounded by the one given to RandomFormula.
bool ValueOf(const TestFormulaT &f, int n, int64_t row)
{
    const auto v = [&](size_t k) { return ValueOf(f.operands[k], n, row); };
    switch (f.op) {
    case TestOpT::Zero: return false;
    case TestOpT::One: return true;
    // Variable i is bit n - i of the row. With n = 3, X1 is bit 2, so row 4 gives 1 for X1 and 0
    // for X2 and X3.
    case TestOpT::Variable: return (row >> (n - f.variable)) & 1;
    case TestOpT::Not: return !v(0);
    case TestOpT::And: return v(0) && v(1);
    case TestOpT::Or: return v(0) || v(1);
    case TestOpT::Xor: return v(0) != v(1);
    case TestOpT::Implies: return !v(0) || v(1);
    case TestOpT::Equiv: return v(0) == v(1);
    case TestOpT::Peirce:
    case TestOpT::Sheffer: {
        // Counts over all operands instead of folding pairs, since a chain is one operation. For
        // the operands 1, 1, 0 the count is 2: Peirce gives 0 because it is not zero, and Sheffer
        // gives 1 because it is below 3.
        int ones = 0;
        for (size_t k = 0; k < f.operands.size(); ++k)
            ones += v(k);
        return f.op == TestOpT::Peirce ? ones == 0 : ones < static_cast<int>(f.operands.size());
    }
    }
    return false;
}

// A formula over X(lowest) .. X(n).
TestFormulaT RandomFormula(std::mt19937_64 &random, int lowest, int n, int depth)
{
    // Gives a number from 0 to count - 1, so count must be positive. The engine's output for a
    // seed is fixed by the standard while that of the library's distributions is not, so taking
    // the remainder keeps the same formula for a seed everywhere.
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<uint64_t>(count)); };
    TestFormulaT f;
    // Depth 0 must give a leaf, which is what ends the recursion. Above that one pick in five ends
    // early, so the trees come out uneven.
    if (depth == 0 || pick(5) == 0) {
        // Two of the twelve outcomes are the constants and the other ten are variables, so most
        // formulas depend on their variables.
        const int kind = pick(12);
        f.op = kind == 0 ? TestOpT::Zero : kind == 1 ? TestOpT::One : TestOpT::Variable;
        // Both ends are included: for lowest 8 and n 20 the pick is 0 to 12. It requires lowest to
        // be no greater than n.
        f.variable = lowest + pick(n - lowest + 1);
        return f;
    }
    // Relies on the order of TestOpT: Not and the seven operations after it are the eight
    // candidates. An enumerator added there needs a larger number here, and a leaf placed after
    // Not would break the choice.
    f.op = static_cast<TestOpT>(static_cast<int>(TestOpT::Not) + pick(8));
    const int count = f.op == TestOpT::Not ? 1 : f.op == TestOpT::Peirce || f.op == TestOpT::Sheffer ? 2 + pick(3) : 2;
    for (int k = 0; k < count; ++k)
        f.operands.push_back(RandomFormula(random, lowest, n, depth - 1));
    return f;
}

// Writes the formula so that its grouping never depends on binding strength: each operation with
// several operands gets its own parentheses. Negations go without, which is harmless since a sign
// before and a prime behind the same operand give the same value in either order.
std::string Print(const TestFormulaT &f, std::mt19937_64 &random)
{
    // Returns a copy, which matters because most callers pass a temporary list that is gone after
    // the call.
    const auto pick = [&](const std::vector<std::string> &choices) { return choices[random() % choices.size()]; };
    // Blanks and tabs only, since a line break is an error to the parser. An empty result cannot
    // glue two operands together, as there is always a sign between them.
    const auto blank = [&] { return pick({"", " ", " ", "\t", "  "}); };
    switch (f.op) {
    case TestOpT::Zero: return "0";
    case TestOpT::One: return "1";
    case TestOpT::Variable: return pick({"X", "x"}) + std::to_string(f.variable);
    case TestOpT::Not: {
        const std::string operand = Print(f.operands[0], random);
        // One negation in four is written as a prime behind its operand, the rest as a sign in
        // front.
        if (random() % 4 == 0)
            return operand + blank() + "'";
        return pick({"¬", "!", "~"}) + blank() + operand;
    }
    default: break;
    }
    std::vector<std::string> signs;
    switch (f.op) {
    case TestOpT::And: signs = {"∧", "&", "&&", "*", "·"}; break;
    case TestOpT::Or: signs = {"∨", "|", "||", "+"}; break;
    case TestOpT::Xor: signs = {"⊕", "^"}; break;
    case TestOpT::Implies: signs = {"→", "->", "=>"}; break;
    case TestOpT::Equiv: signs = {"≡", "↔", "<->", "<=>", "==", "="}; break;
    case TestOpT::Peirce: signs = {"↓"}; break;
    default: signs = {"↑"}; break;
    }
    std::string text = "(" + blank();
    for (size_t k = 0; k < f.operands.size(); ++k) {
        // The spelling is drawn anew for each sign. Peirce and Sheffer have just one each, so a
        // chain cannot mix the two arrows, which the parser would refuse without parentheses.
        if (k > 0)
            text += blank() + pick(signs) + blank();
        text += Print(f.operands[k], random);
    }
    return text + blank() + ")";
}

// Both values go into the test's name, so a failing formula can be produced again by running that
// one case.
struct RandomCaseT {
    int varCount;
    uint64_t seed;
};

void PrintTo(const RandomCaseT &c, std::ostream *os) { *os << "N = " << c.varCount << ", seed " << c.seed; }

std::string RandomCaseName(const testing::TestParamInfo<RandomCaseT> &info)
{
    return "N" + std::to_string(info.param.varCount) + "_seed" + std::to_string(info.param.seed);
}

class FormulaProgramRandom : public testing::TestWithParam<RandomCaseT> {};

TEST_P(FormulaProgramRandom, AgreesWithAPlainEvaluationOfEveryRow)
{
    const RandomCaseT &c = GetParam();
    std::mt19937_64 random(c.seed);
    // The depth runs from 1 to 7 and starts over, so each seed covers small and large trees.
    for (int k = 0; k < 40; ++k) {
        const TestFormulaT expected = RandomFormula(random, 1, c.varCount, 1 + k % 7);
        const std::string text = Print(expected, random);
        // Adds the formula's text to any failure below, as the seed alone does not show it.
        SCOPED_TRACE(text);
        const FormulaT formula = Parsed(text, c.varCount);
        // The highest variable may not occur in the random text. The lower bound given to the
        // parser still yields the full count, and without it the rows would mean other assignments
        // than in ValueOf.
        ASSERT_EQ(formula.VarCount(), c.varCount);

        TruthTableT table;
        EvaluateFormula(formula, table);
        ASSERT_EQ(table.VarCount(), c.varCount);
        // Comes from the tree made here and never from the parsed formula, so a wrong grouping by
        // the parser is caught as well as a wrong evaluation.
        std::string want;
        for (int64_t row = 0; row < table.TableRows(); ++row)
            want += ValueOf(expected, c.varCount, row) ? '1' : '0';
        ASSERT_EQ(FunctionColumn(table), want);

        // The row-by-row evaluator is held to the same column, which keeps it fit to serve as a
        // reference.
        TruthTableT plain;
        EvaluateRowByRow(formula, plain);
        ASSERT_EQ(FunctionColumn(plain), want);

        // The words are evaluated directly into a buffer of our own and compared whole. Below six
        // variables this includes the bits past the last row, which FunctionColumn does not look
        // at.
        std::vector<uint64_t> words(static_cast<size_t>(table.WordCount()));
        FormulaProgramT(formula).EvaluateWords(0, table.WordCount(), words.data());
        for (int64_t w = 0; w < table.WordCount(); ++w)
            ASSERT_EQ(words[static_cast<size_t>(w)], table.Word(w)) << "word " << w;

        // The printer's form is another spelling of the same function.
        TruthTableT again;
        EvaluateFormula(Parsed(PrintFormula(formula), c.varCount), again);
        ASSERT_EQ(FunctionColumn(again), want);
    }
}

// Thirty cases: ten sizes with three seeds each, from 2 rows, a small part of one word, to 1024
// rows in 16 words. The size is part of the seed, as in 2003 for seed 2 and three variables, so
// the sizes do not share a random sequence.
std::vector<RandomCaseT> SmallCases()
{
    std::vector<RandomCaseT> cases;
    for (int n = 1; n <= 10; ++n)
        for (uint64_t seed : {1u, 2u, 3u})
            cases.push_back({n, seed * 1000 + static_cast<uint64_t>(n)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Small, FormulaProgramRandom, testing::ValuesIn(SmallCases()), RandomCaseName);

// Large tables on sampled words: the first, the last, and random ones between.
class FormulaProgramLarge : public testing::TestWithParam<RandomCaseT> {};

TEST_P(FormulaProgramLarge, AgreesOnSampledRows)
{
    const RandomCaseT &c = GetParam();
    std::mt19937_64 random(c.seed);
    // A word holds 64 rows, so this needs at least six variables. Twenty variables make 16384
    // words.
    const int64_t words = (int64_t{1} << c.varCount) / 64;
    // The depth grows with k, from 3 to 8.
    for (int k = 0; k < 6; ++k) {
        // Half the formulas draw on the high variables only, whose patterns are
        // constant over a word or over a block of words.
        const TestFormulaT expected = RandomFormula(random, k % 2 == 0 ? 1 : c.varCount - 12, c.varCount, 3 + k);
        const std::string text = Print(expected, random);
        SCOPED_TRACE(text);
        const FormulaProgramT program(Parsed(text, c.varCount));
        ASSERT_EQ(program.VarCount(), c.varCount);
        // The fixed samples include the words on either side of 64, so a run starting at 63 covers
        // 63, 64 and 65 in one call.
        std::vector<int64_t> sampled = {0, 1, 63, 64, words - 1};
        for (int s = 0; s < 60; ++s)
            sampled.push_back(static_cast<int64_t>(random() % static_cast<uint64_t>(words)));
        for (const int64_t w : sampled) {
            uint64_t got[3] = {};
            // A run is three words unless the table ends first: from the last word it is just one.
            const int64_t count = std::min<int64_t>(3, words - w);
            program.EvaluateWords(w, count, got);
            for (int64_t j = 0; j < count; ++j)
                for (int bit = 0; bit < 64; ++bit) {
                    // Bits count from the lowest: bit 5 of word 64 is row 64 * 64 + 5 = 4101.
                    const int64_t row = (w + j) * 64 + bit;
                    ASSERT_EQ((got[j] >> bit) & 1, ValueOf(expected, c.varCount, row) ? 1u : 0u) << "row " << row;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Large, FormulaProgramLarge,
                         testing::Values(RandomCaseT{20, 20}, RandomCaseT{21, 21}, RandomCaseT{24, 24},
                                         RandomCaseT{27, 27}, RandomCaseT{29, 29}, RandomCaseT{30, 30}),
                         RandomCaseName);

// Each variable alone, at table sizes around the word and block boundaries.
TEST(FormulaProgram, EveryVariableHasItsBitPattern)
{
    std::mt19937_64 random(7);
    for (const int n : {1, 5, 6, 7, 11, 12, 13, 18, 30}) {
        // Below six variables the division gives 0, yet the table still takes one word.
        const int64_t words = std::max<int64_t>(1, (int64_t{1} << n) / 64);
        for (int i = 1; i <= n; ++i) {
            const FormulaProgramT program(Parsed("X" + std::to_string(i), n));
            for (int s = 0; s < 20; ++s) {
                // The last word is always among the twenty; the others are drawn at random and may
                // repeat.
                const int64_t w = s == 0 ? words - 1 : static_cast<int64_t>(random() % static_cast<uint64_t>(words));
                uint64_t got = 0;
                program.EvaluateWords(w, 1, &got);
                uint64_t want = 0;
                // Stops at the last row, so bits beyond it are expected to be 0. For n = 1 only
                // bits 0 and 1 are rows, and X1 gives the word 2.
                for (int bit = 0; bit < 64 && w * 64 + bit < (int64_t{1} << n); ++bit)
                    want |= static_cast<uint64_t>(((w * 64 + bit) >> (n - i)) & 1) << bit;
                ASSERT_EQ(got, want) << "N = " << n << ", X" << i << ", word " << w;
            }
        }
    }
}

// The table has 2^30 rows, which is 128 MiB at one bit per row.
TEST(FormulaProgram, ThirtyVariablesFillTheWholeTable)
{
    TruthTableT table;
    EvaluateFormula(Parsed("X1 ⊕ X30 ∧ ¬X15"), table);
    ASSERT_EQ(table.VarCount(), 30);
    // X1 ⊕ (X30 ∧ ¬X15), and X1 is independent of the rest.
    EXPECT_EQ(table.CountValue(true), (int64_t{1} << 29));
    // Chosen to tell the three variables apart, X15 being bit 15 and X30 bit 0. Row 1 sets only
    // X30 and gives 1; row 2^29 + 1 sets X1 and X30, which cancel to 0; the last row sets X15 too,
    // so X1 alone decides and the value is 1.
    for (const int64_t row :
         {int64_t{0}, int64_t{1}, int64_t{1} << 15, (int64_t{1} << 29) + 1, (int64_t{1} << 30) - 1}) {
        const bool x1 = (row >> 29) & 1, x15 = (row >> 15) & 1, x30 = row & 1;
        EXPECT_EQ(table.Value(row), x1 != (x30 && !x15)) << "row " << row;
    }
}

TEST(FormulaProgram, TableBeforeIsReplaced)
{
    TruthTableT table;
    // Starts larger than the result needs, so rows left over would lengthen the column past its
    // four characters.
    table.Reset(9, true);
    EvaluateFormula(Parsed("X1 ∧ X2"), table);
    EXPECT_EQ(table.VarCount(), 2);
    EXPECT_EQ(FunctionColumn(table), "0001");
}

// A table made from a formula keeps that very formula, and a table evaluated
// again from another formula keeps none until it is made so.
TEST(FormulaProgram, AMadeTableKeepsItsFormula)
{
    TruthTableT table;
    MakeFormulaTable(Parsed("X1 ↓ X2 ↓ X3", 4), table);
    EXPECT_EQ(table.VarCount(), 4);
    // X4 is not in the formula, so each value stands twice: only X1 = X2 = X3 = 0 gives 1, which
    // is rows 0 and 1.
    EXPECT_EQ(FunctionColumn(table), "1100000000000000");
    // An ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(table.Formula(), nullptr);
    EXPECT_EQ(PrintFormula(*table.Formula()), "(X1 ↓ X2 ↓ X3)");
    EXPECT_EQ(table.Formula()->VarCount(), 4);
    EvaluateFormula(Parsed("X1"), table);
    EXPECT_EQ(table.Formula(), nullptr);
}

// The rows of a second formula at 1 become don't-cares, a 1 of the first
// formula there included; every other row keeps its value. Across the words
// and the blocks of the evaluation.
TEST(FormulaProgram, MarksTheRowsOfAFormulaAsDontCares)
{
    struct CaseT {
        const char *function;
        const char *where;
        int32_t varCount;
    };
    // In the first case the column 0011 becomes 0, 0, 1, don't-care. The formula 0 marks no row
    // and the formula 1 marks them all, the two extremes of the count. The last case fills 1024
    // words.
    const std::vector<CaseT> cases = {
        {"X1", "X1 ∧ X2", 2},  {"X1 ∨ X2", "0", 2},        {"1", "1", 3},
        {"X1 ⊕ X3", "¬X2", 6}, {"X2 ∧ X7", "X1 ∧ ¬X7", 7}, {"X1 ⊕ X5 ⊕ X16", "X16 ∧ X3 ∨ X10 ↓ X11", 16},
    };
    std::vector<uint8_t> scratch;
    for (const CaseT &c : cases) {
        SCOPED_TRACE(c.where);
        // Both formulas get the same variable count, so a row number means the same assignment in
        // each of them and in the table.
        const FormulaT function = Parsed(c.function, c.varCount);
        const FormulaT where = Parsed(c.where, c.varCount);
        TruthTableT table;
        EvaluateFormula(function, table);
        MarkDontCares(where, table);
        int64_t dontCares = 0;
        for (int64_t row = 0; row < table.TableRows(); ++row) {
            // Asked first, because a marked row is a don't-care whatever the first formula gives
            // there.
            const bool dontCare = EvaluateRow(where, row, scratch);
            dontCares += dontCare ? 1 : 0;
            const RowValueT want = dontCare                              ? RowValueT::DontCare
                                   : EvaluateRow(function, row, scratch) ? RowValueT::One
                                                                         : RowValueT::Zero;
            ASSERT_EQ(table.RowValue(row), want) << "row " << row;
        }
        EXPECT_EQ(table.DontCareCount(), dontCares);
        EXPECT_EQ(table.HasDontCares(), dontCares != 0);
    }
}

// Rows that were don't-cares stay so where the formula is 0.
TEST(FormulaProgram, MarkingKeepsTheDontCaresThereAre)
{
    // The column 0111 gets don't-cares in rows 0 and 3, then the formula marks row 2. Read from
    // row 0 the cells are then -, 1, - and -, so only row 1 keeps a value.
    TruthTableT table;
    EvaluateFormula(Parsed("X1 ∨ X2"), table);
    table.SetDontCare(0);
    table.SetDontCare(3);
    MarkDontCares(Parsed("X1 ∧ ¬X2"), table);
    EXPECT_EQ(table.CellText(2, 1), "-");
    EXPECT_EQ(table.CellText(2, 2), "1");
    EXPECT_EQ(table.CellText(2, 3), "-");
    EXPECT_EQ(table.CellText(2, 4), "-");
    EXPECT_EQ(table.DontCareCount(), 3);
}

// Thirty variables: the rows of X1 ∧ X2 ∧ X30 are an eighth of the table.
TEST(FormulaProgram, MarksDontCaresInThirtyVariables)
{
    TruthTableT table;
    EvaluateFormula(Parsed("X3", 30), table);
    MarkDontCares(Parsed("X1 ∧ X2 ∧ X30", 30), table);
    EXPECT_EQ(table.DontCareCount(), int64_t{1} << 27);
    // X3 is 1 in half of the rows, 2^29. The rows where X1, X2, X3 and X30 are all 1 are a
    // sixteenth of the table, 2^26, and as don't-cares they no longer count as ones.
    EXPECT_EQ(table.CountValue(true), (int64_t{1} << 29) - (int64_t{1} << 26));
    // All variables are 1 in the last row, so it is marked. The row before differs only in X30, so
    // it is not and keeps the 1 of X3.
    const int64_t last = (int64_t{1} << 30) - 1;
    EXPECT_TRUE(table.IsDontCare(last));
    EXPECT_FALSE(table.IsDontCare(last - 1));
    EXPECT_TRUE(table.Value(last - 1));
    EXPECT_FALSE(table.IsDontCare(0));
}

// A stop ends the filling between blocks and leaves no table, nor a
// formula; without one, the stoppable filling is the plain one.
TEST(FormulaProgram, AStopLeavesNoTable)
{
    const FormulaT formula = Parsed("X1 ⊕ X20 ∧ ¬X3", 20);
    TruthTableT plain;
    EvaluateFormula(formula, plain);
    TruthTableT made;
    // Gives the table other contents first, so the comparison below also shows that they were
    // replaced.
    made.Reset(3, true);
    std::stop_source running;
    ASSERT_TRUE(MakeFormulaTable(formula, made, running.get_token()));
    EXPECT_EQ(made.VarCount(), 20);
    ASSERT_NE(made.Formula(), nullptr);
    for (int64_t w = 0; w < plain.WordCount(); ++w)
        ASSERT_EQ(made.Word(w), plain.Word(w)) << w;

    std::stop_source stopped;
    // Requested before the call, so the outcome does not depend on timing or on a second thread.
    stopped.request_stop();
    // The table still holds the result and the formula of the successful call above, and both must
    // be gone after the stop.
    EXPECT_FALSE(MakeFormulaTable(formula, made, stopped.get_token()));
    EXPECT_TRUE(made.Empty());
    EXPECT_EQ(made.Formula(), nullptr);
}

// Long chains compile without recursion and into few registers, whichever
// way they lean.
TEST(FormulaProgram, LongChainsNeedFewRegisters)
{
    const int n = 100000;
    struct ChainT {
        std::string text;
        std::string column;
    };
    // The chains lean left, lean right, nest negations or form one wide operation, and each
    // reduces to a short function. Repeating the same premise changes nothing, so the fourth is
    // (X1 ∧ X2) → (X1 ∧ ¬X2), which is 0 only in row 3: 1110. The negations number n + 1, which is
    // odd, so what remains is ¬X1.
    const std::vector<ChainT> chains = {
        {"X1" + Repeated(" ∧ X2", n), "0001"},
        {Repeated("(X1 ∧ X2) ∨ ", n) + "(X1 ⊕ X2)", "0111"},
        {Repeated("X1 → ", n) + "X2", "1101"},
        {Repeated("(X1 ∧ X2) → ", n) + "(X1 ∧ ¬X2)", "1110"},
        {Repeated("(X1 ∨ X2) → ", n) + "(X1 ∧ X2)", "1001"},
        {Repeated("¬", n + 1) + "X1", "1100"},
        {"X1" + Repeated(" ↑ X2", n), "1110"},
    };
    for (const ChainT &chain : chains) {
        // The lower bound of 2 gives the chain of negations four rows as well, though it uses X1
        // alone.
        const FormulaProgramT program(Parsed(chain.text, 2));
        // One bound for all the shapes: a program holding each operand until the end would need
        // about n registers. The message shows just the first 40 bytes, since the texts run to
        // hundreds of thousands.
        EXPECT_LE(program.RegisterCount(), 3) << chain.text.substr(0, 40);
        TruthTableT table;
        program.Evaluate(table);
        EXPECT_EQ(FunctionColumn(table), chain.column) << chain.text.substr(0, 40);
    }
}

} // namespace
