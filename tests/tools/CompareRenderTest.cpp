/*
 * Runs kiv-render with --compare and checks what it prints and how it exits. The tests write small
 * tables into the fixture's directory, start the program through Run and hold exit status,
 * standard output and standard error against expected texts. Status 0 means the formula equals F.
 * Status 1 covers both a difference, told on standard output, and a formula or table that cannot
 * be used, told on standard error; 2 is bad usage. The row lists rest on X1 being the highest bit
 * of the row number.
 */
#include <QFile>

#include "table/FormulaParser.h"
#include "tests/tools/RenderFixture.h"

namespace {

class CompareRender : public RenderFixture {
protected:
    void SetUp() override
    {
        // Rows 1, 3, 5 and 7 have X3 = 1; row 6 = 110 comes in through X1 X2 alone, so a formula
        // without that term is wrong on just one row.
        RenderFixture::SetUp();
        // F = X3 ∨ X1 X2: a minimal DNF of 3 literals, a minimal CNF of 4.
        WriteTable("g.tab", "3 Ones 1 3 5 6 7");
    }
};

// Only the lines go to standard output; the exit status says whether the
// formula is F.
TEST_F(CompareRender, WritesTheLinesOfTheCheckAndExitsWithWhetherEqual)
{
    // The second formula has 1 + 3 + 2 = 6 literals, two of its terms overlapping. Differing rows
    // can be worked out by hand: X2 is 1 on rows 2, 3, 6 and 7, f.tab on 0, 2, 3 and 6, which
    // leaves 0 and 7.
    const struct {
        const char *table;
        const char *formula;
        int exitCode;
        std::string out;
    } cases[] = {
        {"g.tab", "X3 | X1 & X2", 0, "Equal to F on all 8 rows.\nIt is a minimal DNF (3 literals).\n"},
        {"g.tab", "X3 \u2228 X1 \u2227 X2 \u2227 X3 \u2228 X1 \u2227 X2", 0,
         "Equal to F on all 8 rows.\nIt is a DNF with 6 literals; a minimal DNF has 3.\n"},
        {"g.tab", "(X1 | X3) & (X2 | X3)", 0, "Equal to F on all 8 rows.\nIt is a minimal CNF (4 literals).\n"},
        {"g.tab", "X1 & X2 | X3 & (X1 | !X1)", 0, "Equal to F on all 8 rows.\nIt is neither a DNF nor a CNF.\n"},
        {"g.tab", "X3", 1, "Differs from F on 1 of 8 rows: 6.\n"},
        {"g.tab", "!(X3 | X1 & X2)", 1, "Differs from F on 8 of 8 rows: 0, 1, 2, 3, 4, 5, 6, 7.\n"},
        // f.tab: rows 0, 2, 3 and 6.
        {"f.tab", "!X1 & !X2 & !X3 | !X1 & X2 & !X3 | !X1 & X2 & X3 | X1 & X2 & !X3", 0,
         "Equal to F on all 8 rows.\nIt is a DNF with 12 literals; a minimal DNF has 6.\nIt is the DSNF of F.\n"},
        {"f.tab", "!X1 & !X2 & !X3 | !X1 & X2 & !X3 | !X1 & X2 & X3", 1, "Differs from F on 1 of 8 rows: 6.\n"},
        {"f.tab", "X2", 1, "Differs from F on 2 of 8 rows: 0, 7.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const RunT run = Run({c.table, "--compare", QString::fromUtf8(c.formula)});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CompareRender, ListsTenRowsThenAnEllipsis)
{
    // The constant 0 differs from F exactly where F is 1, so the Ones list is also the expected
    // row list. Row 31 is printed as the tenth row but gives way to the ellipsis as the eleventh.
    WriteTable("ten.tab", "5 Ones 0 1 2 3 4 5 6 7 8 31");
    WriteTable("eleven.tab", "5 Ones 0 1 2 3 4 5 6 7 8 30 31");
    const RunT ten = Run({"ten.tab", "--compare", "0"});
    EXPECT_EQ(ten.exitCode, 1);
    EXPECT_EQ(ten.out, "Differs from F on 10 of 32 rows: 0, 1, 2, 3, 4, 5, 6, 7, 8, 31.\n");
    const RunT eleven = Run({"eleven.tab", "--compare", "0"});
    EXPECT_EQ(eleven.exitCode, 1);
    EXPECT_EQ(eleven.out, "Differs from F on 11 of 32 rows: 0, 1, 2, 3, 4, 5, 6, 7, 8, 30, ...\n");
}

TEST_F(CompareRender, AFormulaThatCannotBeCheckedIsAnErrorOnItsOwnLine)
{
    // Columns count from 1: the second & of "X1 & & X2" is character 6, and "(X1 | X2" has eight
    // characters, so its missing bracket is reported at 9, just past the end.
    const struct {
        const char *table;
        const char *formula;
        std::string err;
    } cases[] = {
        {"g.tab", "X1 \u2227 \u2227 X2", "kiv-render: " + ParseFormula("X1 \u2227 \u2227 X2").error + "\n"},
        {"g.tab", "X1 & & X2", "kiv-render: column 6: expected a variable, a constant, \"\u00ac\" or \"(\"\n"},
        {"g.tab", "(X1 | X2", "kiv-render: column 9: missing \")\"\n"},
        {"g.tab", "X1 & X4", "kiv-render: the formula uses X4; the table has 3 variables\n"},
        {"missing.tab", "X1", "missing.tab: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const RunT run = Run({c.table, "--compare", QString::fromUtf8(c.formula)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        // An expectation ending in ": " is only a prefix, as the reason given after the file name
        // is left open. The others must match to the last character.
        if (!c.err.ends_with(": ")) {
            EXPECT_EQ(run.err, c.err);
        }
    }
    // The same message as --formula gives for the same text.
    EXPECT_EQ(Run({"g.tab", "--compare", "X1 & & X2"}).err, Run({"--formula", "X1 & & X2", "DSNF", "--text"}).err);
}

TEST_F(CompareRender, ReadsTheTableFromStandardInput)
{
    // "-" stands in TABLE's place. The values belong to rows 0 to 3 in order, so rows 01 and 10
    // are 1, which is X1 ^ X2.
    const RunT run = Run({"--compare", "X1 ^ X2", "-"}, {}, QProcessEnvironment::systemEnvironment(), "2 All 0 1 1 0");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Equal to F on all 4 rows.\nIt is neither a DNF nor a CNF.\n");
}

TEST_F(CompareRender, BadUsageIsSaidAndExitsWithTwo)
{
    const std::string alone =
        "--compare writes its lines alone: no -o, --format, --scale, --crop, --trace, --text, --latex, --check or "
        "--save-table";
    const struct {
        QStringList args;
        std::string problem;
    } cases[] = {
        {{"g.tab", "DSNF", "--compare", "X1"}, "--compare needs TABLE and no FORM"},
        {{"--compare", "X1"}, "--compare needs TABLE and no FORM"},
        {{"--formula", "X1", "--compare", "X1"},
         "--compare checks a formula against TABLE: no --formula, --dont-care or --vars"},
        {{"g.tab", "--compare", "X1", "--trace"}, alone},
        {{"g.tab", "--compare", "X1", "--crop"}, alone},
        {{"g.tab", "--compare", "X1", "--check"}, alone},
        {{"g.tab", "--compare", "X1", "-o", "x.png"}, alone},
        {{"g.tab", "--compare", "X1", "--save-table", "t.tab"}, alone},
        {{"g.tab", "--compare"}, "--compare needs a value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const RunT run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("kiv-render: " + c.problem + "\n\nUsage: ")) << run.err;
        // Only the --save-table case names t.tab; the arguments have to be refused before that
        // file is written.
        EXPECT_FALSE(QFile::exists(dir.filePath("t.tab")));
    }
}

TEST_F(CompareRender, HelpDocumentsCompare)
{
    const RunT run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // The leading newlines tie the first two parts to the start of a line of the help.
    for (const char *line : {"\n       kiv-render --compare EXPR [--] TABLE\n", "\n  --compare EXPR check the formula",
                             "the formula of --compare is not F"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

} // namespace
