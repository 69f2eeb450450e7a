#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <algorithm>
#include <cstdio>

namespace {

struct PolynomialCaseT {
    const char *name;
    const char *table;
    const char *text;
    friend void PrintTo(const PolynomialCaseT &value, std::ostream *os) { *os << value.name; }
};

class ZhegalkinText : public testing::TestWithParam<PolynomialCaseT> {};

// Worked by hand from the definition: the coefficient of a monomial is the
// sum modulo 2 of F over the rows whose ones lie within the monomial's.
TEST_P(ZhegalkinText, IsThePolynomialInItsWrittenOrder)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText(GetParam().table, table).loadFailed);
    std::string text;
    ASSERT_TRUE(WriteForm(*FindPresentation("ANF"), table, PlainTextSyntax, text));
    EXPECT_EQ(text, std::string(GetParam().text) + "\n");
    EXPECT_EQ(CheckForm(*FindPresentation("ANF"), table).Text(),
              "Checked: equal to F on all " + std::to_string(table.TableRows()) + " rows.");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZhegalkinText,
                         testing::Values(PolynomialCaseT{"Zero", "3 Ones", "0"},
                                         PolynomialCaseT{"One", "3 Zeroes", "1"},
                                         PolynomialCaseT{"X1OfOne", "1 All 0 1", "X1"},
                                         PolynomialCaseT{"NotX1", "1 All 1 0", "1 ⊕ X1"},
                                         PolynomialCaseT{"Worked", "3 Ones 0 1 4 7", "1 ⊕ X2 ⊕ X1 ∧ X3"},
                                         PolynomialCaseT{"Parity", "3 Ones 1 2 4 7", "X1 ⊕ X2 ⊕ X3"},
                                         PolynomialCaseT{"Or", "2 Zeroes 0", "X1 ⊕ X2 ⊕ X1 ∧ X2"},
                                         PolynomialCaseT{"Majority", "3 Ones 3 5 6 7", "X1 ∧ X2 ⊕ X1 ∧ X3 ⊕ X2 ∧ X3"}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

class ZhegalkinPicture : public SurfaceFixture {
protected:
    // The columns of the triangle's top row that are shaded, by the x where
    // their shade begins, and the texts of its header row.
    std::vector<int> ShadedLefts() const
    {
        std::vector<int> lefts;
        for (const std::string &line : trace.Lines()) {
            int x0 = 0;
            if (std::sscanf(line.c_str(), "shade %d", &x0) == 1)
                lefts.push_back(x0);
        }
        return lefts;
    }
    bool Traced(const std::string &line) const { return std::ranges::find(trace.Lines(), line) != trace.Lines().end(); }
};

// Exclusive or of two variables: F = 0 1 1 0, the polynomial X1 ⊕ X2. The
// triangle's columns are 0 1 1 0, then 1 0 1, then 1 1, then 0: its top row
// 0 1 1 0 under 1, X2, X1, X1X2, so the columns of X2 and X1 are shaded.
TEST_F(ZhegalkinPicture, TheTriangleOfTwoVariablesShowsTheCoefficientsOnItsTopRow)
{
    SetColumn("0110");
    DrawForm("ANF");
    EXPECT_EQ(trace.Lines()[2], TextLine(10, 10, "Zhegalkin Polynomial:"));
    // Two monomials at (20, 30) and (20, 50); the triangle's title 40 px below.
    EXPECT_TRUE(Traced(TextLine(10, 90, "The triangle:")));
    const int argumentsRight = 20 + TextWidth("00") + 10;
    const int one = std::max(20, TextWidth("1") + 10);
    const int x = std::max(20, TextWidth("X2") + 10);
    const std::vector<int> lefts = {argumentsRight, argumentsRight + one, argumentsRight + one + x};
    EXPECT_TRUE(Traced(TextLine(lefts[1] + (x - TextWidth("X2")) / 2, 110, "X2")));
    EXPECT_TRUE(Traced(TextLine(lefts[2] + (x - TextWidth("X1")) / 2, 110, "X1")));
    EXPECT_EQ(ShadedLefts(), std::vector<int>({lefts[1] + 1, lefts[2] + 1}));
    // The last row, 11, holds F alone: 0.
    EXPECT_TRUE(Traced(TextLine(20, 190, "11")));
    EXPECT_TRUE(Traced(TextLine(lefts[0] + (one - TextWidth("0")) / 2, 190, "0")));
}

TEST_F(ZhegalkinPicture, PastFourVariablesThereIsNoTriangle)
{
    SetOnes(5, {0, 7, 31});
    DrawForm("ANF");
    EXPECT_FALSE(std::ranges::any_of(
        trace.Lines(), [](const std::string &line) { return line.find("The triangle:") != std::string::npos; }));
    EXPECT_TRUE(ShadedLefts().empty());
}

// F = ¬X1 ∧ .. ∧ ¬X24 is the sum of all 2^24 monomials: the picture stops at
// the height cap and says how many it leaves out.
TEST_F(ZhegalkinPicture, APolynomialPastTheCapEndsWithItsNotice)
{
    SetOnes(24, {0});
    DrawForm("ANF");
    EXPECT_TRUE(surface.CapReached());
    const std::string &last = trace.Lines().back();
    EXPECT_NE(last.find(" more monomials not drawn.\""), std::string::npos) << last;
    EXPECT_TRUE(Traced(TextLine(20, 30, "1")));
}

} // namespace
