/*
 * Checks the lines that tell how a formula compares with the function F of a table: on which rows
 * they differ or, when equal, which normal forms the formula is and how its length stands to the
 * minimum. A formula is parsed, must pass CompareRefusal, and goes through CompareFormula to
 * CompareLines, which also takes a DerivedResultsT holding minimal forms. Tests pass that store in
 * empty, or filled beforehand, to see which forms are used and searched for.
 */
#include "describe/CompareText.h"
#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "table/FormulaParser.h"
#include "table/TableLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LinesT = std::vector<std::string>;

// Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void; after a failed
// load the test goes on with whatever table there is.
TruthTableT Table(const std::string &text)
{
    TruthTableT table;
    EXPECT_FALSE(LoadTableFromText(text, table).loadFailed) << text;
    return table;
}

FormulaT Parsed(const std::string &text)
{
    const FormulaParseResultT parsed = ParseFormula(text);
    EXPECT_FALSE(parsed.parseFailed) << text << ": " << parsed.error;
    return parsed.formula;
}

// Takes the store from the caller, so that a test can put a minimal form into it first.
LinesT Lines(const std::string &formula, const TruthTableT &table, DerivedResultsT &derived)
{
    const FormulaT parsed = Parsed(formula);
    EXPECT_EQ(CompareRefusal(parsed, table), "");
    return CompareLines(CompareFormula(parsed, table), table, derived);
}

// A new store for each call keeps one case from reading a minimum that another has left behind.
LinesT Lines(const std::string &formula, const std::string &table)
{
    DerivedResultsT derived;
    return Lines(formula, Table(table), derived);
}

// F = X3 ∨ X1 X2, rows 1, 3, 5, 6, 7: a minimal DNF has 3 literals, a
// minimal CNF, (X1 ∨ X3)(X2 ∨ X3), 4.
constexpr const char *Majorish = "3 Ones 1 3 5 6 7";

TEST(CompareTextTest, SaysWhatKindOfFormulaAnEqualOneIs)
{
    // Literals are counted as written, repeats included: X3 | X1 & X2 & X3 | X1 & X2 has 1 + 3 + 2
    // = 6, and X1 & X1 & !X2 has 3. A repeated term also costs a formula the DSNF line, though its
    // function stays the same.
    const struct {
        const char *formula;
        const char *table;
        LinesT lines;
    } cases[] = {
        {"X3 | X1 & X2", Majorish, {"Equal to F on all 8 rows.", "It is a minimal DNF (3 literals)."}},
        {"X1 & X2 | X3", Majorish, {"Equal to F on all 8 rows.", "It is a minimal DNF (3 literals)."}},
        {"X3 | X1 & X2 & X3 | X1 & X2",
         Majorish,
         {"Equal to F on all 8 rows.", "It is a DNF with 6 literals; a minimal DNF has 3."}},
        {"(X1 | X3) & (X2 | X3)", Majorish, {"Equal to F on all 8 rows.", "It is a minimal CNF (4 literals)."}},
        {"(X1 | X3) & (X2 | X3) & (X1 | X2 | X3)",
         Majorish,
         {"Equal to F on all 8 rows.", "It is a CNF with 7 literals; a minimal CNF has 4."}},
        {"X3 | !(!X1 | !X2)", Majorish, {"Equal to F on all 8 rows.", "It is neither a DNF nor a CNF."}},
        {"!(X1 & X2) -> X3", Majorish, {"Equal to F on all 8 rows.", "It is neither a DNF nor a CNF."}},
        // One term is a DNF and a CNF; one clause too.
        {"X1 & !X2",
         "2 Ones 2",
         {"Equal to F on all 4 rows.", "It is a minimal DNF (2 literals).", "It is a minimal CNF (2 literals).",
          "It is the DSNF of F."}},
        {"X1 & X1 & !X2",
         "2 Ones 2",
         {"Equal to F on all 4 rows.", "It is a DNF with 3 literals; a minimal DNF has 2.",
          "It is a CNF with 3 literals; a minimal CNF has 2."}},
        {"X1 | X2",
         "2 Ones 1 2 3",
         {"Equal to F on all 4 rows.", "It is a minimal DNF (2 literals).", "It is a minimal CNF (2 literals).",
          "It is the KSNF of F."}},
        {"X2",
         "2 Ones 1 3",
         {"Equal to F on all 4 rows.", "It is a minimal DNF (1 literal).", "It is a minimal CNF (1 literal)."}},
        // The perfect forms, and their near misses.
        {"!X1 & X2 | X1 & !X2",
         "2 All 0 1 1 0",
         {"Equal to F on all 4 rows.", "It is a minimal DNF (4 literals).", "It is the DSNF of F."}},
        {"!X1 & X2 | X1 & !X2 | X1 & !X2",
         "2 All 0 1 1 0",
         {"Equal to F on all 4 rows.", "It is a DNF with 6 literals; a minimal DNF has 4."}},
        {"(X1 | X2) & (!X1 | !X2)",
         "2 All 0 1 1 0",
         {"Equal to F on all 4 rows.", "It is a minimal CNF (4 literals).", "It is the KSNF of F."}},
        {"X1 ^ X2", "2 All 0 1 1 0", {"Equal to F on all 4 rows.", "It is neither a DNF nor a CNF."}},
        // The constants are the minimal forms of the constant functions.
        {"0",
         "3 Ones",
         {"Equal to F on all 8 rows.", "It is a minimal DNF (0 literals).", "It is a minimal CNF (0 literals).",
          "It is the DSNF of F."}},
        {"1",
         "3 Zeroes",
         {"Equal to F on all 8 rows.", "It is a minimal DNF (0 literals).", "It is a minimal CNF (0 literals).",
          "It is the KSNF of F."}},
        {"X1 | !X1",
         "1 Zeroes",
         {"Equal to F on all 2 rows.", "It is a DNF with 2 literals; a minimal DNF has 0.",
          "It is a CNF with 2 literals; a minimal CNF has 0.", "It is the DSNF of F."}},
        // A formula of fewer variables than the table.
        {"X1",
         "3 Ones 4 5 6 7",
         {"Equal to F on all 8 rows.", "It is a minimal DNF (1 literal).", "It is a minimal CNF (1 literal)."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " / " + c.table);
        EXPECT_EQ(Lines(c.formula, c.table), c.lines);
    }
}

TEST(CompareTextTest, ADifferentFormulaListsTenRowsAtMost)
{
    // The constant 0 differs wherever F is 1, and the constant 1 wherever F is 0, so the table's
    // rows are the expected list. Ten differences are listed in full; with eleven, the tenth, row
    // 30, is followed by dots and row 31 is left out. X3 misses only row 6, binary 110, where X1
    // X2 alone makes F true.
    const struct {
        const char *formula;
        const char *table;
        LinesT lines;
    } cases[] = {
        {"X3", Majorish, {"Differs from F on 1 of 8 rows: 6."}},
        {"X1", "4 Ones 8 9 10 11 12 13 14 15 2", {"Differs from F on 1 of 16 rows: 2."}},
        {"0", "4 Ones 2 5 9", {"Differs from F on 3 of 16 rows: 2, 5, 9."}},
        {"0", "5 Ones 0 1 2 3 4 5 6 7 8 31", {"Differs from F on 10 of 32 rows: 0, 1, 2, 3, 4, 5, 6, 7, 8, 31."}},
        {"0",
         "5 Ones 0 1 2 3 4 5 6 7 8 30 31",
         {"Differs from F on 11 of 32 rows: 0, 1, 2, 3, 4, 5, 6, 7, 8, 30, ..."}},
        {"1", "5 Ones", {"Differs from F on 32 of 32 rows: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ..."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " / " + c.table);
        EXPECT_EQ(Lines(c.formula, c.table), c.lines);
    }
}

// A search that its bound stopped tells only an upper bound on the minimum:
// the form it found, or the formula's own length when that is shorter.
TEST(CompareTextTest, AnUnprovenMinimumIsAnUpperBound)
{
    const TruthTableT table = Table(Majorish);
    // The bound told is the smaller of the two lengths: found 5 against the formula's own 3 gives
    // 3, found 4 against 6 gives 4. Even when both are 3 the line says "at most", since nothing
    // has proven that no shorter form exists.
    const struct {
        const char *formula;
        int64_t found;
        LinesT lines;
    } cases[] = {
        {"X3 | X1 & X2", 3, {"Equal to F on all 8 rows.", "It is a DNF with 3 literals; a minimal DNF has at most 3."}},
        {"X3 | X1 & X2", 5, {"Equal to F on all 8 rows.", "It is a DNF with 3 literals; a minimal DNF has at most 3."}},
        {"X3 | X1 & X2 & X3 | X1 & X2",
         4,
         {"Equal to F on all 8 rows.", "It is a DNF with 6 literals; a minimal DNF has at most 4."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula + std::string(" / ") + std::to_string(c.found));
        DerivedResultsT derived;
        MinimalFormsT stopped;
        stopped.varCount = 3;
        stopped.literals = c.found;
        stopped.proven = false;
        // Has to come before the lines are made: they then report this unproven form, where a
        // finished search would have called the first formula minimal.
        derived.KeepMinimalForms(table, true, stopped);
        EXPECT_EQ(Lines(c.formula, table, derived), c.lines);
    }
}

TEST(CompareTextTest, PastTwelveVariablesNoMinimumIsSought)
{
    // Row 8191 is 2^13 - 1, the row with all 13 variables true, so F is the conjunction built
    // below. That single term is a DNF, a CNF and the DSNF at once.
    const TruthTableT table = Table("13 Ones 8191");
    // Stops the test if the limit ever reaches 13, as the expectations below hold only beyond it.
    ASSERT_GT(table.VarCount(), MaxMinimalFormsVarCount);
    std::string full = "X1";
    for (int i = 2; i <= 13; ++i)
        full += " & X" + std::to_string(i);
    DerivedResultsT derived;
    const FormulaComparedT compared = CompareFormula(Parsed(full), table);
    EXPECT_FALSE(NeedsMinimalForms(compared, table, true));
    EXPECT_FALSE(NeedsMinimalForms(compared, table, false));
    EXPECT_EQ(CompareLines(compared, table, derived),
              (LinesT{"Equal to F on all 8192 rows.", "It is a DNF with 13 literals.", "It is a CNF with 13 literals.",
                      "It is the DSNF of F."}));
    // Making the lines must not have started a search on the side: the store is still empty for
    // both forms.
    EXPECT_FALSE(derived.HasMinimalForms(table, true));
    EXPECT_FALSE(derived.HasMinimalForms(table, false));
}

TEST(CompareTextTest, OnlyTheFormsTheLinesNameAreSearchedFor)
{
    const TruthTableT table = Table(Majorish);
    // The flags say which minimum the lines need: the DNF's for a DNF, the CNF's for a CNF, and
    // neither for a formula that differs from F or is in no normal form.
    const struct {
        const char *formula;
        bool dnf;
        bool cnf;
    } cases[] = {
        {"X3 | X1 & X2", true, false},
        {"(X1 | X3) & (X2 | X3)", false, true},
        {"X3", false, false}, // differs
        {"X3 | !(!X1 | !X2)", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const FormulaComparedT compared = CompareFormula(Parsed(c.formula), table);
        EXPECT_EQ(NeedsMinimalForms(compared, table, true), c.dnf);
        EXPECT_EQ(NeedsMinimalForms(compared, table, false), c.cnf);
        // Starts empty, so a form found in it afterwards was put there by CompareLines. This ties
        // the answers of NeedsMinimalForms to what is really searched for; a change to one without
        // the other fails here.
        DerivedResultsT derived;
        CompareLines(compared, table, derived);
        EXPECT_EQ(derived.HasMinimalForms(table, true), c.dnf);
        EXPECT_EQ(derived.HasMinimalForms(table, false), c.cnf);
    }
}

TEST(CompareTextTest, AFormulaOfMoreVariablesThanTheTableIsRefused)
{
    // The highest index decides, not the number of variables used: X1 & X5 has only two, yet does
    // not fit a table of four. X4 | X1 just fits, and a constant uses no variable at all.
    EXPECT_EQ(CompareRefusal(Parsed("X1 & X5"), Table("4 Ones 1")), "the formula uses X5; the table has 4 variables");
    EXPECT_EQ(CompareRefusal(Parsed("X2"), Table("1 Ones 1")), "the formula uses X2; the table has 1 variable");
    EXPECT_EQ(CompareRefusal(Parsed("X4 | X1"), Table("4 Ones 1")), "");
    EXPECT_EQ(CompareRefusal(Parsed("1"), Table("1 Ones 1")), "");
}

} // namespace
