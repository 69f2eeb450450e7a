/*
 * Checks the evaluator that turns a described formula into its values on every row, and the check
 * that compares such values with a truth table. A formula is described by calls on a
 * FormulaWriterT; because FormulaEvaluatorT takes the same calls, a description can be evaluated
 * instead of drawn. The first tests run small descriptions through ValuesOf and compare columns,
 * which fixes the precedence and grouping rules and the refusal of unreadable text. The later ones
 * give CheckForm a presentation, or CheckFormulas a function that tells a visitor its formulas,
 * and look at the verdict and its wording.
 */
#include "describe/FormulaEvaluator.h"
#include "describe/FormulaCheck.h"
#include "describe/PerfectForms.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"
#include "tests/present/RandomFormula.h"

#include <bit>
#include <functional>
#include <random>

namespace {

using DescribeT = std::function<void(FormulaWriterT &)>;

// The value of a description on every row, "01101001" row 0 first; "!" and
// the reason when it does not read.
std::string ValuesOf(int32_t n, const DescribeT &describe)
{
    // The number of variables is fixed before describing; Evaluate is called once the description
    // is complete.
    FormulaEvaluatorT evaluator(n);
    describe(evaluator);
    std::vector<uint64_t> values;
    if (!evaluator.Evaluate(values))
        return "!" + evaluator.Problem();
    std::string column;
    // The values are packed 64 rows to a word, the lowest bit first: row 70 is bit 6 of word 1.
    for (int64_t row = 0; row < (int64_t{1} << n); ++row)
        column += ((values[static_cast<size_t>(row) >> 6] >> (row & 63)) & 1) ? '1' : '0';
    // Up to 6 variables fit in one word; 7 take two and 16 take 1024.
    EXPECT_EQ(values.size(), n >= 6 ? size_t{1} << (n - 6) : 1u);
    // Below 6 variables the word is only partly used: for 3, bits 8 to 63 must be zero. Six fill
    // it, and a shift by 64 would be undefined, so they are left out.
    if (n < 6) {
        EXPECT_EQ(values[0] >> (1 << n), 0u) << "no bits past the last row";
    }
    return column;
}

TEST(FormulaEvaluator, ALiteralIsItsVariablesColumnX1MostSignificant)
{
    EXPECT_EQ(ValuesOf(3, [](FormulaWriterT &w) { w.Literal(1, false); }), "00001111");
    EXPECT_EQ(ValuesOf(3, [](FormulaWriterT &w) { w.Literal(2, false); }), "00110011");
    EXPECT_EQ(ValuesOf(3, [](FormulaWriterT &w) { w.Literal(3, true); }), "10101010");
    // Sizes on both sides of the word limit: 6 variables fill one word exactly, and from 7 on the
    // first variables no longer change within a word.
    for (int32_t n : {1, 6, 7, 9, 16})
        for (int32_t k = 1; k <= n; ++k) {
            const std::string column = ValuesOf(n, [k](FormulaWriterT &w) { w.Literal(k, false); });
            // X1 is the highest bit of the row number: for N = 3 its shift is 2, so it is 1 on
            // rows 4 to 7, while X3 has shift 0 and alternates.
            for (int64_t row = 0; row < (int64_t{1} << n); ++row)
                ASSERT_EQ(column[static_cast<size_t>(row)] == '1', ((row >> (n - k)) & 1) != 0)
                    << "N = " << n << ", X" << k << ", row " << row;
        }
}

struct ReadingCaseT {
    const char *name;
    DescribeT describe;
    // The values on the rows of X1 X2 X3.
    const char *column;
    // Lets GoogleTest print the case by its name in messages instead of dumping the bytes of the
    // struct.
    friend void PrintTo(const ReadingCaseT &value, std::ostream *os) { *os << value.name; }
};

class FormulaReading : public testing::TestWithParam<ReadingCaseT> {};

TEST_P(FormulaReading, FollowsTheRulesOfTheFormulaText)
{
    EXPECT_EQ(ValuesOf(3, GetParam().describe), GetParam().column);
}

// Shortens the descriptions below, where the comma operator joins the calls and guarantees that
// they run from left to right.
void X(FormulaWriterT &w, int k) { w.Literal(k, false); }

// The columns are chosen to expose a wrong grouping. The first case gives 00011111, whereas (X1 ∨
// X2) ∧ X3 would give 00010101, the column that BracketsGroup expects.
const ReadingCaseT readingCases[] = {
    // X1 ∨ (X2 ∧ X3), not (X1 ∨ X2) ∧ X3.
    {"ConjunctionBindsTighterThanDisjunction",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Disj), X(w, 2), w.Sign(SignT::Conj), X(w, 3); }, "00011111"},
    // (X1 ⊕ X2) ∨ X3 and (X1 ∨ X2) ⊕ X3 differ: left to right.
    {"SumAndDisjunctionLeftToRight",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Plus), X(w, 2), w.Sign(SignT::Disj), X(w, 3); }, "01111101"},
    {"DisjunctionAndSumLeftToRight",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Disj), X(w, 2), w.Sign(SignT::Plus), X(w, 3); }, "01101010"},
    // X1 → (X2 → X3), not (X1 → X2) → X3.
    {"ImplicationRightToLeft",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Implic), X(w, 2), w.Sign(SignT::Implic), X(w, 3); }, "11111101"},
    // (X1 ∧ X2) → X3 ≡ X1: implication before equivalence.
    {"EquivalenceLast",
     [](FormulaWriterT &w) {
         // The implication is 0 on row 6 only, 11111101. It agrees with X1, 00001111, on rows 4, 5
         // and 7, which gives 00001101.
         X(w, 1), w.Sign(SignT::Conj), X(w, 2), w.Sign(SignT::Implic), X(w, 3), w.Sign(SignT::Equiv), X(w, 1);
     },
     "00001101"},
    // One arrow of all three, not (X1 ↓ X2) ↓ X3.
    {"PeirceChainIsOneOperator",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Pirs), X(w, 2), w.Sign(SignT::Pirs), X(w, 3); }, "10000000"},
    {"ShefferChainIsOneOperator",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Shefer), X(w, 2), w.Sign(SignT::Shefer), X(w, 3); }, "11111110"},
    // X1 ∧ (X2 ↓ X3): the arrow binds tighter than ∧.
    {"ArrowBeforeConjunction",
     [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Conj), X(w, 2), w.Sign(SignT::Pirs), X(w, 3); }, "00001000"},
    {"BracketsGroup",
     [](FormulaWriterT &w) {
         w.OpenBracket(), X(w, 1), w.Sign(SignT::Disj), X(w, 2), w.CloseBracket(), w.Sign(SignT::Conj), X(w, 3);
     },
     "00010101"},
    // ¬(X1 → X2) → X3 with the bar over the first two.
    {"ABarNegatesItsGroup",
     [](FormulaWriterT &w) {
         // The bar is set after its group has ended. X1 → X2 fails on rows 4 and 5, so its
         // negation is 1 there, and implying X3 leaves a single 0 on row 4.
         w.BeginGroup(), X(w, 1), w.Sign(SignT::Implic), X(w, 2), w.EndGroup(), w.BarOverGroup(3),
             w.Sign(SignT::Implic), X(w, 3);
     },
     "11110111"},
    // Two bars from the same start: the later one covers the earlier.
    {"ALaterBarCoversTheEarlier",
     [](FormulaWriterT &w) {
         // One BeginGroup serves both EndGroup calls. The result is ¬(¬X1 ∧ X2), which is 0 on
         // rows 2 and 3 only.
         w.BeginGroup(), X(w, 1), w.EndGroup(), w.BarOverGroup(3), w.Sign(SignT::Conj), X(w, 2), w.EndGroup(),
             w.BarOverGroup(6);
     },
     "11001111"},
    {"AnArrowOfOneOperandIsItsNegation", [](FormulaWriterT &w) { w.BeginChain(SignT::Pirs), X(w, 2), w.EndChain(); },
     "11001100"},
    {"ConstantsAndNegatedLiterals",
     [](FormulaWriterT &w) {
         w.Constant(true), w.Sign(SignT::Conj), w.Literal(3, true), w.Sign(SignT::Disj), w.Constant(false);
     },
     "10101010"},
    {"LineBreaksChangeNothing", [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Disj), w.LineBreak(), X(w, 3); },
     "01011111"},
};

INSTANTIATE_TEST_SUITE_P(Rules, FormulaReading, testing::ValuesIn(readingCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// A typed chain of implications is as long as it was typed: it is read in one
// pass, X1 → X1 → ... → X1 → X2 being ¬X1 ∨ X2.
TEST(FormulaEvaluator, ALongChainOfImplicationsIsReadWithoutRecursion)
{
    EXPECT_EQ(ValuesOf(2,
                       [](FormulaWriterT &w) {
                           // The length would overflow the stack if each arrow took a call of its
                           // own. The result also shows the direction: read left to right, the
                           // million X1 would reduce to 1 and the whole to X2, 0101.
                           for (int k = 0; k < 1000000; ++k)
                               X(w, 1), w.Sign(SignT::Implic);
                           X(w, 2);
                       }),
              "1101");
}

struct UnreadableCaseT {
    const char *name;
    DescribeT describe;
    friend void PrintTo(const UnreadableCaseT &value, std::ostream *os) { *os << value.name; }
};

class UnreadableFormula : public testing::TestWithParam<UnreadableCaseT> {};

// Only the mark in front is compared, so the wording of the reason stays free. A readable formula
// starts with 0 or 1 and cannot be mistaken for it.
TEST_P(UnreadableFormula, IsNoFormula) { EXPECT_EQ(ValuesOf(3, GetParam().describe).substr(0, 1), "!"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFormula,
    testing::Values(UnreadableCaseT{"Nothing", [](FormulaWriterT &) {}},
                    UnreadableCaseT{"TwoKindsOfArrow",
                                    [](FormulaWriterT &w) {
                                        // Unlike a chain of one arrow, a mixture has no reading as
                                        // a single operator, so it must be refused and not grouped
                                        // by guess.
                                        X(w, 1), w.Sign(SignT::Pirs), X(w, 2), w.Sign(SignT::Shefer), X(w, 3);
                                    }},
                    UnreadableCaseT{"BracketNotClosed", [](FormulaWriterT &w) { w.OpenBracket(), X(w, 1); }},
                    UnreadableCaseT{"SignAtTheEnd", [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Conj); }},
                    UnreadableCaseT{"TwoOperandsWithoutASign", [](FormulaWriterT &w) { X(w, 1), X(w, 2); }},
                    UnreadableCaseT{"VariablePastTheTable", [](FormulaWriterT &w) { X(w, 4); }}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// What the presentations draw, evaluated, is F on every row of every table.
// A presentation that takes only tables made from a formula gets random
// formulas of the same sizes.
class EveryPresentationChecked : public testing::TestWithParam<PresentationT> {};

TEST_P(EveryPresentationChecked, EqualsTheTable)
{
    // A fixed seed, so a failing table comes up again on the next run.
    std::mt19937 random(41);
    for (int32_t n = 1; n <= 6; ++n)
        for (int trial = 0; trial < 6; ++trial) {
            TruthTableT table;
            table.Reset(n);
            // The first two trials are the constant tables, all 0 and all 1. The others use
            // probabilities 0.1, 0.3, 0.5 and 0.7; the formula would be negative for trials 0 and
            // 1, which the distribution does not allow.
            std::bernoulli_distribution one(trial == 0 ? 0.0 : trial == 1 ? 1.0 : 0.2 * trial - 0.3);
            for (int64_t row = 0; row < table.TableRows(); ++row)
                table.SetValue(row, one(random));
            // The random table is overwritten with one made from a formula when the presentation
            // refuses it, so the check below still has something to compare.
            if (PresentationRefusal(GetParam(), table).Refuses())
                MakeFormulaTable(RandomFormula(random, n, trial + 1), table);
            const FormulaCheckT check = CheckForm(GetParam(), table);
            EXPECT_EQ(check.verdict, FormulaCheckT::VerdictT::Equal) << "N = " << n << ": " << check.Text();
            // A search from position 0 that finds its text at 0 means that the message begins with
            // it.
            EXPECT_EQ(check.Text().rfind("Checked: ", 0), 0u) << check.Text();
        }
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryPresentationChecked, testing::ValuesIn(Presentations()),
                         [](const auto &testCase) {
                             std::string name(testCase.param.name);
                             // GoogleTest does not allow hyphens in the names of parameterized
                             // tests.
                             std::erase(name, '-');
                             return name;
                         });

// The check's question for a presentation of one formula.
template <void (*Describe)(FormulaWriterT &, const TruthTableT &)>
std::function<void(FormulaVisitorT &)> TellOne(const TruthTableT &table)
{
    // The table is held by reference, here and in the inner function, so it must outlive the
    // returned function. Both are used within the call to CheckFormulas.
    return [&table](FormulaVisitorT &visitor) {
        visitor.Formula("", [&table](FormulaWriterT &writer) { Describe(writer, table); });
    };
}

// A description that says one literal wrong: the DSNF of the table with X1
// plain in its first term.
void DescribeWrongDSNF(FormulaWriterT &writer, const TruthTableT &table)
{
    const int n = table.VarCount();
    bool first = true;
    writer.TermPerRow(table,
                      {.title = "",
                       .termValue = true,
                       .firstY = 30,
                       .step = 20,
                       .between = SignT::Disj,
                       .noun = "terms",
                       .noTerms = ""},
                      [&](FormulaWriterT &term, int64_t row, int64_t) {
                          for (int k = 1; k <= n; ++k) {
                              // Arguments are counted from 0 and literals from 1. A variable that
                              // is 0 on the row is negated, which makes the term 1 on that row
                              // alone.
                              const bool negated = !table.Argument(row, k - 1);
                              // Dropping the negation is an error only if X1 is 0 on the first row
                              // of the terms, so the table used with this must have such a row
                              // first.
                              term.Literal(k, first && k == 1 ? false : negated);
                              if (k < n)
                                  term.Sign(SignT::Conj);
                          }
                          // Cleared after the whole term, so the later terms are right.
                          first = false;
                      });
}

TEST(FormulaCheck, APlantedWrongFormulaIsCaughtAtItsFirstWrongRow)
{
    TruthTableT table;
    // Rows 1 and 6; the wrong first term is X1 ∧ ¬X2 ∧ X3, row 5.
    ASSERT_FALSE(LoadTableFromText("3 Ones 1 6", table).loadFailed);
    const FormulaCheckT wrong = CheckFormulas(table, TellOne<DescribeWrongDSNF>(table), false);
    EXPECT_TRUE(wrong.Failed());
    EXPECT_EQ(wrong.verdict, FormulaCheckT::VerdictT::Differs);
    // Two rows are wrong: row 1 lost its term and row 5 gained one. The lower is reported.
    EXPECT_EQ(wrong.row, 1);
    EXPECT_EQ(wrong.Text(), "Check failed: row 1 gives 0, the table has 1.");
    const FormulaCheckT right = CheckFormulas(table, TellOne<DescribeDSNF>(table), false);
    EXPECT_FALSE(right.Failed());
    EXPECT_EQ(right.Text(), "Checked: equal to F on all 8 rows.");
}

// Two formulas, the second wrong in its last row.
void TellTwo(FormulaVisitorT &visitor)
{
    visitor.Summary("both");
    visitor.Formula("first", [](FormulaWriterT &w) { X(w, 1); });
    // X1 ∧ ¬X2 is 1 on row 2 only, while the first formula is 1 on rows 2 and 3; they differ in
    // row 3 alone.
    visitor.Formula("second", [](FormulaWriterT &w) { X(w, 1), w.Sign(SignT::Conj), w.Literal(2, true); });
}

TEST(FormulaCheck, NamesTheFormulaThatFails)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("2 Ones 2 3", table).loadFailed);
    EXPECT_EQ(CheckFormulas(table, TellTwo, false).Text(), "Check failed: second: row 3 gives 0, the table has 1.");
    // Now the table has a 1 on row 2 only, so the second formula is right and the first must be
    // the one named.
    table.SetValue(3, false);
    EXPECT_EQ(CheckFormulas(table, TellTwo, false).Text(), "Check failed: first: row 3 gives 1, the table has 0.");
}

void TellNothing(FormulaVisitorT &) {}

TEST(FormulaCheck, TooLargeTablesCutDrawingsAndRefusalsAreNotChecked)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("17 Ones 5", table).loadFailed);
    EXPECT_EQ(CheckFormulas(table, TellOne<DescribeDSNF>(table), false).Text(), "Not checked: too large.");
    // 16 variables is the largest size checked, 17 being refused above. Row 65535 is the last one,
    // so the comparison has to reach the end of the table.
    ASSERT_FALSE(LoadTableFromText("16 Ones 5 65535", table).loadFailed);
    EXPECT_EQ(CheckFormulas(table, TellOne<DescribeDSNF>(table), false).Text(),
              "Checked: equal to F on all 65536 rows.");
    // The same table with only the last argument changed: the flag alone prevents the check.
    EXPECT_EQ(CheckFormulas(table, TellOne<DescribeDSNF>(table), true).Text(), "Not checked: too large.");
    // When no formula is told, nothing was compared, and the result must not claim equality.
    EXPECT_EQ(CheckFormulas(table, TellNothing, false).Text(), "Not checked: too large.");
    // A check that was not made does not count as a failed one.
    EXPECT_FALSE(CheckFormulas(table, TellNothing, false).Failed());
}

TEST(FormulaCheck, SeveralFormulasAreCheckedTogether)
{
    TruthTableT table;
    // F is X3 ∨ (X1 ∧ X2): X3 covers rows 1, 3, 5 and 7, and X1 ∧ X2 adds row 6. The message has
    // to name both formulas that were compared.
    ASSERT_FALSE(LoadTableFromText("3 Ones 1 3 5 6 7", table).loadFailed);
    EXPECT_EQ(CheckForm(*FindPresentation("MDNF"), table).Text(),
              "Checked: prime implicants and necessary part, each equal to F on all 8 rows.");
}

} // namespace
