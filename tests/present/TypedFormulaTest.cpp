#include "describe/TypedFormula.h"
#include "tests/present/PresentFixture.h"
#include "tests/present/RandomFormula.h"

#include "table/FormulaParser.h"
#include "table/FormulaPrinter.h"
#include "table/FormulaProgram.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

const PresentationT &Typed() { return *FindPresentation("Formula"); }

// The formula as typed, on a surface of its own.
class TypedFormula : public SurfaceFixture {};

struct TracedCaseT {
    const char *name;
    const char *typed;
    // The line's top, below bars stacked over it.
    int y;
    // What the line draws, from x = 20.
    std::function<void(ExpectedLineT &line)> draw;
    const char *text;
    friend void PrintTo(const TracedCaseT &value, std::ostream *os) { *os << value.name; }
};

class TypedFormulaTraced : public TypedFormula, public testing::WithParamInterface<TracedCaseT> {};

// Worked by hand from the layout rules: the title, then one line.
TEST_P(TypedFormulaTraced, DrawsAndWritesTheTreeAsTyped)
{
    const TracedCaseT &c = GetParam();
    SetFormula(c.typed);
    DrawForm(Typed());
    std::vector<std::string> expected = SurfaceStart(364, 424, 60, "Formula:");
    ExpectedLineT line(20, c.y);
    c.draw(line);
    Append(expected, line.Lines());
    EXPECT_EQ(trace.Lines(), expected);
    std::string text;
    ASSERT_TRUE(WritePresentation(Typed(), table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, std::string(c.text) + "\n");
    EXPECT_EQ(CheckPresentation(Typed(), table, derived, surface.CapReached()).Text(),
              "Checked: equal to F on all " + std::to_string(table.TableRows()) + " rows.");
}

const TracedCaseT tracedCases[] = {
    // One long bar over the conjunction, on the literal bars' row.
    {"NegatedConjunction", "¬(X1 ∧ X2)", 30,
     [](ExpectedLineT &l) { l.Anchor().Literal(1).Sign("Conj").Literal(2).LongBar(0); }, "¬(X1 ∧ X2)"},
    // Two bars, the outer one 3 px higher; the line goes down to keep it below
    // the title.
    {"TwoStackedBars", "¬¬(X1 ∨ X2)", 33,
     [](ExpectedLineT &l) { l.Anchor().Literal(1).Sign("Disj").Literal(2).LongBar(0).LongBar(3); }, "¬¬(X1 ∨ X2)"},
    // Over a literal's bar, and over a group holding one.
    {"BarsOverLiteralBars", "¬¬X1 ∧ ¬(X2 ↑ ¬X3)", 33,
     [](ExpectedLineT &l) {
         l.Anchor().Literal(1, true).LongBar(3).Sign("Conj").Anchor().Literal(2).Sign("Shefer").Literal(3, true);
         l.LongBar(3);
     },
     "¬¬X1 ∧ ¬(X2 ↑ ¬X3)"},
    {"BarsInBars", "¬(¬X1 ∧ ¬(X2 ∨ ¬¬X3))", 39,
     [](ExpectedLineT &l) {
         l.Literal(1, true).Sign("Conj");
         const int inner = l.X();
         l.Literal(2).Sign("Disj").Anchor().Literal(3, true).LongBar(3).LongBarTo(inner, 6).LongBarTo(20, 9);
     },
     "¬(¬X1 ∧ ¬(X2 ∨ ¬¬X3))"},
    {"OnePeirceChain", "X1 ↓ X2 ↓ X3", 30,
     [](ExpectedLineT &l) { l.Literal(1).Sign("Pirs").Literal(2).Sign("Pirs").Literal(3); }, "X1 ↓ X2 ↓ X3"},
    {"ChainInAChain", "(X1 ↓ X2) ↓ X3", 30,
     [](ExpectedLineT &l) { l.Text("( ").Literal(1).Sign("Pirs").Literal(2).Text(" ) ").Sign("Pirs").Literal(3); },
     "(X1 ↓ X2) ↓ X3"},
    {"BracketsKept", "(X1 ∨ X2) ∧ X3", 30,
     [](ExpectedLineT &l) { l.Text("( ").Literal(1).Sign("Disj").Literal(2).Text(" ) ").Sign("Conj").Literal(3); },
     "(X1 ∨ X2) ∧ X3"},
    {"NoBracketsAdded", "X1 ∨ X2 ∧ X3", 30,
     [](ExpectedLineT &l) { l.Literal(1).Sign("Disj").Literal(2).Sign("Conj").Literal(3); }, "X1 ∨ X2 ∧ X3"},
    // Brackets that change nothing are not kept: the tree has none.
    {"NeedlessBracketsDropped", "((X1 ∧ X2)) ∨ (X3)", 30,
     [](ExpectedLineT &l) { l.Literal(1).Sign("Conj").Literal(2).Sign("Disj").Literal(3); }, "X1 ∧ X2 ∨ X3"},
    {"ImplicationToTheRight", "X1 → X2 → X3", 30,
     [](ExpectedLineT &l) { l.Literal(1).Sign("Implic").Literal(2).Sign("Implic").Literal(3); }, "X1 → X2 → X3"},
    {"ImplicationToTheLeft", "(X1 → X2) → X3", 30,
     [](ExpectedLineT &l) { l.Text("( ").Literal(1).Sign("Implic").Literal(2).Text(" ) ").Sign("Implic").Literal(3); },
     "(X1 → X2) → X3"},
    {"EquivalenceToTheLeft", "X1 ≡ X2 ≡ (X1 ≡ 0)", 30,
     [](ExpectedLineT &l) {
         l.Literal(1).Sign("Equiv").Literal(2).Sign("Equiv").Text("( ").Literal(1).Sign("Equiv").Text("0").Text(" ) ");
     },
     "X1 ≡ X2 ≡ (X1 ≡ 0)"},
    {"NegatedConstant", "¬1 ⊕ X1", 30,
     [](ExpectedLineT &l) { l.Anchor().Text("1").LongBar(0).Sign("Plus").Literal(1); }, "¬1 ⊕ X1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedFormulaTraced, testing::ValuesIn(tracedCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// A formula wider than the view widens the surface to its end, on one line.
TEST_F(TypedFormula, ALongFormulaIsOneLineAsWideAsItIs)
{
    std::string typed;
    ExpectedLineT line(20, 30);
    for (int k = 1; k <= 30; ++k) {
        typed += (k > 1 ? " ∧ " : "") + ("X" + std::to_string(k));
        if (k > 1)
            line.Sign("Conj");
        line.Literal(k);
    }
    SetFormula(typed);
    DrawForm(Typed());
    ASSERT_GT(line.X(), 364);
    // The horizontal scroll bar shortens the view by its height.
    std::vector<std::string> expected =
        SurfaceStart(line.X() + 20, 424 - HeadlessHostT::ScrollBarExtent, 60, "Formula:");
    Append(expected, line.Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

// A table without a formula, or with one whose bars would stack too deep,
// is refused: drawn as the reason, written as it, never checked.
TEST_F(TypedFormula, ATableItDoesNotApplyToIsRefused)
{
    SetColumn("0110");
    EXPECT_EQ(PresentationRefusal(Typed(), table).Sentence(),
              "The table has no formula: it was read from a file or edited since.");
    DrawForm(Typed());
    // Wider than the view, with the scroll bar below it.
    const std::string why = "The table has no formula: it was read from a file or edited since.";
    ASSERT_GT(20 + TextWidth(why), 364);
    std::vector<std::string> expected =
        SurfaceStart(20 + TextWidth(why) + 20, 424 - HeadlessHostT::ScrollBarExtent, 40, "Formula:");
    expected.push_back(TextLine(20, 30, why));
    EXPECT_EQ(trace.Lines(), expected);
    std::string text;
    EXPECT_FALSE(WritePresentation(Typed(), table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "the table has no formula");
    EXPECT_EQ(TermCount(Typed(), table, derived), 0);
    EXPECT_EQ(CheckPresentation(Typed(), table, derived, false).Text(), "Not checked: the table has no formula.");
    EXPECT_FALSE(CheckPresentation(Typed(), table, derived, false).Failed());

    for (const int negations : {MaxStackedBars, MaxStackedBars + 1}) {
        SCOPED_TRACE(negations);
        std::string typed;
        for (int k = 0; k < negations; ++k)
            typed += "¬";
        SetFormula(typed + "(X1 ∨ X2)");
        EXPECT_EQ(StackedBars(*table.Formula()), negations);
        const RefusalT refusal = PresentationRefusal(Typed(), table);
        EXPECT_EQ(refusal.Refuses(), negations > MaxStackedBars);
        if (refusal.Refuses()) {
            EXPECT_EQ(refusal.reason, "the formula's negations stack 1001 deep, more than 1000");
        } else {
            EXPECT_EQ(CheckPresentation(Typed(), table, derived, false).verdict, FormulaCheckT::VerdictT::Equal);
        }
    }
    // The other presentations take any table.
    for (const PresentationT &presentation : Presentations())
        EXPECT_EQ(PresentationRefusal(presentation, table).Refuses(), &presentation == &Typed()) << presentation.name;
}

// Two trees are the same: the same operations with the same operands in
// the same order.
bool SameTree(const FormulaT &a, int32_t i, const FormulaT &b, int32_t j)
{
    const FormulaNodeT &x = a.Node(i);
    const FormulaNodeT &y = b.Node(j);
    if (x.op != y.op || x.variable != y.variable || x.operandCount != y.operandCount)
        return false;
    for (int32_t k = 0; k < x.operandCount; ++k)
        if (!SameTree(a, a.Operand(i, k), b, b.Operand(j, k)))
            return false;
    return true;
}

bool ReadsAs(const std::string &text, const FormulaT &tree)
{
    const FormulaParseResultT parsed = ParseFormula(text, tree.VarCount());
    return !parsed.parseFailed && SameTree(parsed.formula, parsed.formula.Root(), tree, tree.Root());
}

// The text of random trees reads back to the very tree, and with any one of
// its pairs of brackets taken out it would not: there are no fewer. What is
// drawn equals F on every row.
TEST(TypedFormulaRandom, TheTextReadsBackToTheTreeWithTheFewestBrackets)
{
    std::mt19937 random(20260317);
    int bracketed = 0;
    const int trials = 3000;
    for (int trial = 0; trial < trials; ++trial) {
        const int32_t n = 1 + trial % 6;
        FormulaT formula = RandomFormula(random, n, 2 + trial % 6);
        TruthTableT table;
        MakeFormulaTable(formula, table);
        SCOPED_TRACE(PrintFormula(formula));
        DerivedResultsT derived;
        std::string text;
        ASSERT_TRUE(WritePresentation(Typed(), table, derived, PlainTextSyntax, text));
        ASSERT_TRUE(text.ends_with('\n'));
        text.pop_back();
        ASSERT_TRUE(ReadsAs(text, formula)) << text;
        // Every bracket pair, the bars' "¬(" included.
        std::vector<size_t> open;
        for (size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '(') {
                open.push_back(at);
            } else if (text[at] == ')') {
                ASSERT_FALSE(open.empty()) << text;
                std::string without = text;
                without.erase(at, 1);
                without.erase(open.back(), 1);
                open.pop_back();
                ++bracketed;
                EXPECT_FALSE(ReadsAs(without, formula)) << text << " reads the same as " << without;
            }
        }
        const FormulaCheckT check = CheckPresentation(Typed(), table, derived, false);
        EXPECT_EQ(check.Text(), "Checked: equal to F on all " + std::to_string(table.TableRows()) + " rows.") << text;
    }
    EXPECT_GT(bracketed, trials) << "the trees need brackets";
}

// The same trees in LaTeX: every bar is \overline, every bracket \left( ..
// \right), as many as in the text.
TEST(TypedFormulaRandom, TheLatexHasTheTextsBarsAndBrackets)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        TruthTableT table;
        MakeFormulaTable(RandomFormula(random, 4, 5), table);
        DerivedResultsT derived;
        std::string text, latex;
        ASSERT_TRUE(WritePresentation(Typed(), table, derived, PlainTextSyntax, text));
        ASSERT_TRUE(WritePresentation(Typed(), table, derived, LatexSyntax, latex));
        const auto count = [](const std::string &in, const std::string &what) {
            int found = 0;
            for (size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1))
                ++found;
            return found;
        };
        EXPECT_EQ(count(latex, "\\overline{"), count(text, "¬")) << text << "\n" << latex;
        EXPECT_EQ(count(latex, "\\left( "), count(text, "(") - count(text, "¬(")) << text << "\n" << latex;
    }
}

} // namespace
