/*
 * Compares the recorded drawing of minimal disjunctive and conjunctive forms with lines worked out
 * by hand or by FormLines. A test fills the fixture's table first, calls DrawForm with the form's
 * name, and then reads trace, surface or host. The plain and LaTeX text is written from the same
 * table and derived results. The wording of the title is tested apart, on hand-made MinimalFormsT
 * values that need no drawing.
 */
#include "describe/MinimalNormalForms.h"
#include "describe/DerivedResults.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

#include <cstdio>
#include <random>

namespace {

class MinimalForms : public SurfaceFixture {
protected:
    // ASSERT_FALSE leaves only this function when the text does not load: the test is marked
    // failed, but its body goes on.
    void Load(const char *text) { ASSERT_FALSE(LoadTableFromText(text, table).loadFailed); }
};

// F = X3 ∨ X1 X2: rows 1, 3, 5, 6, 7.
TEST_F(MinimalForms, DnfIsTheTitleTheHeadingAndATermALine)
{
    // Three variables, then the rows where F = 1; X1 is the highest bit, so row 6 is 110 and X1 X2
    // holds there.
    Load("3 Ones 1 3 5 6 7");
    DrawForm("MinDNF");
    // The first range counts the rows with F = 1, as every presentation's.
    std::vector<std::string> expected = SurfaceStart(364, 424, 5 * 20 + 40, "Minimal DNF: 3 literals, 1 form");
    // The heading stands at x = 10 and the terms at x = 20. The sign that joins two terms closes
    // the upper line, so the last term has none.
    expected.push_back(TextLine(10, 30, "Form 1:"));
    Append(expected, ExpectedLineT(20, 50).Literal(3).Sign("Disj").Lines());
    Append(expected, ExpectedLineT(20, 70).Literal(1).Sign("Conj").Literal(2).Lines());
    EXPECT_EQ(trace.Lines(), expected);
    EXPECT_FALSE(surface.CapReached());
}

// F = 0 on rows 0, 2 and 4: (X1 ∨ X3) ∧ (X2 ∨ X3).
TEST_F(MinimalForms, CnfIsBracketedClausesOneALine)
{
    Load("3 Ones 1 3 5 6 7");
    DrawForm("MinCNF");
    // A conjunctive form counts the rows with F = 0, here three, so the range is 100 against 140
    // for the disjunctive form of the same table.
    std::vector<std::string> expected = SurfaceStart(364, 424, 3 * 20 + 40, "Minimal CNF: 4 literals, 1 form");
    expected.push_back(TextLine(10, 30, "Form 1:"));
    Append(expected,
           ExpectedLineT(20, 50).Text("( ").Literal(1).Sign("Disj").Literal(3).Text(" ) ").Sign("Conj").Lines());
    Append(expected, ExpectedLineT(20, 70).Text("( ").Literal(2).Sign("Disj").Literal(3).Text(" ) ").Lines());
    EXPECT_EQ(trace.Lines(), expected);
}

// The trace of every form, from the forms found and the layout alone.
std::vector<std::string> FormLines(const MinimalFormsT &forms)
{
    // Lays the forms out as disjunctive ones only: no brackets, Conj inside a term, Disj between
    // terms.
    std::vector<std::string> lines;
    // The top of the current line. Two forms of three terms put their headings at 30 and 110, and
    // their terms at 50, 70, 90 and 130, 150, 170.
    int y = 30;
    for (size_t f = 0; f < forms.forms.size(); ++f) {
        lines.push_back(TextLine(10, y, "Form " + std::to_string(f + 1) + ":"));
        const std::vector<int32_t> &terms = forms.forms[f];
        for (size_t i = 0; i < terms.size(); ++i) {
            y += 20;
            ExpectedLineT line(20, y);
            // A form holds indexes into primes, so the two must come from the same result.
            const CubeT &cube = forms.primes[static_cast<size_t>(terms[i])];
            bool first = true;
            for (int k = 1; k <= forms.varCount; ++k) {
                // With three variables k = 1 gives binary 100 and k = 3 gives 001. A bit clear in
                // care leaves the variable out; a bit clear in value negates it. Care 101 with
                // value 001 reads ¬X1 ∧ X3.
                const auto bit = static_cast<uint16_t>(1u << (forms.varCount - k));
                if (!(cube.care & bit))
                    continue;
                if (!first)
                    line.Sign("Conj");
                first = false;
                line.Literal(k, !(cube.value & bit));
            }
            if (i + 1 < terms.size())
                line.Sign("Disj");
            Append(lines, line.Lines());
        }
        y += 20;
    }
    return lines;
}

// The cyclic function of three variables, F = 0 on rows 3 and 4 only: two
// forms of six literals.
TEST_F(MinimalForms, EveryFormHasItsHeadingAndItsLines)
{
    Load("3 Zeroes 3 4");
    DrawForm("MinDNF");
    // The expected lines use forms asked of the same table, so this test checks the layout and the
    // number of forms; their terms are checked as text further down.
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    ASSERT_EQ(forms.forms.size(), 2u);
    std::vector<std::string> expected = SurfaceStart(364, 424, 6 * 20 + 40, "Minimal DNF: 6 literals, 2 forms");
    Append(expected, FormLines(forms));
    EXPECT_EQ(trace.Lines(), expected);
}

struct ConstantCaseT {
    const char *name;
    const char *table;
    const char *form;
    const char *title;
    int range;
    const char *value;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // bytes of the struct.
    friend void PrintTo(const ConstantCaseT &value, std::ostream *os) { *os << value.name; }
};

class MinimalConstant : public SurfaceFixture, public testing::WithParamInterface<ConstantCaseT> {};

TEST_P(MinimalConstant, IsTheTitleAndTheConstant)
{
    ASSERT_FALSE(LoadTableFromText(GetParam().table, table).loadFailed);
    DrawForm(GetParam().form);
    std::vector<std::string> expected = SurfaceStart(364, 424, GetParam().range, GetParam().title);
    // A constant has no "Form 1:" heading; its value takes the first line, at the x of a term.
    expected.push_back(TextLine(20, 30, GetParam().value));
    EXPECT_EQ(trace.Lines(), expected);
}

// An empty row list makes a constant: "2 Ones" is 0 on all four rows, "2 Zeroes" is 1 on them. The
// range still counts rows, so the DNF of 0 has 0 * 20 + 40 = 40 and the DNF of 1 has 4 * 20 + 40 =
// 120; for the CNF the two change places.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimalConstant,
    testing::Values(ConstantCaseT{"DnfOfZero", "2 Ones", "MinDNF", "Minimal DNF: 0 literals, 1 form", 40, "0"},
                    ConstantCaseT{"DnfOfOne", "2 Zeroes", "MinDNF", "Minimal DNF: 0 literals, 1 form", 120, "1"},
                    ConstantCaseT{"CnfOfZero", "2 Ones", "MinCNF", "Minimal CNF: 0 literals, 1 form", 120, "0"},
                    ConstantCaseT{"CnfOfOne", "2 Zeroes", "MinCNF", "Minimal CNF: 0 literals, 1 form", 40, "1"}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(MinimalForms, PastTwelveVariablesItRefusesInOneLine)
{
    Load("13 Ones 1 2");
    DrawForm("MinCNF");
    const std::string refusal = "Minimal CNF needs at most 12 variables; this table has 13.";
    // A refusal shows no counts in the title, and the range is 40 although 8190 of the 8192 rows
    // have F = 0.
    std::vector<std::string> expected = SurfaceStart(364, 424, 40, "Minimal CNF:");
    expected.push_back(TextLine(20, 30, refusal));
    EXPECT_EQ(trace.Lines(), expected);
    std::string text;
    // On refusal the writer returns false and leaves the drawn sentence in text, without a line
    // end.
    EXPECT_FALSE(WriteMinCNF(table, derived, PlainTextSyntax, text));
    EXPECT_EQ(text, refusal);
}

TEST_F(MinimalForms, WritesALineForEachFormAndNothingElse)
{
    Load("3 Zeroes 3 4");
    std::string text;
    ASSERT_TRUE(WriteMinDNF(table, derived, PlainTextSyntax, text));
    // Primes in listing order: X1 X2 before ¬X1 ¬X2, and so on.
    EXPECT_EQ(text, "X1 ∧ X2 ∨ ¬X1 ∧ ¬X3 ∨ ¬X2 ∧ X3\n¬X1 ∧ ¬X2 ∨ X1 ∧ X3 ∨ X2 ∧ ¬X3\n");
    // text still holds the disjunctive forms, so the writer has to replace it, not append. Each
    // clause is false on one row with F = 0: row 4, 100, gives ¬X1 ∨ X2 ∨ X3.
    ASSERT_TRUE(WriteMinCNF(table, derived, LatexSyntax, text));
    EXPECT_EQ(text, "\\left( \\overline{X_{1}} \\lor X_{2} \\lor X_{3} \\right) \\land "
                    "\\left( X_{1} \\lor \\overline{X_{2}} \\lor \\overline{X_{3}} \\right)\n");
}

// Forms of many terms that pass the 65,536 px cap: the forms that fit are
// drawn whole, and the line after them says how many are left.
TEST_F(MinimalForms, FormsPastTheHeightCapAreNotBegun)
{
    // The counts expected below belong to the table that this seed and this order of draws give;
    // changing either gives another function.
    std::mt19937 random(4);
    table.Reset(8);
    std::bernoulli_distribution one(0.5);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, one(random));
    DrawForm("MinDNF");
    const MinimalFormsT &forms = derived.MinimalForms(table, true);
    ASSERT_EQ(forms.forms.size(), 100u);
    EXPECT_TRUE(surface.CapReached());
    EXPECT_EQ(host.Picture().height(), FormulaSurfaceT::MaxSurfaceHeight);
    // The lines of the forms that fit with a line to spare.
    size_t drawn = 0;
    int64_t top = 30;
    for (; drawn < forms.forms.size(); ++drawn) {
        // The top of the form's last term. A form counts as fitting only if one more line of 13 px
        // fits under it, which leaves room for the closing message. A form of 30 terms headed at
        // 30 ends at 630, needs 663 and puts the next heading at 650.
        const int64_t last = top + 20 * static_cast<int64_t>(forms.forms[drawn].size());
        if (last + 20 + 13 > FormulaSurfaceT::MaxSurfaceHeight)
            break;
        top = last + 20;
    }
    ASSERT_GT(drawn, 0u);
    ASSERT_LT(drawn, 100u);
    // Only the list of forms is cut in this copy; primes stays whole, so the indexes in the kept
    // forms remain valid.
    MinimalFormsT fitting = forms;
    fitting.forms.resize(drawn);
    std::vector<std::string> expected = FormLines(fitting);
    expected.push_back(
        TextLine(10, static_cast<int>(top), "... " + std::to_string(100 - drawn) + " more forms not drawn."));
    const std::vector<std::string> &lines = trace.Lines();
    // Only the end of the trace is compared, and this check keeps the start of that range inside
    // the vector.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(expected.size()), lines.end()),
              expected);
}

// Makes a result with just what the title is tested on; the listed forms are empty, since their
// number is enough.
MinimalFormsT Counted(bool proven, CoverCountT kind, size_t listed, uint64_t count)
{
    MinimalFormsT forms;
    forms.literals = 12;
    forms.proven = proven;
    forms.countKind = kind;
    forms.forms.resize(listed);
    forms.formCount = count;
    return forms;
}

struct TitleCaseT {
    const char *name;
    MinimalFormsT forms;
    const char *title;
    friend void PrintTo(const TitleCaseT &value, std::ostream *os) { *os << value.name; }
};

class MinimalTitle : public testing::TestWithParam<TitleCaseT> {};

TEST_P(MinimalTitle, SaysHowManyFormsThereAre) { EXPECT_EQ(MinimalFormsTitle(GetParam().forms), GetParam().title); }

// An exact count equal to the number listed is given alone, a larger one after "first 100 of".
// MoreThan and AtLeast mark counts that are only lower bounds. Without a proof of minimality the
// title leaves the number of forms out.
INSTANTIATE_TEST_SUITE_P(Cases, MinimalTitle,
                         testing::Values(TitleCaseT{"AllListed", Counted(true, CoverCountT::Exact, 3, 3),
                                                    "Minimal DNF: 12 literals, 3 forms"},
                                         TitleCaseT{"One", Counted(true, CoverCountT::Exact, 1, 1),
                                                    "Minimal DNF: 12 literals, 1 form"},
                                         TitleCaseT{"MoreThanListed", Counted(true, CoverCountT::Exact, 100, 2400),
                                                    "Minimal DNF: 12 literals, first 100 of 2400 forms"},
                                         TitleCaseT{"CountingStopped", Counted(true, CoverCountT::MoreThan, 100, 51234),
                                                    "Minimal DNF: 12 literals, first 100 of more than 51234 forms"},
                                         TitleCaseT{"ListingStopped", Counted(true, CoverCountT::AtLeast, 2, 2),
                                                    "Minimal DNF: 12 literals, 2 forms and maybe more"},
                                         TitleCaseT{"NotProven", Counted(false, CoverCountT::AtLeast, 1, 1),
                                                    "Minimal DNF: 12 literals, not proven minimal"}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
