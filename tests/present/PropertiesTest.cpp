#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>

namespace {

struct PropertiesCaseT {
    const char *name;
    const char *table;
    const char *text;
    friend void PrintTo(const PropertiesCaseT &value, std::ostream *os) { *os << value.name; }
};

class PropertiesText : public testing::TestWithParam<PropertiesCaseT> {};

// Each worked by hand on the table's rows.
TEST_P(PropertiesText, WritesTheEightLines)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText(GetParam().table, table).loadFailed);
    std::string text;
    ASSERT_TRUE(WriteForm(*FindPresentation("Properties"), table, PlainTextSyntax, text));
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesText,
    testing::Values(
        // F = 1 on 001, 010, 101, 111: 010 and its complement 101 both give 1;
        // 001 gives 1 and 011 above it 0.
        PropertiesCaseT{"Mixed", "3 Ones 1 2 5 7",
                        "T0: yes\nT1: yes\nS: no, rows 2 and 5 both give 1\nM: no, row 1 gives 1 and row 3 gives 0\n"
                        "L: no, the polynomial has X1 ∧ X2\nComplete alone: no\nDummy variables: none\n"
                        "Rows with F = 1: 4 of 8\n"},
        // The Sheffer stroke: 1 ⊕ X1 ∧ X2, in no class.
        PropertiesCaseT{"Nand", "2 Zeroes 3",
                        "T0: no, row 0 gives 1\nT1: no, row 3 gives 0\nS: no, rows 1 and 2 both give 1\n"
                        "M: no, row 1 gives 1 and row 3 gives 0\nL: no, the polynomial has X1 ∧ X2\n"
                        "Complete alone: yes\nDummy variables: none\nRows with F = 1: 3 of 4\n"},
        // X1 ⊕ X3: linear, X2 dummy; not self-dual, an even sum (000 and 111
        // both give 0); 001 gives 1, 011 is 1 too, but 101 above 001 gives 0.
        PropertiesCaseT{
            "DummyMiddle", "3 Ones 1 3 4 6",
            "T0: yes\nT1: no, row 7 gives 0\nS: no, rows 0 and 7 both give 0\nM: no, row 1 gives 1 and row 5 gives 0\n"
            "L: yes\n"
            "Complete alone: no\nDummy variables: X2\nRows with F = 1: 4 of 8\n"},
        // Thirty variables, F = 1 on 0, 7 and the last row: X1 ∧ X2's
        // coefficient is F summed over 0, X1, X2 and X1 X2 at 1, which is 1.
        PropertiesCaseT{"Thirty", "30 Ones 0 7 1073741823",
                        "T0: no, row 0 gives 1\nT1: yes\nS: no, rows 0 and 1073741823 both give 1\n"
                        "M: no, row 0 gives 1 and row 1 gives 0\nL: no, the polynomial has X1 ∧ X2\n"
                        "Complete alone: no\nDummy variables: none\nRows with F = 1: 3 of 1073741824\n"},
        PropertiesCaseT{"Variable", "1 All 0 1",
                        "T0: yes\nT1: yes\nS: yes\nM: yes\nL: yes\nComplete alone: no\nDummy variables: none\n"
                        "Rows with F = 1: 1 of 2\n"},
        PropertiesCaseT{"Tautology", "2 Zeroes",
                        "T0: no, row 0 gives 1\nT1: yes\nS: no, rows 0 and 3 both give 1\nM: yes\nL: yes\n"
                        "Complete alone: no\nDummy variables: X1, X2\nRows with F = 1: 4 of 4, a tautology\n"},
        PropertiesCaseT{"Contradiction", "2 Ones",
                        "T0: yes\nT1: no, row 3 gives 0\nS: no, rows 0 and 3 both give 0\nM: yes\nL: yes\n"
                        "Complete alone: no\nDummy variables: X1, X2\nRows with F = 1: 0 of 4, a contradiction\n"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(PropertiesLatex, WritesTheMonomialAndTheVariablesInLatex)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("3 Ones 0 1 4 7", table).loadFailed);
    std::string text;
    ASSERT_TRUE(WriteForm(*FindPresentation("Properties"), table, LatexSyntax, text));
    EXPECT_NE(text.find("\nL: no, the polynomial has X_{1} \\land X_{3}\n"), std::string::npos) << text;
}

class PropertiesPicture : public SurfaceFixture {
protected:
    bool Traced(const std::string &line) const { return std::ranges::find(trace.Lines(), line) != trace.Lines().end(); }
};

// The witness rows stand under their class, with their arguments, in the
// witness's column; the monomial of L is drawn with its sign.
TEST_F(PropertiesPicture, ShowsTheWitnessRowsWithTheirArguments)
{
    SetColumn("01100101");
    DrawForm("Properties");
    EXPECT_EQ(trace.Lines()[2], TextLine(10, 10, "Properties:"));
    const int nameLeft = 20 + TextWidth("T0") + 16;
    const int answerLeft = nameLeft + TextWidth("preserves 0") + 16;
    const int witnessLeft = answerLeft + TextWidth("yes") + 16;
    EXPECT_TRUE(Traced(TextLine(20, 30, "T0")));
    EXPECT_TRUE(Traced(TextLine(nameLeft, 30, "preserves 0")));
    EXPECT_TRUE(Traced(TextLine(answerLeft, 30, "yes")));
    // S at y = 70, its rows at 90 and 110; M at 130, its rows at 150 and 170.
    EXPECT_TRUE(Traced(TextLine(witnessLeft, 70, "rows 2 and 5 both give 1")));
    EXPECT_TRUE(Traced(TextLine(witnessLeft, 90, "row 2: X1 X2 X3 = 0 1 0")));
    EXPECT_TRUE(Traced(TextLine(witnessLeft, 110, "row 5: X1 X2 X3 = 1 0 1")));
    EXPECT_TRUE(Traced(TextLine(witnessLeft, 170, "row 3: X1 X2 X3 = 0 1 1")));
    const int monomialLeft = witnessLeft + TextWidth("the polynomial has ");
    EXPECT_TRUE(Traced(TextLine(monomialLeft, 190, "X1")));
    EXPECT_TRUE(Traced("sign Conj " + std::to_string(monomialLeft + TextWidth("X1")) + " 190"));
    EXPECT_TRUE(Traced(TextLine(20, 290, "The dual function's DSNF has 4 terms.")));
}

} // namespace
