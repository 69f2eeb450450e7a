#include "tests/present/PresentFixture.h"

#include "describe/FormulaEvaluator.h"
#include "render/MdnfReport.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"

#include <cstring>
#include <functional>
#include <random>
#include <sstream>

namespace {

struct TextCaseT {
    const char *name;
    const char *table;
    const char *form;
    // Held by pointer, so the syntax object must outlive the cases.
    const TextSyntaxT *syntax;
    const char *text;
    friend void PrintTo(const TextCaseT &value, std::ostream *os) { *os << value.name; }
};

class PresentationText : public testing::TestWithParam<TextCaseT> {};

// What a presentation writes is what it draws, as one line of text.
TEST_P(PresentationText, WritesTheFormulaItDraws)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText(GetParam().table, table).loadFailed);
    std::string text;
    ASSERT_TRUE(WriteForm(*FindPresentation(GetParam().form), table, *GetParam().syntax, text));
    EXPECT_EQ(text, GetParam().text);
}

const TextCaseT textCases[] = {
    {"DSNF", "2 All 0 1 1 0", "DSNF", &PlainTextSyntax, "¬X1 ∧ X2 ∨ X1 ∧ ¬X2\n"},
    {"KSNF", "2 All 0 1 1 0", "KSNF", &PlainTextSyntax, "(X1 ∨ X2) ∧ (¬X1 ∨ ¬X2)\n"},
    {"PSNF", "2 All 0 1 1 0", "PSNF", &PlainTextSyntax, "¬X1 ∧ X2 ⊕ X1 ∧ ¬X2\n"},
    {"APSNF", "2 All 0 1 1 0", "APSNF", &PlainTextSyntax, "(X1 ∨ X2) ≡ (¬X1 ∨ ¬X2)\n"},
    {"DSNFInLatex", "2 All 0 1 1 0", "DSNF", &LatexSyntax,
     "\\overline{X_{1}} \\land X_{2} \\lor X_{1} \\land \\overline{X_{2}}\n"},
    {"KSNFInLatex", "1 Ones 1", "KSNF", &LatexSyntax, "\\left( X_{1} \\right)\n"},
    // The long bars become negated groups, the inner one first.
    {"ISNF1", "3 Zeroes 5", "ISNF-1", &PlainTextSyntax, "(¬(X1 → X2) → ¬X3)\n"},
    {"ISNF2UnderTheSecondBar", "4 Ones 6", "ISNF-2", &PlainTextSyntax, "(¬(¬(¬X1 → ¬X2) → X3 → X4))\n"},
    {"ISNF2InLatex", "2 Ones 2", "ISNF-2", &LatexSyntax, "\\left( \\overline{X_{1} \\rightarrow X_{2}} \\right)\n"},
    // A lone clause is negated as a whole; an arrow of one operand is written
    // as the arrow of it twice.
    {"WebbClauses", "2 All 0 1 1 0", "Webb", &PlainTextSyntax, "(X1 ↓ X2) ↓ (¬X1 ↓ ¬X2)\n"},
    {"WebbLoneClause", "2 Zeroes 1", "Webb", &PlainTextSyntax, "(¬(X1 ↓ ¬X2))\n"},
    {"WebbOneVariable", "1 Zeroes 0 1", "Webb", &PlainTextSyntax, "(X1 ↓ X1) ↓ (¬X1 ↓ ¬X1)\n"},
    {"WebbOneVariableAlone", "1 Zeroes 0", "Webb", &PlainTextSyntax, "(¬(X1 ↓ X1))\n"},
    {"ConstantZero", "3 Zeroes 0 1 2 3 4 5 6 7", "DSNF", &PlainTextSyntax, "0\n"},
    {"ConstantOne", "3 Ones 0 1 2 3 4 5 6 7", "KSNF", &PlainTextSyntax, "1\n"},
    {"MdnfReport", "3 Ones 1 3 5 6 7", "MDNF", &PlainTextSyntax,
     "Prime implicants: X1 ∧ X2 ∨ X3\nNecessary part: X3 ∨ X1 ∧ X2\nVariative part: none\n"},
    {"MdnfOfOnePrime", "2 Ones 2 3", "MDNF", &PlainTextSyntax,
     "Prime implicants: X1\nNecessary part: X1\nVariative part: none\n"},
    {"MdnfOfTenVariables", "10 Ones 1022 1023", "MDNF", &PlainTextSyntax,
     "Prime implicants: X1 ∧ X2 ∧ X3 ∧ X4 ∧ X5 ∧ X6 ∧ X7 ∧ X8 ∧ X9\nNecessary part: X1 ∧ X2 ∧ X3 ∧ X4 ∧ X5 ∧ X6 ∧ X7 ∧ "
     "X8 ∧ X9\nVariative part: none\n"},
    {"MdnfOfConstantOne", "2 Zeroes", "MDNF", &PlainTextSyntax,
     "Prime implicants: 1\nNecessary part: 1\nVariative part: none\n"},
    {"MdnfOfConstantZero", "2 Ones", "MDNF", &PlainTextSyntax,
     "Prime implicants: 0\nNecessary part: 0\nVariative part: none\n"},
    {"MdnfInLatex", "2 Ones 1 2 3", "MDNF", &LatexSyntax,
     "Prime implicants: X_{2} \\lor X_{1}\nNecessary part: X_{2} \\lor X_{1}\nVariative part: none\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PresentationText, testing::ValuesIn(textCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(PresentationText, TheReportRefusesWhatItCannotMinimise)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("17 Ones 1", table).loadFailed);
    std::string text;
    EXPECT_FALSE(WriteForm(*FindPresentation("MDNF"), table, PlainTextSyntax, text));
    EXPECT_EQ(text, "MDNF needs at most 16 variables; this table has 17.");
}

} // namespace

namespace {

using DescribeT = std::function<void(FormulaWriterT &)>;

TruthTableT ReadBack(const std::string &text, int n);

void X(FormulaWriterT &w, int k) { w.Literal(k, false); }

// Descriptions whose groups and chains nest, as a formula's tree nests them.
struct NestedCaseT {
    const char *name;
    DescribeT describe;
    const char *text;
    const char *latex;
    // The values on the rows of X1 X2 X3.
    const char *column;
    friend void PrintTo(const NestedCaseT &value, std::ostream *os) { *os << value.name; }
};

class NestedDescription : public testing::TestWithParam<NestedCaseT> {};

std::string Written(const TextSyntaxT &syntax, const DescribeT &describe)
{
    TextWriterT writer(syntax);
    writer.Term(describe);
    return writer.Text();
}

// The text writer and the evaluator read a nesting alike, and the text reads
// back to the function the evaluator finds.
TEST_P(NestedDescription, IsWrittenAndEvaluatedAlike)
{
    const NestedCaseT &c = GetParam();
    EXPECT_EQ(Written(PlainTextSyntax, c.describe), c.text);
    EXPECT_EQ(Written(LatexSyntax, c.describe), c.latex);
    FormulaEvaluatorT evaluator(3);
    c.describe(evaluator);
    std::vector<uint64_t> values;
    ASSERT_TRUE(evaluator.Evaluate(values)) << evaluator.Problem();
    std::string column, readBack;
    const TruthTableT function = ReadBack(c.text, 3);
    for (int64_t row = 0; row < 8; ++row) {
        column += ((values[0] >> row) & 1) ? '1' : '0';
        readBack += function.Value(row) ? '1' : '0';
    }
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(readBack, c.column);
}

const NestedCaseT nestedCases[] = {
    {"AGroupInAGroup",
     [](FormulaWriterT &w) {
         w.BeginGroup(), X(w, 1), w.Sign(SignT::Conj), w.BeginGroup(), X(w, 2), w.Sign(SignT::Disj), X(w, 3),
             w.EndGroup(), w.BarOverGroup(3), w.EndGroup(), w.BarOverGroup(6);
     },
     "¬(X1 ∧ ¬(X2 ∨ X3))", "\\overline{X_{1} \\land \\overline{X_{2} \\lor X_{3}}}", "11110111"},
    // Both begin at X1: the outer bar opens before the inner one.
    {"AGroupAtTheBeginningOfAGroup",
     [](FormulaWriterT &w) {
         w.BeginGroup(), w.BeginGroup(), X(w, 1), w.Sign(SignT::Disj), X(w, 2), w.EndGroup(), w.BarOverGroup(3),
             w.Sign(SignT::Conj), X(w, 3), w.EndGroup(), w.BarOverGroup(6);
     },
     "¬(¬(X1 ∨ X2) ∧ X3)", "\\overline{\\overline{X_{1} \\lor X_{2}} \\land X_{3}}", "10111111"},
    // Stacked bars over one group; a bar over one operand needs no brackets.
    {"ThreeBarsOverOneGroup",
     [](FormulaWriterT &w) {
         w.BeginGroup(), X(w, 1), w.Sign(SignT::Disj), X(w, 2), w.EndGroup(), w.BarOverGroup(0), w.BarOverGroup(3),
             w.BarOverGroup(6);
     },
     "¬¬¬(X1 ∨ X2)", "\\overline{\\overline{\\overline{X_{1} \\lor X_{2}}}}", "11000000"},
    {"ABarOverANegatedLiteral",
     [](FormulaWriterT &w) {
         w.BeginGroup(), w.Literal(2, true), w.EndGroup(), w.BarOverGroup(3), w.Sign(SignT::Plus), w.BeginGroup(),
             w.Constant(false), w.EndGroup(), w.BarOverGroup(0);
     },
     "¬¬X2 ⊕ ¬0", "\\overline{\\overline{X_{2}}} \\oplus \\overline{0}", "11001100"},
    // X1 ↓ (X2 ↑ X3): the inner chain ends first, and the outer one still
    // has its two operands.
    {"AChainInAChain",
     [](FormulaWriterT &w) {
         w.BeginChain(SignT::Pirs), X(w, 1), w.Sign(SignT::Pirs), w.OpenBracket(), w.BeginChain(SignT::Shefer), X(w, 2),
             w.Sign(SignT::Shefer), X(w, 3), w.EndChain(), w.CloseBracket(), w.EndChain();
     },
     "X1 ↓ (X2 ↑ X3)", "X_{1} \\downarrow \\left( X_{2} \\uparrow X_{3} \\right)", "00010000"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NestedDescription, testing::ValuesIn(nestedCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// The function a formula text reads back to, at the table's size.
TruthTableT ReadBack(const std::string &text, int n)
{
    // Passing n keeps the function at the table's size even when the formula names fewer
    // variables, as "0" or "X1" does.
    const FormulaParseResultT parsed = ParseFormula(text, n);
    EXPECT_FALSE(parsed.parseFailed) << parsed.error << " in " << text;
    TruthTableT function;
    // After a parse failure the function stays as constructed. The failure is already recorded by
    // then, so the caller can go on to the next line.
    if (!parsed.parseFailed)
        EvaluateFormula(parsed.formula, function);
    return function;
}

::testing::AssertionResult SameFunction(const TruthTableT &a, const TruthTableT &b)
{
    // Compared first, so that the loop reads only rows both tables have.
    if (a.VarCount() != b.VarCount())
        return ::testing::AssertionFailure() << "N " << a.VarCount() << " against " << b.VarCount();
    for (int64_t row = 0; row < a.TableRows(); ++row)
        if (a.Value(row) != b.Value(row))
            return ::testing::AssertionFailure() << "row " << row << " reads " << a.Value(row);
    return ::testing::AssertionSuccess();
}

// Every text reads back, by the text's own rules, to the table's function on
// every row: all functions of one and two variables, random ones up to eight.
TEST(PresentationText, EveryFormulaReadsBackToItsTable)
{
    std::mt19937 random(20261222);
    for (int n = 1; n <= 8; ++n) {
        const int tables = n <= 2 ? 1 << (1 << n) : 24;
        for (int t = 0; t < tables; ++t) {
            TruthTableT table;
            table.Reset(n);
            const int density = static_cast<int>(random() % 101);
            for (int64_t row = 0; row < table.TableRows(); ++row)
                table.SetValue(row, n <= 2 ? (t >> row) & 1 : static_cast<int>(random() % 100) < density);
            for (const PresentationT &presentation : Presentations()) {
                if (!presentation.writesFormulas)
                    continue;
                SCOPED_TRACE(testing::Message() << presentation.name << ", N = " << n << ", table " << t);
                // The formula's own presentation reads back in
                // TypedFormulaTest; these tables have none.
                if (PresentationRefusal(presentation, table).Refuses()) {
                    EXPECT_EQ(std::string_view(presentation.name), "Formula");
                    continue;
                }
                std::string text;
                if (!WriteForm(presentation, table, PlainTextSyntax, text)) {
                    // The map alone refuses a size of this range.
                    EXPECT_EQ(std::string_view(presentation.name), "KMap");
                    EXPECT_GT(n, 6);
                    continue;
                }
                // One formula a line, after its label if it has one; the
                // lists of the reports' parts are no formula of F.
                ASSERT_TRUE(text.ends_with('\n'));
                std::istringstream lines(text);
                std::string line;
                int formulas = 0;
                while (std::getline(lines, line)) {
                    std::string formula = line;
                    if (const size_t colon = line.find(": "); colon != std::string::npos) {
                        const std::string label = line.substr(0, colon);
                        if (label == "Variative part" || label == "Essential primes")
                            continue;
                        formula = line.substr(colon + 2);
                    }
                    ++formulas;
                    EXPECT_TRUE(SameFunction(ReadBack(formula, n), table)) << line;
                }
                EXPECT_GE(formulas, 1) << text;
            }
        }
    }
}

} // namespace
