/*
 * These tests run kiv-render on formulas given by --formula and compare its output, messages, exit
 * codes and files with results computed in the test process. TableOf parses and evaluates a
 * formula here, and WriteTableOf puts the result into a table file the program can read, so one
 * function reaches it by both routes. Contents then reads back what a run wrote. A run that fails
 * on its input or output is expected to exit with 1, and one with a wrong command line with 2 and
 * the usage text.
 */
#include <QDir>
#include <QFile>

#include "describe/Presentations.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"
#include "table/TableWriter.h"
#include "tests/tools/RenderFixture.h"

namespace {

// Shared by the cases where the parser meets something else, or the end, where an operand must
// begin. The escape is the negation sign, sent as UTF-8.
const std::string ExpectedOperand = "expected a variable, a constant, \"\u00ac\" or \"(\"";

class FormulaRender : public RenderFixture {
protected:
    // The table of `formula` over at least `vars` variables, made in this process.
    TruthTableT TableOf(const char *formula, int vars = 1)
    {
        // `vars` is a lower bound: "x1" with 3 gives a table of 8 rows instead of 2. The check
        // below is an EXPECT because ASSERT cannot be used in a function that returns a value.
        const FormulaParseResultT parsed = ParseFormula(formula, vars);
        EXPECT_FALSE(parsed.parseFailed) << parsed.error;
        TruthTableT table;
        EvaluateFormula(parsed.formula, table);
        return table;
    }
    // The table written as a table file of the fixture's folder.
    void WriteTableOf(const char *name, const TruthTableT &table) { WriteTable(name, TableText(table).c_str()); }

    // A file that cannot be opened reads as empty, so two absent files compare equal; check the
    // exit codes before comparing contents.
    QByteArray Contents(const char *name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// --formula draws what a table file of the same function draws, in every form
// but the one of the formula itself, which the file has not.
TEST_F(FormulaRender, DrawsTheFormulaAsItsTableFile)
{
    // The highest variable is X4, so the table has 16 rows. The escapes are the signs for and,
    // not, or and exclusive or.
    const char *const formula = "X1 \u2227 \u00acX3 \u2228 X2 \u2295 X4";
    WriteTableOf("same.tab", TableOf(formula));
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        const QString form = QString::fromUtf8(presentation.name);
        const RunT fromFile = Run({"same.tab", form, "--trace", "-o", "file.bmp"});
        const RunT fromFormula = Run({"--formula", QString::fromUtf8(formula), form, "--trace", "-o", "formula.bmp"});
        // EvaluateFormula fills in the values but leaves the table without its formula, so the
        // refusal here is the one the table file meets. Such a presentation must fail from the
        // file and still draw from --formula.
        if (PresentationRefusal(presentation, TableOf(formula)).Refuses()) {
            EXPECT_EQ(fromFile.exitCode, 1);
            EXPECT_EQ(fromFile.err, "kiv-render: the table has no formula\n");
            EXPECT_EQ(fromFormula.exitCode, 0) << fromFormula.err;
            EXPECT_NE(fromFormula.out.find("\ntext 20 30 15 \"X1\"\nsign Conj "), std::string::npos) << fromFormula.out;
            continue;
        }
        ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
        EXPECT_EQ(fromFormula.exitCode, 0) << fromFormula.err;
        EXPECT_EQ(fromFormula.err, "");
        // The trace must match to the byte, so neither the source of the table nor the output name
        // may show in it. The next check keeps two traces without signs from passing as equal.
        EXPECT_EQ(fromFormula.out, fromFile.out);
        EXPECT_NE(fromFormula.out.find("\nsign "), std::string::npos) << "something was drawn";
        EXPECT_EQ(Contents("formula.bmp"), Contents("file.bmp"));
    }
}

TEST_F(FormulaRender, VarsGivesTheTableMoreVariables)
{
    WriteTableOf("one.tab", TableOf("x1"));
    // The same function over 3 variables: X2 and X3 change nothing in its value but double the
    // rows twice, from 2 to 8, and must appear in the DSNF.
    WriteTableOf("three.tab", TableOf("x1", 3));
    const RunT plain = Run({"--formula", "x1", "DSNF", "--text"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, Run({"one.tab", "DSNF", "--text"}).out);
    const RunT wider = Run({"--formula", "x1", "--vars", "3", "DSNF", "--text"});
    EXPECT_EQ(wider.exitCode, 0) << wider.err;
    EXPECT_EQ(wider.out, Run({"three.tab", "DSNF", "--text"}).out);
    EXPECT_NE(wider.out, plain.out);
    EXPECT_NE(wider.out.find("X3"), std::string::npos) << wider.out;
    // The limit itself is accepted: the formula's highest variable is X2 and --vars is 2.
    EXPECT_EQ(Run({"--formula", "X2 -> X1", "--vars", "2", "KSNF", "--text"}).exitCode, 0);
}

TEST_F(FormulaRender, AFormulaThatDoesNotReadNamesItsColumn)
{
    // Columns count characters from 1, not bytes. In the first case the second sign is character
    // 6, although it starts at byte 8 because the first one takes three bytes. The second case has
    // 8 characters, so the missing bracket is reported one past the end, at 9.
    const struct {
        const char *formula;
        std::string message;
    } cases[] = {
        {"X1 \u2227 \u2227 X2", "column 6: " + ExpectedOperand},
        {"(X1 | X2", "column 9: missing \")\""},
        {"", "column 1: " + ExpectedOperand},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        ASSERT_EQ(ParseFormula(c.formula).error, c.message);
        // Both a trace and a table file are asked for, so the checks below show that a formula
        // that fails to parse stops the run before either is produced.
        const RunT run = Run({"--formula", QString::fromUtf8(c.formula), "DSNF", "--trace", "--save-table", "t.tab"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "kiv-render: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(QFile::exists(dir.filePath("t.tab")));
    }
}

// --save-table writes the file Save Table writes: alone it draws nothing.
TEST_F(FormulaRender, SaveTableWritesTheTableFile)
{
    // Taken before the run, as the folder already holds the fixture's files. The listing is sorted
    // by name, so appending t.tab below relies on those names sorting before it.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    const RunT alone = Run({"--formula", "X1 ^ X2", "--save-table", "t.tab"});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.out, "");
    EXPECT_EQ(alone.err, "");
    // X1 is the high bit of the row number: exclusive or is true on rows 01 and 10, which are 1
    // and 2.
    EXPECT_EQ(Contents("t.tab"), "2 Ones\n1 2\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(before) << "t.tab") << "nothing else written";

    // Beside a drawing, and over a file that was there.
    const RunT drawn = Run({"--formula", "X1 & X2 & X3", "--save-table", "t.tab", "KSNF", "--trace"});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_NE(drawn.out.find("\nsign "), std::string::npos);
    EXPECT_EQ(Contents("t.tab"), QByteArray::fromStdString(TableText(TableOf("X1 & X2 & X3"))));
    // Row 7 is 111. The text is also spelled out here because the line above would follow a change
    // in TableText; it shows too that nothing of the earlier two-variable table remains.
    EXPECT_EQ(Contents("t.tab"), "3 Ones\n7\n");

    // From a table file: the shortest file of the same function.
    WriteTable("long.tab", "3 All 1 1 0 1 1 1 1 1");
    // The input has a single 0, on row 2, and seven 1s, so listing the zeroes is shorter than
    // listing the ones.
    const RunT converted = Run({"--save-table", "short.tab", "long.tab"});
    EXPECT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(Contents("short.tab"), "3 Zeroes\n2\n");
    TruthTableT read;
    EXPECT_FALSE(LoadTable(Path("short.tab"), read).loadFailed);
    EXPECT_EQ(read.CountValue(false), 1);
}

TEST_F(FormulaRender, ATableThatCannotBeSavedIsAFailureWithItsReason)
{
    // Two ways to fail: one target lies in a folder that does not exist, the other is itself a
    // folder.
    QDir(dir.path()).mkdir("folder.tab");
    for (const char *target : {"missing/t.tab", "folder.tab"}) {
        SCOPED_TRACE(target);
        TruthTableT table;
        table.Reset(1);
        // The reason comes from the same save tried in this process, so the test does not depend
        // on the system's wording.
        const std::string reason = SaveTable(Path(target), table).reason;
        ASSERT_FALSE(reason.empty());
        const RunT run = Run({"--formula", "X1", "--save-table", target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "kiv-render: Cannot save " + std::string(target) + ": " + reason + "\n");
    }
}

TEST_F(FormulaRender, BadUsageIsSaidAndExitsWithTwo)
{
    // The values 0 and 31 lie just outside the range of --vars, and 3x shows that a number with
    // trailing text is refused whole. A --vars below the formula's highest variable, or below that
    // of --dont-care, counts as bad usage too.
    const struct {
        QStringList args;
        std::string problem;
    } cases[] = {
        {{"--formula", "X1", "--vars", "0", "DSNF", "--text"}, "--vars takes a number from 1 to 30, not 0"},
        {{"--formula", "X1", "--vars", "31", "DSNF", "--text"}, "--vars takes a number from 1 to 30, not 31"},
        {{"--formula", "X1", "--vars", "3x", "DSNF", "--text"}, "--vars takes a number from 1 to 30, not 3x"},
        {{"--formula", "X5", "--vars", "2", "DSNF", "--text"}, "--vars 2 is fewer than the formula's X5"},
        {{"--vars", "3", "f.tab", "DSNF", "--text"}, "--vars goes with --formula"},
        {{"--dont-care", "X1", "f.tab", "DSNF", "--text"}, "--dont-care goes with --formula"},
        {{"--formula", "X1", "--dont-care", "X3", "--vars", "2", "DSNF", "--text"},
         "--vars 2 is fewer than the formula's X3"},
        {{"--formula", "X1", "f.tab", "DSNF", "--text"}, "--formula takes the place of TABLE: expected FORM at most"},
        {{"--formula", "X1"}, "nothing to do: give FORM or --save-table OUT"},
        {{"--formula", "X1", "DSNF"}, "nothing to write: give -o OUT, --trace, --text, --latex or --check"},
        {{"--formula", "X1", "--save-table", "t.tab", "--trace"}, "-o, --trace, --text, --latex and --check need FORM"},
        {{"--formula", "X1", "--save-table", "-"}, "--save-table writes a file, not standard output"},
        {{"--formula", "X1", "DSNF", "-o", "t.tab", "--save-table", "t.tab"}, "-o and --save-table name the same file"},
        {{"--save-table", "t.tab"}, "expected TABLE and FORM"},
        {{"--formula"}, "--formula needs a value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const RunT run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("kiv-render: " + c.problem + "\n\nUsage: ")) << run.err;
        // Several cases name t.tab as an output; the command line must be rejected before anything
        // is written there.
        EXPECT_FALSE(QFile::exists(dir.filePath("t.tab")));
    }
}

TEST_F(FormulaRender, HelpDocumentsTheFormulaAndTheTableFile)
{
    const RunT run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // The line breaks in these strings tie each match to the start of a line, so a mention of an
    // option inside other text does not count.
    for (const char *line : {"\n       kiv-render [OPTIONS] --formula EXPR [--dont-care EXPR] [--vars N] [--] [FORM]\n",
                             "\n  --formula EXPR ", "\n  --vars N ", "\n  --save-table OUT\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

} // namespace
