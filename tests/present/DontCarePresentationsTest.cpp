#include "describe/CompareText.h"
#include "describe/MdnfFormulas.h"
#include "describe/PrimeChartText.h"
#include "render/KarnaughMap.h"
#include "table/FormulaParser.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rows 0 and 3 at 1, row 1 at 0, row 2 (X1 = 1, X2 = 0) a don't-care.
TruthTableT OneDontCare()
{
    TruthTableT table;
    table.Reset(2);
    table.SetValue(0, true);
    table.SetValue(3, true);
    table.SetDontCare(2);
    return table;
}

// Segment a of a BCD to 7-segment decoder: rows 10 to 15 are no digit.
TruthTableT SegmentA()
{
    TruthTableT table;
    table.Reset(4);
    for (int64_t row : {0, 2, 3, 5, 6, 7, 8, 9})
        table.SetValue(row, true);
    for (int64_t row = 10; row < 16; ++row)
        table.SetDontCare(row);
    return table;
}

struct FormCaseT {
    const char *form;
    // What it writes for OneDontCare().
    const char *text;
    friend void PrintTo(const FormCaseT &c, std::ostream *out) { *out << c.form; }
};

class DontCareForm : public testing::TestWithParam<FormCaseT> {};

// The forms of the rows at 1 take the don't-care as 0 (no term for row 2),
// those of the rows at 0 as 1 (no clause for it either); the minimal forms
// take it as either; each is checked on the three rows given.
TEST_P(DontCareForm, TakesTheDontCareAsItsFormWantsAndIsCheckedOnTheGivenRows)
{
    const TruthTableT table = OneDontCare();
    const PresentationT &presentation = *FindPresentation(GetParam().form);
    std::string text;
    ASSERT_TRUE(WriteForm(presentation, table, PlainTextSyntax, text));
    EXPECT_EQ(text, GetParam().text);
    const FormulaCheckT check = CheckForm(presentation, table);
    EXPECT_EQ(check.verdict, FormulaCheckT::VerdictT::Equal) << check.Text();
    EXPECT_EQ(check.rows, 3);
    EXPECT_TRUE(check.Text().ends_with(" on all 3 specified rows.")) << check.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DontCareForm,
    testing::Values(FormCaseT{"DSNF", "¬X1 ∧ ¬X2 ∨ X1 ∧ X2\n"}, FormCaseT{"PSNF", "¬X1 ∧ ¬X2 ⊕ X1 ∧ X2\n"},
                    FormCaseT{"KSNF", "(X1 ∨ ¬X2)\n"}, FormCaseT{"APSNF", "(X1 ∨ ¬X2)\n"},
                    FormCaseT{"ISNF-1", "(¬X1 → ¬X2)\n"}, FormCaseT{"ISNF-2", "(¬(¬X1 → X2)) ∨ (¬(X1 → ¬X2))\n"},
                    FormCaseT{"Webb", "(¬(X1 ↓ ¬X2))\n"}, FormCaseT{"MinDNF", "X1 ∨ ¬X2\n"},
                    FormCaseT{"MinCNF", "(X1 ∨ ¬X2)\n"}, FormCaseT{"KMap", "X1 ∨ ¬X2\n"},
                    FormCaseT{"PrimeChart",
                              "Prime implicants: X1 ∨ ¬X2\nEssential primes: X1, ¬X2\nFirst minimal DNF: X1 ∨ ¬X2\n"},
                    FormCaseT{"MDNF", "Prime implicants: ¬X2 ∨ X1\nNecessary part: ¬X2 ∨ X1\nVariative part: none\n"}),
    [](const testing::TestParamInfo<FormCaseT> &testCase) {
        std::string name = testCase.param.form;
        std::erase(name, '-');
        return name;
    });

TEST(DontCareForm, WithoutDontCaresTheCheckSaysAllRows)
{
    TruthTableT table = OneDontCare();
    table.SetValue(2, false);
    const FormulaCheckT check = CheckForm(*FindPresentation("KSNF"), table);
    EXPECT_EQ(check.Text(), "Checked: equal to F on all 4 rows.");
    table.SetDontCare(2);
    EXPECT_EQ(CheckForm(*FindPresentation("KSNF"), table).Text(), "Checked: equal to F on all 3 specified rows.");
    EXPECT_EQ(CheckForm(*FindPresentation("MDNF"), SegmentA()).Text(),
              "Checked: prime implicants and necessary part, each equal to F on all 10 specified rows.");
}

struct RefusalCaseT {
    const char *form;
    std::vector<int64_t> dontCares;
    const char *sentence;
    friend void PrintTo(const RefusalCaseT &c, std::ostream *out) { *out << c.form; }
};

class NeedsEveryValue : public testing::TestWithParam<RefusalCaseT> {};

// Refused in one line that counts the don't-cares: the item is disabled,
// kiv-render declines, the drawing is the sentence, nothing is checked.
TEST_P(NeedsEveryValue, RefusesATableWithDontCaresCountingThem)
{
    const RefusalCaseT &c = GetParam();
    const PresentationT &presentation = *FindPresentation(c.form);
    TruthTableT table;
    const FormulaParseResultT parsed = ParseFormula("X1 ∧ X2 ∨ X3");
    ASSERT_FALSE(parsed.parseFailed);
    table.Reset(3);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, (row & 4 && row & 2) || row & 1);
    table.SetFormula(std::make_shared<const FormulaT>(parsed.formula));
    EXPECT_FALSE(PresentationRefusal(presentation, table).Refuses());
    for (int64_t row : c.dontCares)
        table.SetDontCare(row);
    const RefusalT refusal = PresentationRefusal(presentation, table);
    EXPECT_EQ(refusal.Sentence(), c.sentence);
    std::string text;
    EXPECT_FALSE(WriteForm(presentation, table, PlainTextSyntax, text));
    EXPECT_EQ(text + ".", c.sentence);
    EXPECT_EQ(CheckForm(presentation, table).verdict, FormulaCheckT::VerdictT::Refused);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NeedsEveryValue,
    testing::Values(RefusalCaseT{"ANF",
                                 {1, 2, 3, 4, 5, 6},
                                 "Zhegalkin Polynomial needs every value; this table has 6 don't-cares."},
                    RefusalCaseT{"Properties", {0}, "Properties needs every value; this table has 1 don't-care."},
                    RefusalCaseT{"Formula", {7, 6}, "Formula needs every value; this table has 2 don't-cares."}),
    [](const testing::TestParamInfo<RefusalCaseT> &testCase) { return std::string(testCase.param.form); });

class DontCareDrawing : public SurfaceFixture {
protected:
    // The trace lines that begin with `kind`, in order.
    std::vector<std::string> Only(const std::string &kind) const
    {
        std::vector<std::string> lines;
        for (const std::string &line : trace.Lines())
            if (line.rfind(kind, 0) == 0)
                lines.push_back(line);
        return lines;
    }
};

// X1 chooses the row, X2 the column: the cell of row 2 (X1 = 1, X2 = 0) says
// "-" in grey, and the loop of X1 takes it in.
TEST_F(DontCareDrawing, KarnaughMapCellsSayDashAndALoopTakesTheDontCareIn)
{
    table = OneDontCare();
    DrawForm("KMap");
    const std::vector<std::string> &lines = trace.Lines();
    // Cells 34 x 28 px from (45, 66); a value centred, 7 px down.
    const std::string dash = TextLine(45 + (34 - TextWidth("-")) / 2, 101, "-");
    const auto at = std::find(lines.begin(), lines.end(), dash);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at - 1), "pen #A0A0A0");
    // X1, the second row (94 .. 122) with inset 2, then ¬X2, the first column
    // (45 .. 79) with inset 4.
    EXPECT_EQ(Only("frame"), (std::vector<std::string>{"frame 47 96 112 121 2 LTRB", "frame 49 70 76 119 2 LTRB"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), TextLine(10, 152, "Minimal DNF: 2 literals, 1 form")), lines.end());
}

// Segment a: the chart's columns are the eight rows at 1, none of the
// don't-cares 10 to 15.
TEST_F(DontCareDrawing, PrimeChartHasAColumnForEachRowAtOneOnly)
{
    table = SegmentA();
    DrawForm("PrimeChart");
    std::vector<std::string> headers;
    for (const std::string &line : Only("text ")) {
        // "text X Y WIDTH "TEXT"".
        std::istringstream in(line);
        std::string kind;
        int x = 0, y = 0, width = 0;
        in >> kind >> x >> y >> width;
        if (y == 50)
            headers.push_back(line.substr(line.rfind(' ') + 2, line.size() - line.rfind(' ') - 3));
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"0", "2", "3", "5", "6", "7", "8", "9"}));
    std::string text;
    ASSERT_TRUE(WritePrimeChart(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, "Prime implicants: X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\n"
                    "Essential primes: X1, X3, X2 ∧ X4, ¬X2 ∧ ¬X4\n"
                    "First minimal DNF: X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4\n");
}

// Segment a worked by hand (the test of the minimal forms): the report's
// primes and its necessary part.
TEST_F(DontCareDrawing, MdnfOfSegmentA)
{
    table = SegmentA();
    std::string text;
    ASSERT_TRUE(WriteForm(*FindPresentation("MDNF"), table, PlainTextSyntax, text));
    EXPECT_EQ(text, "Prime implicants: ¬X2 ∧ ¬X4 ∨ X2 ∧ X4 ∨ X3 ∨ X1\n"
                    "Necessary part: ¬X2 ∧ ¬X4 ∨ X3 ∨ X2 ∧ X4 ∨ X1\n"
                    "Variative part: none\n");
    DrawForm("MDNF");
    EXPECT_EQ(CheckForm(*FindPresentation("MDNF"), table).verdict, FormulaCheckT::VerdictT::Equal);
}

// The minimal forms are kept with the don't-cares they were found for.
TEST(DontCareDerived, AnotherDontCareIsAnotherTable)
{
    TruthTableT table = OneDontCare();
    table.SetValue(2, false);
    DerivedResultsT derived;
    EXPECT_EQ(derived.MinimalForms(table, true).literals, 4);
    table.SetDontCare(2);
    EXPECT_FALSE(derived.HasMinimalForms(table, true));
    EXPECT_EQ(derived.MinimalForms(table, true).literals, 2);
    EXPECT_TRUE(derived.HasMinimalForms(table, true));
}

std::vector<std::string> CompareLinesOf(const std::string &formula, const TruthTableT &table)
{
    const FormulaParseResultT parsed = ParseFormula(formula);
    EXPECT_FALSE(parsed.parseFailed) << formula;
    DerivedResultsT derived;
    return CompareLines(CompareFormula(parsed.formula, table), table, derived);
}

// A formula is set against the rows given: what it does on the don't-cares
// does not count.
TEST(DontCareCompare, ComparesOnTheSpecifiedRows)
{
    const TruthTableT table = SegmentA();
    EXPECT_EQ(CompareLinesOf("X1 ∨ X3 ∨ X2 ∧ X4 ∨ ¬X2 ∧ ¬X4", table),
              (std::vector<std::string>{"Equal to F on all 10 specified rows.", "It is a minimal DNF (6 literals)."}));
    // The minimal DNF without the don't-cares, 0 on all of them.
    EXPECT_EQ(CompareLinesOf("¬X1 ∧ X3 ∨ X1 ∧ ¬X2 ∧ ¬X3 ∨ ¬X1 ∧ X2 ∧ X4 ∨ ¬X1 ∧ ¬X2 ∧ ¬X4", table),
              (std::vector<std::string>{"Equal to F on all 10 specified rows.",
                                        "It is a DNF with 11 literals; a minimal DNF has 6."}));
    EXPECT_EQ(CompareLinesOf("X1 ∨ X3", table),
              (std::vector<std::string>{"Differs from F on 2 of 10 specified rows: 0, 5."}));
    const FormulaParseResultT parsed = ParseFormula("X1 ∨ X3");
    const RowDifferenceT differences(parsed.formula, table);
    EXPECT_TRUE(differences.Differs(0));
    EXPECT_FALSE(differences.Differs(1));
    EXPECT_FALSE(differences.Differs(12)) << "a don't-care differs from no formula";
}

} // namespace
