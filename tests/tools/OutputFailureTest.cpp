#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>

#include "tests/tools/RenderFixture.h"

namespace {

class KivRenderOutput : public RenderFixture {
protected:
    // kiv-render through the shell, with `redirect` after its arguments:
    // " >/dev/full", " >&-" or a limit set before it.
    RunT Shell(const QString &before, const QStringList &args, const QString &redirect = {})
    {
        const QStringList shell{"-c", before + "exec \"$0\" \"$@\"" + redirect, KIV_RENDER_PATH};
        return RunProgram("/bin/sh", shell + args, dir.path());
    }
    // The names in the fixture's folder besides its own: what a run left.
    QStringList Left() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll("f.tab");
        names.removeAll("Oblo.bmp");
        return names;
    }
};

struct StandardOutputCaseT {
    const char *name;
    QStringList args;
    // Its exit status where all is written.
    int status = 0;
    friend void PrintTo(const StandardOutputCaseT &value, std::ostream *os) { *os << value.name; }
};

class KivRenderStandardOutput : public KivRenderOutput, public testing::WithParamInterface<StandardOutputCaseT> {};

// Whatever kiv-render writes to standard output fails where that cannot be
// written, a full disk or none open, with the reason and exit status 1;
// written where it can, it exits 0.
TEST_P(KivRenderStandardOutput, ThatCannotBeWrittenIsAFailure)
{
    const QStringList args = GetParam().args;
    const RunT good = Shell({}, args, " >/dev/null");
    EXPECT_EQ(good.exitCode, GetParam().status) << good.err;
    EXPECT_EQ(good.err, "");
    const struct {
        const char *redirect;
        const char *reason;
    } failures[] = {{" >/dev/full", "No space left on device"}, {" >&-", "Bad file descriptor"}};
    for (const auto &failure : failures) {
        SCOPED_TRACE(failure.redirect);
        const RunT run = Shell({}, args, failure.redirect);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, std::string("kiv-render: cannot write standard output: ") + failure.reason + "\n");
    }
}

const StandardOutputCaseT standardOutputCases[] = {
    {"Text", {"f.tab", "DSNF", "--text"}},
    {"Latex", {"f.tab", "KSNF", "--latex"}},
    {"MinimalFormsLines", {"f.tab", "MinDNF", "--text"}},
    {"MdnfLines", {"f.tab", "MDNF", "--latex"}},
    {"Trace", {"f.tab", "DSNF", "--trace"}},
    {"TraceBesideThePicture", {"f.tab", "DSNF", "--trace", "-o", "out.png"}},
    {"Check", {"f.tab", "MinCNF", "--check"}},
    {"Compare", {"--compare", "X1 | X2", "f.tab"}, 1},
    {"Help", {"--help"}},
    {"LongerThanAnyBuffer", {"--formula", "X1 ^ X2 ^ X3 ^ X4 ^ X5 ^ X6 ^ X7 ^ X8 ^ X9 ^ X10", "DSNF", "--text"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KivRenderStandardOutput, testing::ValuesIn(standardOutputCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

// The picture written to a standard output that is not open fails the same
// way; no file opened later stands in for it.
TEST_F(KivRenderOutput, APictureToAClosedStandardOutputIsAFailure)
{
    const RunT run = Shell({}, {"f.tab", "DSNF", "-o", "-", "--save-table", "saved.tab"}, " >&-");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "kiv-render: cannot write standard output: Bad file descriptor\n");
    QFile saved(dir.filePath("saved.tab"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "3 Ones\n0 2 3 6\n");
}

// Every presentation that declines a table does so alike for every output:
// its reason on standard error, nothing written, exit status 1.
TEST_F(KivRenderOutput, AFormPastItsLimitIsDeclinedWhateverTheOutput)
{
    const struct {
        const char *table;
        const char *form;
        std::string reason;
    } limits[] = {
        {"17 Ones 3", "MDNF", "MDNF needs at most 16 variables; this table has 17."},
        {"13 Ones 3", "MinDNF", "Minimal DNF needs at most 12 variables; this table has 13."},
        {"13 Zeroes 3", "MinCNF", "Minimal CNF needs at most 12 variables; this table has 13."},
        {"7 Ones 3", "KMap", "Karnaugh Map needs at most 6 variables; this table has 7."},
        {"9 Ones 3", "PrimeChart", "Prime Chart needs at most 8 variables; this table has 9."},
    };
    const QStringList outputs[] = {
        {"-o", "out.png"}, {"-o", "out.svg"}, {"--text"},  {"--latex"},
        {"--check"},       {"--trace"},       {"-o", "-"}, {"--save-table", "saved.tab", "--text"}};
    for (const auto &limit : limits) {
        WriteTable("big.tab", limit.table);
        for (const QStringList &output : outputs) {
            SCOPED_TRACE(std::string(limit.form) + " " + output.join(' ').toStdString());
            const RunT run = Run(QStringList{"big.tab", limit.form} + output);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "kiv-render: " + limit.reason + "\n");
            EXPECT_EQ(Left(), QStringList{"big.tab"});
        }
    }
    // At its limit the form draws the table.
    WriteTable("big.tab", "6 Ones 3");
    const RunT taken = Run({"big.tab", "KMap", "--check"});
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
    EXPECT_EQ(taken.out, "Checked: equal to F on all 64 rows.\n");
}

// Two outputs that would write one file are bad usage, however they name it.
TEST_F(KivRenderOutput, TwoOutputsNamingOneFileAreBadUsage)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    WriteTable("old.png", "old");
    ASSERT_EQ(link(Path("old.png").c_str(), Path("hard.png").c_str()), 0);
    ASSERT_EQ(symlink("sub/new.png", Path("dangling.png").c_str()), 0);
    const struct {
        const char *table;
        const char *picture;
    } cases[] = {
        {"new.png", "new.png"},          {"./new.png", "new.png"},          {"sub/../new.png", "new.png"},
        {"new.png", "sub//../new.png"},  {"hard.png", "old.png"},           {"dangling.png", "sub/new.png"},
        {"sub/new.png", "dangling.png"}, {"dangling.png", "./sub/new.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.picture);
        const RunT run = Run({"f.tab", "DSNF", "--save-table", c.table, "-o", c.picture});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("kiv-render: -o and --save-table name the same file\n\nUsage: ")) << run.err;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("new.png")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("sub/new.png")));
    }
    // Two files of one name in two folders are two files.
    const RunT two = Run({"f.tab", "DSNF", "--save-table", "new.png", "-o", "sub/new.png"});
    EXPECT_EQ(two.exitCode, 0) << two.err;
}

// The longest names the file system takes are saved, as a picture and as a
// table, and leave no temporary file.
TEST_F(KivRenderOutput, TheLongestNamesAreSaved)
{
    const std::string base(246, 'a');
    const RunT run = Run({"f.tab", "DSNF", "-o", QString::fromStdString(base + ".png"), "--save-table",
                          QString::fromStdString(base + ".tab")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Left(), (QStringList{QString::fromStdString(base + ".png"), QString::fromStdString(base + ".tab")}));
    // Again, over the files just written.
    EXPECT_EQ(Run({"f.tab", "DSNF", "-o", QString::fromStdString(base + ".png"), "--save-table",
                   QString::fromStdString(base + ".tab")})
                  .exitCode,
              0);
    EXPECT_EQ(Left().size(), 2);
}

// A link that names no file yet, given as either output, gets its file, and
// stays the link.
TEST_F(KivRenderOutput, ADanglingLinkGetsItsFileAndStays)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("files"));
    ASSERT_EQ(symlink("files/picture.png", Path("picture.png").c_str()), 0);
    ASSERT_EQ(symlink(Path("files/table.tab").c_str(), Path("table.tab").c_str()), 0);
    const RunT run = Run({"f.tab", "DSNF", "-o", "picture.png", "--save-table", "table.tab"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFileInfo(dir.filePath("picture.png")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("table.tab")).isSymLink());
    QFile picture(dir.filePath("files/picture.png"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.read(4), QByteArray("\x89PNG"));
    QFile table(dir.filePath("files/table.tab"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), "3 Ones\n0 2 3 6\n");
    EXPECT_EQ(QDir(dir.filePath("files")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"picture.png", "table.tab"}));
}

// Replaced by root, a file stays its owner's.
TEST_F(KivRenderOutput, AReplacedFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    WriteTable("owned.tab", "1 Ones 0");
    WriteTable("owned.png", "old");
    for (const char *name : {"owned.tab", "owned.png"})
        ASSERT_EQ(chown(Path(name).c_str(), 65534, 65534), 0);
    const RunT run = Run({"f.tab", "DSNF", "-o", "owned.png", "--save-table", "owned.tab"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char *name : {"owned.tab", "owned.png"}) {
        struct stat status {};
        ASSERT_EQ(stat(Path(name).c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u) << name;
        EXPECT_EQ(status.st_gid, 65534u) << name;
    }
}

// What came from a file is quoted with its control bytes escaped; a picture
// that is no bitmap is named.
TEST_F(KivRenderOutput, MessagesShowTheFilesBytesSafely)
{
    WriteTable("clear.tab", "2 \x1b[2J 0");
    const RunT clear = Run({"clear.tab", "DSNF", "--text"});
    EXPECT_EQ(clear.exitCode, 1);
    EXPECT_EQ(clear.err, "clear.tab: unknown keyword \"\\x1b[2J\"\n");
    WriteTable("Oblo.bmp", "no bitmap");
    const RunT picture = Run({"f.tab", "DSNF", "-o", "out.png"});
    EXPECT_EQ(picture.exitCode, 0) << picture.err;
    EXPECT_EQ(picture.err, "kiv-render: warning: " + Path("Oblo.bmp") + ": Bitmap image is not valid\n");
}

#if !defined(__SANITIZE_ADDRESS__)
// Under a limit on the address space too small for what it makes, kiv-render
// says what it had no memory for and exits 1, leaving no file behind; it
// never aborts. With enough it writes the whole file.
TEST_F(KivRenderOutput, MemoryThatRunsOutIsAnErrorNeverAnAbort)
{
    const auto limited = [&](int kib, const QStringList &args) {
        return Shell("ulimit -v " + QString::number(kib) + "; ", args, " >/dev/null");
    };
    int enough = 0;
    for (int kib = 64 * 1024; kib <= 1024 * 1024 && enough == 0; kib += 16 * 1024)
        if (limited(kib, {"f.tab", "DSNF", "-o", "small.bmp"}).exitCode == 0)
            enough = kib;
    ASSERT_GT(enough, 0) << "kiv-render did not run under 1 GiB";
    QFile::remove(dir.filePath("small.bmp"));
    // A million rows of F = 0: the drawing is cut at the surface's cap, its
    // vectors take hundreds of megabytes.
    WriteTable("big.tab", "20 Ones 1 2 3");
    const QStringList outputs[] = {{"-o", "out.svg"}, {"-o", "out.pdf"}, {"-o", "out.png"}, {"--trace"}, {"--text"}};
    int failures = 0;
    for (const QStringList &output : outputs) {
        for (const int more : {0, 8, 24, 56, 120}) {
            SCOPED_TRACE(output.join(' ').toStdString() + " at " + std::to_string(more) + " MiB more");
            const RunT run = limited(enough + more * 1024, QStringList{"big.tab", "KSNF"} + output);
            ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << " " << run.err;
            if (run.exitCode == 1) {
                ++failures;
                EXPECT_TRUE(std::ranges::any_of(
                    std::initializer_list<const char *>{"the drawing", "the text", "the trace", "the SVG picture",
                                                        "the PDF picture", "the PNG picture"},
                    [&](const char *what) {
                        return run.err == std::string("kiv-render: not enough memory for ") + what + "\n";
                    }))
                    << run.err;
                EXPECT_EQ(Left(), QStringList{"big.tab"});
            } else {
                EXPECT_EQ(run.err, "");
            }
            for (const QString &name : Left())
                if (name != "big.tab")
                    QFile::remove(dir.filePath(name));
        }
    }
    EXPECT_GT(failures, 0) << "no limit was too small";
}
#endif

} // namespace
