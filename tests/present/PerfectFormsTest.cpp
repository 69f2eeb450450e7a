/*
 * Compares the recorded drawing, the surface size and the scroll range of four normal forms with
 * lines built literal by literal. DSNF and PSNF make a conjunction from each row with F = 1,
 * joined by Disj or Plus; KSNF and APSNF make a bracketed disjunction from each row with F = 0,
 * joined by Conj or Equiv. A test sets the table, calls DrawForm with the form's name and then
 * reads trace, host or surface. The scroll range is 20 px a term plus 40.
 */
#include <cctype>

#include "describe/PerfectForms.h"
#include "tests/present/PresentFixture.h"

namespace {

// DSNF, PSNF, KSNF and APSNF.
class PerfectForms : public SurfaceFixture {};

// name is the key given to DrawForm, title the heading expected on the surface.
struct FormT {
    const char *name;
    const char *title;
};

const FormT dsnf{"DSNF", "DSNF Presentation:"};
const FormT psnf{"PSNF", "PSNF Presentation:"};
const FormT ksnf{"KSNF", "KSNF Presentation:"};
const FormT apsnf{"APSNF", "APSNF Presentation:"};

// GoogleTest takes only letters, digits and underscores in a test name, so "DSNF of 0" becomes
// DSNF_of_0. Names in one suite that differ only in replaced characters would collide.
template <typename T> std::string CaseName(const testing::TestParamInfo<T> &info)
{
    std::string name = info.param.name;
    // isalnum is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// F = 0, 1, 1, 0 for the rows 00, 01, 10, 11.
struct TwoVariableCaseT {
    const char *name;
    FormT form;
    // The sign that joins the two terms, drawn at the end of the first line.
    const char *between;
    friend void PrintTo(const TwoVariableCaseT &value, std::ostream *os) { *os << value.name; }
};

class TwoVariableExample : public SurfaceFixture, public testing::WithParamInterface<TwoVariableCaseT> {};

TEST_P(TwoVariableExample, DrawsEveryTermSignAndBar)
{
    const TwoVariableCaseT &example = GetParam();
    // Two ones and two zeros give each of the four forms two terms, so one range, 2 * 20 + 40 =
    // 80, serves them all.
    SetColumn("0110");
    DrawForm(example.form.name);

    std::vector<std::string> expected = SurfaceStart(364, 424, 80, example.form.title);
    // The std::string makes this a comparison of characters; two plain pointers would compare
    // addresses.
    const bool conjunctive = example.form.name == std::string("DSNF") || example.form.name == std::string("PSNF");
    if (conjunctive) {
        // A conjunction negates the variables that are 0 in its row, so that it is 1 there: row 01
        // gives ¬X1 X2.
        Append(expected, ExpectedLineT(20, 30).Literal(1, true).Sign("Conj").Literal(2).Sign(example.between).Lines());
        Append(expected, ExpectedLineT(20, 50).Literal(1).Sign("Conj").Literal(2, true).Lines());
    } else {
        // A disjunction negates the variables that are 1 in its row, so that it is 0 there: row 00
        // gives X1 ∨ X2 and row 11 gives ¬X1 ∨ ¬X2.
        Append(expected, ExpectedLineT(20, 30)
                             .Text("( ")
                             .Literal(1)
                             .Sign("Disj")
                             .Literal(2)
                             .Text(" ) ")
                             .Sign(example.between)
                             .Lines());
        Append(expected,
               ExpectedLineT(20, 50).Text("( ").Literal(1, true).Sign("Disj").Literal(2, true).Text(" ) ").Lines());
    }
    EXPECT_EQ(trace.Lines(), expected);
    EXPECT_EQ(host.ScrollRange(), 80);
    EXPECT_EQ(host.Picture().size(), QSize(364, 424));
}

INSTANTIATE_TEST_SUITE_P(Forms, TwoVariableExample,
                         testing::Values(TwoVariableCaseT{"DSNF", dsnf, "Disj"}, TwoVariableCaseT{"PSNF", psnf, "Plus"},
                                         TwoVariableCaseT{"KSNF", ksnf, "Conj"},
                                         TwoVariableCaseT{"APSNF", apsnf, "Equiv"}),
                         CaseName<TwoVariableCaseT>);

// The tests of the minimal forms have a different struct of this name; the unnamed namespaces keep
// the two apart.
struct ConstantCaseT {
    const char *name;
    FormT form;
    bool value;
    const char *message; // nullptr: every row is a term
    friend void PrintTo(const ConstantCaseT &value, std::ostream *os) { *os << value.name; }
};

class ConstantTable : public SurfaceFixture, public testing::WithParamInterface<ConstantCaseT> {};

TEST_P(ConstantTable, ShowsTheMessageOrEveryRow)
{
    const ConstantCaseT &constant = GetParam();
    // Eight rows of one value, so a form has either eight terms or none.
    table.Reset(3, constant.value);
    DrawForm(constant.form.name);

    if (constant.message) {
        std::vector<std::string> expected = SurfaceStart(364, 424, 40, constant.form.title);
        expected.push_back(TextLine(20, 30, constant.message));
        EXPECT_EQ(trace.Lines(), expected);
        return;
    }
    EXPECT_EQ(host.ScrollRange(), 20 * 8 + 40);
    // The records at x = 20 mark the starts of the terms. The prefix "text 20 " is eight
    // characters long, so stoi reads the y behind it: "text 20 30" gives 30. The eighth term is at
    // 30 + 7 * 20 = 170.
    std::vector<int> termStarts;
    for (const std::string &line : trace.Lines())
        if (line.starts_with("text 20 "))
            termStarts.push_back(std::stoi(line.substr(8)));
    EXPECT_EQ(termStarts, (std::vector<int>{30, 50, 70, 90, 110, 130, 150, 170}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantTable,
    testing::Values(ConstantCaseT{"DSNF of 0", dsnf, false, "No DSNF Presentation for Constant 0....."},
                    ConstantCaseT{"PSNF of 0", psnf, false, "No PSNF Presentation for Constant 0....."},
                    ConstantCaseT{"KSNF of 1", ksnf, true, "No KSNF Presentation for Constant 1....."},
                    ConstantCaseT{"APSNF of 1", apsnf, true, "No APSNF Presentation for Constant 1....."},
                    ConstantCaseT{"DSNF of 1", dsnf, true, nullptr}, ConstantCaseT{"PSNF of 1", psnf, true, nullptr},
                    ConstantCaseT{"KSNF of 0", ksnf, false, nullptr},
                    ConstantCaseT{"APSNF of 0", apsnf, false, nullptr}),
    CaseName<ConstantCaseT>);

// A form of one term: the surface of one line, the term's literals and signs,
// and the pen left right after the term's last literal or bracket, with no
// sign between terms after it.
struct OneTermCaseT {
    const char *name;
    const char *column;
    FormT form;
    // A captureless lambda converts to this pointer, so the line is built when the test body calls
    // it, not when the cases are registered.
    ExpectedLineT (*line)();
    friend void PrintTo(const OneTermCaseT &value, std::ostream *os) { *os << value.name; }
};

class OneTerm : public SurfaceFixture, public testing::WithParamInterface<OneTermCaseT> {};

TEST_P(OneTerm, EndsAfterItsLastLiteralOrBracket)
{
    const OneTermCaseT &c = GetParam();
    SetColumn(c.column);
    DrawForm(c.form.name);
    std::vector<std::string> expected = SurfaceStart(364, 424, 60, c.form.title);
    const ExpectedLineT line = c.line();
    Append(expected, line.Lines());
    EXPECT_EQ(trace.Lines(), expected);
    // X() is the right end of the expected line, so a pen moved on by anything after the term
    // would show here.
    EXPECT_EQ(surface.Canvas().PenPos(), QPoint(line.X(), 30));
}

// A character's position in the column is its row: the 1 in 00000100 is at 5, or 101, which gives
// X1 ¬X2 X3. With column 01 the DSNF takes row 1 and the KSNF row 0, and both come to X1, in
// brackets for the KSNF.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneTerm,
    testing::Values(
        // Row 101 alone is 1.
        OneTermCaseT{
            "DSNF of a single term", "00000100", dsnf,
            [] { return ExpectedLineT(20, 30).Literal(1).Sign("Conj").Literal(2, true).Sign("Conj").Literal(3); }},
        // Row 010 alone is 0.
        OneTermCaseT{"APSNF of a single disjunction", "11011111", apsnf,
                     [] {
                         return ExpectedLineT(20, 30)
                             .Text("( ")
                             .Literal(1)
                             .Sign("Disj")
                             .Literal(2, true)
                             .Sign("Disj")
                             .Literal(3)
                             .Text(" ) ");
                     }},
        OneTermCaseT{"DSNF of one variable", "01", dsnf, [] { return ExpectedLineT(20, 30).Literal(1); }},
        OneTermCaseT{"KSNF of one variable", "01", ksnf,
                     [] { return ExpectedLineT(20, 30).Text("( ").Literal(1).Text(" ) "); }}),
    CaseName<OneTermCaseT>);

// Lines wider than the view widen the surface to their right end and 20 px
// more; the horizontal scroll bar then takes 14 px of the view's height.
TEST_F(PerfectForms, ThirtyVariablesWithFewTermsWidenTheSurface)
{
    // The first and the last row: every variable is 0 in one and 1 in the other, so the first line
    // negates all its literals and the second none.
    SetOnes(30, {0, (int64_t{1} << 30) - 1});
    DrawForm("PSNF");
    ExpectedLineT first(20, 30);
    ExpectedLineT second(20, 50);
    for (int k = 1; k <= 30; ++k) {
        first.Literal(k, true);
        second.Literal(k);
        if (k < 30) {
            first.Sign("Conj");
            second.Sign("Conj");
        }
    }
    // Only the first line ends in a sign, so it is the longer one and its end sets the surface's
    // width.
    first.Sign("Plus");
    std::vector<std::string> expected = SurfaceStart(first.X() + 20, 410, 80, "PSNF Presentation:");
    Append(expected, first.Lines());
    Append(expected, second.Lines());
    EXPECT_EQ(trace.Lines(), expected);
    EXPECT_EQ(host.Picture().size(), QSize(first.X() + 20, 410));
}

// Where the lines fit, the surface stays as wide as the view: N = 10 fits even
// beside the vertical scroll bar, N = 11 fits in neither view.
TEST_F(PerfectForms, LinesThatFitKeepTheViewsWidth)
{
    // Draws a DSNF with F = 1 on the first rows and returns the record of the surface's width,
    // height and scroll range. Without the Clear, the front line would be that of an earlier
    // drawing.
    auto surfaceLine = [&](int n, int terms) {
        table.Reset(n, false);
        for (int row = 0; row < terms; ++row)
            table.SetValue(row, true);
        trace.Clear();
        DrawForm("DSNF");
        return trace.Lines().front();
    };
    // 25 terms have the range 540, more than the view's 424, and the vertical scroll bar leaves
    // 364 - 14 = 350 px of width. Five terms need only 140 and no bar.
    EXPECT_EQ(surfaceLine(10, 25), "surface 350 540 540");
    EXPECT_EQ(surfaceLine(10, 5), "surface 364 424 140");
    ExpectedLineT line(20, 30);
    // Measured with plain literals although the drawn rows have negated ones; the expected widths
    // hold because a bar adds none.
    for (int k = 1; k <= 11; ++k)
        line.Literal(k).Sign(k < 11 ? "Conj" : "Disj");
    ASSERT_GT(line.X(), 364);
    // The height is 540 here, as the range is larger than the view; with five terms it is what the
    // horizontal bar leaves, 424 - 14 = 410.
    EXPECT_EQ(surfaceLine(11, 25), "surface " + std::to_string(line.X() + 20) + " 540 540");
    EXPECT_EQ(surfaceLine(11, 5), "surface " + std::to_string(line.X() + 20) + " 410 140");
}

} // namespace
