/*
 * Checks the drawing of two implicative forms through its trace. ISNF-1 has a clause for each 0 of
 * the function and ISNF-2 one for each 1. A clause is a chain of implications in which a long bar,
 * drawn back to the anchor after the opening bracket, negates the chain so far. Further tests
 * cover the constants that have no clauses, the places of the long bars for up to eight variables,
 * and the surface height once clauses 25 px apart outgrow the view.
 */
#include <algorithm>
#include <cstdio>

#include "describe/ImplicativeForms.h"
#include "tests/present/PresentFixture.h"

namespace {

// ISNF-1 and ISNF-2.
class ImplicativeForms : public SurfaceFixture {};

// N = 3, F = 0 in the rows 000 and 101 only.
TEST_F(ImplicativeForms, ISNF1WorkedExample)
{
    // Row 000 gives ¬(¬X1 → X2) → X3, which equals X1 ∨ X2 ∨ X3 and is 0 on that row only; row 101
    // gives ¬(X1 → X2) → ¬X3, which is 0 on 101 only. The range is 40 + 2 * 20 = 80, so it counts
    // 20 px a clause although the clauses stand 25 apart.
    SetColumn("01111011");
    DrawForm("ISNF-1");
    std::vector<std::string> expected = SurfaceStart(364, 424, 80, "ISNF-1 Presentation:");
    Append(expected, ExpectedLineT(20, 35)
                         .Text("( ")
                         .Anchor()
                         .Literal(1, true)
                         .Sign("Implic")
                         .Literal(2)
                         .LongBar(3)
                         .Sign("Implic")
                         .Literal(3)
                         .Text(" ) ")
                         .Sign("Conj")
                         .Lines());
    Append(expected, ExpectedLineT(20, 60)
                         .Text("( ")
                         .Anchor()
                         .Literal(1)
                         .Sign("Implic")
                         .Literal(2)
                         .LongBar(3)
                         .Sign("Implic")
                         .Literal(3, true)
                         .Text(" ) ")
                         .Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

TEST_F(ImplicativeForms, ISNF2WorkedExample)
{
    SetColumn("01111011");
    DrawForm("ISNF-2");
    std::vector<std::string> expected = SurfaceStart(364, 424, 160, "ISNF-2 Presentation:");
    const int rows[] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) {
        const int row = rows[i];
        // X1 is the highest of the three bits. The first literal is negated where its variable is
        // 0, the others where it is 1: row 001 gives ¬(¬(¬X1 → X2) → ¬X3), that is ¬X1 ∧ ¬X2 ∧ X3,
        // which is 1 on that row only.
        const bool x1 = row & 4, x2 = row & 2, x3 = row & 1;
        ExpectedLineT line(20, 35 + 25 * i);
        line.Text("( ")
            .Anchor()
            .Literal(1, !x1)
            .Sign("Implic")
            .Literal(2, x2)
            .LongBar(3)
            .Sign("Implic")
            .Literal(3, x3)
            .LongBar(6)
            .Text(" ) ");
        if (i < 5)
            line.Sign("Disj");
        Append(expected, line.Lines());
    }
    EXPECT_EQ(trace.Lines(), expected);
}

struct ConstantCaseT {
    // Becomes part of the test's name, where GoogleTest takes no hyphen, so it is kept apart from
    // form.
    const char *name;
    const char *form;
    bool value;
    const char *title;
    const char *message;
    friend void PrintTo(const ConstantCaseT &value, std::ostream *os) { *os << value.name; }
};

class ImplicativeConstant : public SurfaceFixture, public testing::WithParamInterface<ConstantCaseT> {};

TEST_P(ImplicativeConstant, ShowsOnlyTheTitleAndTheMessage)
{
    const ConstantCaseT &constant = GetParam();
    table.Reset(4, constant.value);
    DrawForm(constant.form);
    std::vector<std::string> expected = SurfaceStart(364, 424, 40, constant.title);
    expected.push_back(TextLine(20, 35, constant.message));
    EXPECT_EQ(trace.Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImplicativeConstant,
                         testing::Values(ConstantCaseT{"ISNF1", "ISNF-1", true, "ISNF-1 Presentation:",
                                                       "No ISNF-1 Presentation for Constant 1....."},
                                         ConstantCaseT{"ISNF2", "ISNF-2", false, "ISNF-2 Presentation:",
                                                       "No ISNF-2 Presentation for Constant 0....."}),
                         [](const auto &testCase) { return testCase.param.name; });

// The long bars of one clause: its height and the variable it ends after.
struct LongBarT {
    int h;
    int after;
    bool operator==(const LongBarT &) const = default;
    friend void PrintTo(const LongBarT &bar, std::ostream *os) { *os << bar.h << " px after X" << bar.after; }
};

// The long bars expected for a single clause of n variables, two at most: one 3 px up after X2
// and, for a longer chain, one 6 px up. The outermost bar ends after X(N-1) in ISNF-1 and after XN
// in ISNF-2, where the whole clause is negated too; with N = 8 that is X7 and X8.
struct BarLayoutT {
    int n;
    std::vector<LongBarT> isnf1;
    std::vector<LongBarT> isnf2;
    friend void PrintTo(const BarLayoutT &value, std::ostream *os) { *os << "N = " << value.n; }
};

class ImplicativeBarLayout : public SurfaceFixture, public testing::WithParamInterface<BarLayoutT> {
protected:
    // The long bars drawn for a table with a single clause, row 0.
    std::vector<LongBarT> LongBars(const char *form, bool clauseValue)
    {
        // The other rows get the opposite value, so the form has exactly one clause.
        table.Reset(GetParam().n, !clauseValue);
        table.SetValue(0, clauseValue);
        trace.Clear();
        DrawForm(form);
        // The right end of each literal, for naming the variable a bar ends at.
        std::vector<int> ends;
        int x = 20 + TextWidth("( ");
        const int anchor = x;
        for (int k = 1; k <= GetParam().n; ++k) {
            x += TextWidth("X" + std::to_string(k));
            ends.push_back(x);
            x += 16;
        }
        std::vector<LongBarT> bars;
        for (const std::string &line : trace.Lines()) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // Bars at y = 35, the top of the clause's text, belong to single negated literals and
            // are skipped.
            if (std::sscanf(line.c_str(), "line %d %d %d %d", &x0, &y0, &x1, &y1) != 4 || y0 == 35)
                continue;
            EXPECT_EQ(y1, y0);
            EXPECT_EQ(x1, anchor);
            const auto end = std::find(ends.begin(), ends.end(), x0);
            // An EXPECT, since a failing ASSERT returns no value and cannot stand in a method that
            // returns a vector. A bar that starts at no literal's end is reported and then entered
            // as variable N + 1.
            EXPECT_NE(end, ends.end()) << line;
            bars.push_back({35 - y0, static_cast<int>(end - ends.begin()) + 1});
        }
        return bars;
    }
};

TEST_P(ImplicativeBarLayout, BarsSpanTheClauseBeginning)
{
    EXPECT_EQ(LongBars("ISNF-1", false), GetParam().isnf1);
    EXPECT_EQ(LongBars("ISNF-2", true), GetParam().isnf2);
}

INSTANTIATE_TEST_SUITE_P(N, ImplicativeBarLayout,
                         testing::Values(BarLayoutT{1, {}, {}}, BarLayoutT{2, {}, {{3, 2}}},
                                         BarLayoutT{3, {{3, 2}}, {{3, 2}, {6, 3}}},
                                         BarLayoutT{4, {{3, 2}, {6, 3}}, {{3, 2}, {6, 4}}},
                                         BarLayoutT{5, {{3, 2}, {6, 4}}, {{3, 2}, {6, 5}}},
                                         BarLayoutT{8, {{3, 2}, {6, 7}}, {{3, 2}, {6, 8}}}),
                         [](const auto &testCase) { return std::to_string(testCase.param.n); });

// A clause is false on its own row: X1 where X1 is 0, not X1 where it is 1.
TEST_F(ImplicativeForms, OneVariableClauses)
{
    // A lone literal follows the rule of a chain's last one: plain for a 0 in the row, negated for
    // a 1. X1 at the head of a longer clause is the other way round.
    SetColumn("00");
    DrawForm("ISNF-1");
    std::vector<std::string> expected = SurfaceStart(364, 424, 80, "ISNF-1 Presentation:");
    Append(expected, ExpectedLineT(20, 35).Text("( ").Literal(1).Text(" ) ").Sign("Conj").Lines());
    Append(expected, ExpectedLineT(20, 60).Text("( ").Literal(1, true).Text(" ) ").Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

// The range changes its rule between 16 and 17 clauses. The 16th ends at 35 + 15 * 25 + 13 = 423
// and still fits the 424 px view, so the range is 40 + 16 * 20 = 360; the 17th would end at 448,
// so it becomes 40 + 17 * 25 = 465.
struct TallCaseT {
    int clauses;
    int range;
    QSize surface;
    friend void PrintTo(const TallCaseT &value, std::ostream *os) { *os << value.clauses << " clauses"; }
};

class ImplicativeSurfaceHeight : public SurfaceFixture, public testing::WithParamInterface<TallCaseT> {};

// Clauses 25 px apart need more than 20 px a clause once the view is full.
TEST_P(ImplicativeSurfaceHeight, HoldsEveryClause)
{
    table.Reset(5, false);
    for (int row = 0; row < GetParam().clauses; ++row)
        table.SetValue(row, true);
    DrawForm("ISNF-2");
    EXPECT_EQ(host.ScrollRange(), GetParam().range);
    EXPECT_EQ(host.Picture().size(), GetParam().surface);
    const int lastTop = 35 + 25 * (GetParam().clauses - 1);
    // The last entry is the closing bracket of the last clause, as no sign follows it. Its y is
    // looked for between spaces, so that it is not found inside a longer number.
    EXPECT_TRUE(trace.Lines().back().starts_with("text ") &&
                trace.Lines().back().find(" " + std::to_string(lastTop) + " ") != std::string::npos)
        << trace.Lines().back();
    EXPECT_LE(lastTop + 13, host.Picture().height());
}

INSTANTIATE_TEST_SUITE_P(Cases, ImplicativeSurfaceHeight,
                         testing::Values(TallCaseT{16, 360, {364, 424}}, TallCaseT{17, 465, {350, 465}},
                                         TallCaseT{32, 840, {350, 840}}),
                         [](const auto &testCase) { return std::to_string(testCase.param.clauses); });

} // namespace
