/*
 * Checks the text form of truth tables from three sides: the exact text of fixed tables, round
 * trips of seeded random tables through the loader, and what saving does to files on disk. Tables
 * are given and compared as columns of '0', '1' and '-', row 0 first: TableOf builds a table from
 * a column and FunctionColumn turns a table back into one. The save tests work in a scratch folder
 * that the fixture makes before each test and deletes after it, and several list its names to
 * catch stray files. Tests that change the umask, a signal handler or the file size limit put the
 * process-wide setting back before they check the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "table/TableLoader.h"
#include "table/TableWriter.h"

namespace {

// The enumerator's number picks the character, so RowValueT must keep Zero, One and DontCare at 0,
// 1 and 2. A new or reordered value would index the wrong character or run past the literal.
std::string FunctionColumn(const TruthTableT &t)
{
    std::string f;
    for (int64_t r = 0; r < t.TableRows(); ++r)
        f += "01-"[static_cast<int>(t.RowValue(r))];
    return f;
}

// The column length must be a power of two, since the number of variables is taken from it. A
// character other than '-' or '1' counts as zero.
TruthTableT TableOf(const std::string &column)
{
    TruthTableT t;
    // For a power of two the count of trailing zero bits is the logarithm: "0110" has 4 = 0b100
    // rows, which gives 2 variables.
    const int n = std::countr_zero(column.size());
    t.Reset(n);
    for (size_t r = 0; r < column.size(); ++r)
        t.SetRowValue(static_cast<int64_t>(r), column[r] == '-'   ? RowValueT::DontCare
                                               : column[r] == '1' ? RowValueT::One
                                                                  : RowValueT::Zero);
    return t;
}

const char *NameOf(TableKeywordT keyword)
{
    return keyword == TableKeywordT::All ? "All" : keyword == TableKeywordT::Ones ? "Ones" : "Zeroes";
}

// One expected text. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct TextCaseT {
    const char *name;
    std::string column;
    TableKeywordT keyword;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCaseT. Without it a failure would dump the raw bytes of the case.
void PrintTo(const TextCaseT &c, std::ostream *os) { *os << c.name; }

class TableWriterText : public testing::TestWithParam<TextCaseT> {};

TEST_P(TableWriterText, IsExactlyThis)
{
    const TextCaseT &c = GetParam();
    const TruthTableT table = TableOf(c.column);
    EXPECT_EQ(TableText(table, c.keyword), c.text);
    // The size is computed by a separate function, so it is held against the real text here, line
    // ends and the DontCares section included.
    EXPECT_EQ(TableTextSize(table, c.keyword), static_cast<int64_t>(c.text.size()));
}

// The cases fix the format: a header line, then values or row numbers with ten to a line, no
// trailing blank, and a line end after the last one. An empty list leaves no blank line, and
// DontCares appears only in a list form that has such rows. Its list starts a fresh count of ten:
// in DontCaresTenALine row 0 stands alone, rows 1 to 10 fill a line and 11 and 12 follow.
const std::vector<TextCaseT> Texts = {
    {"AllOfOneVariable", "01", TableKeywordT::All, "1 All\n0 1\n"},
    {"OnesOfTwo", "0110", TableKeywordT::Ones, "2 Ones\n1 2\n"},
    {"ZeroesOfTwo", "0110", TableKeywordT::Zeroes, "2 Zeroes\n0 3\n"},
    {"EmptyList", "0000", TableKeywordT::Ones, "2 Ones\n"},
    {"AllTenValuesALine", "0110100110010110", TableKeywordT::All, "4 All\n0 1 1 0 1 0 0 1 1 0\n0 1 0 1 1 0\n"},
    {"OnesTenValuesALine", "1111111111110000", TableKeywordT::Ones, "4 Ones\n0 1 2 3 4 5 6 7 8 9\n10 11\n"},
    {"ExactlyTenValues", "1111111111000000", TableKeywordT::Ones, "4 Ones\n0 1 2 3 4 5 6 7 8 9\n"},
    {"AllWithDashes", "0-1-", TableKeywordT::All, "2 All\n0 - 1 -\n"},
    {"OnesThenDontCares", "0101010000------", TableKeywordT::Ones, "4 Ones\n1 3 5\nDontCares\n10 11 12 13 14 15\n"},
    {"ZeroesThenDontCares", "011101--", TableKeywordT::Zeroes, "3 Zeroes\n0 4\nDontCares\n6 7\n"},
    {"EmptyListThenDontCares", "00-0", TableKeywordT::Ones, "2 Ones\nDontCares\n2\n"},
    {"DontCaresTenALine", "1------------000", TableKeywordT::Ones,
     "4 Ones\n0\nDontCares\n1 2 3 4 5 6 7 8 9 10\n11 12\n"},
    {"NoDontCaresNoKeyword", "0110", TableKeywordT::Ones, "2 Ones\n1 2\n"},
};

std::string TextCaseName(const testing::TestParamInfo<TextCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Texts, TableWriterText, testing::ValuesIn(Texts), TextCaseName);

// Random tables of every size up to 14 variables and of many densities: each
// keyword's text reads back to the same function, its size is as computed,
// and the chosen keyword has the shortest text.
struct RandomTableT {
    int varCount;
    int percentOnes;
    uint64_t seed;
    // Of the rows, this many in a hundred are don't-cares.
    int percentDontCares = 0;
};

void PrintTo(const RandomTableT &c, std::ostream *os)
{
    *os << "N = " << c.varCount << ", " << c.percentOnes << " % ones, " << c.percentDontCares << " % don't-cares, seed "
        << c.seed;
}

// The seed is not part of the name, so two cases that differ only in the seed would clash. The
// suffix appears only with don't-cares: {4, 50, seed, 40} becomes "N4_50percent_dc40".
std::string RandomTableName(const testing::TestParamInfo<RandomTableT> &info)
{
    return "N" + std::to_string(info.param.varCount) + "_" + std::to_string(info.param.percentOnes) + "percent" +
           (info.param.percentDontCares != 0 ? "_dc" + std::to_string(info.param.percentDontCares) : "");
}

// The same case gives the same table on every platform, because the output of mt19937_64 is fixed
// by the standard, while that of the library's distributions is not.
TruthTableT RandomTable(const RandomTableT &c)
{
    std::mt19937_64 random(c.seed);
    TruthTableT t;
    t.Reset(c.varCount);
    for (int64_t r = 0; r < t.TableRows(); ++r) {
        // The remainder lies in 0 to 99, so 0 percent never sets a one and 100 percent always
        // does.
        t.SetValue(r, static_cast<int>(random() % 100) < c.percentOnes);
        // The second number is drawn even when no don't-cares are wanted, so each row uses two
        // draws and the ones fall on the same rows for a seed whatever percentDontCares is. The
        // mark comes after SetValue so that it has the last word.
        if (static_cast<int>(random() % 100) < c.percentDontCares)
            t.SetDontCare(r);
    }
    return t;
}

class TableWriterRandom : public testing::TestWithParam<RandomTableT> {};

TEST_P(TableWriterRandom, EveryKeywordReadsBackTheChosenIsTheShortest)
{
    const TruthTableT table = RandomTable(GetParam());
    int64_t shortest = INT64_MAX;
    for (const TableKeywordT keyword : {TableKeywordT::All, TableKeywordT::Ones, TableKeywordT::Zeroes}) {
        SCOPED_TRACE(NameOf(keyword));
        const std::string text = TableText(table, keyword);
        EXPECT_EQ(TableTextSize(table, keyword), static_cast<int64_t>(text.size()));
        shortest = std::min<int64_t>(shortest, static_cast<int64_t>(text.size()));
        TruthTableT read;
        const LoadResultT loaded = LoadTableFromText(text, read);
        // Asserted rather than expected, since the comparisons below mean nothing for a table that
        // did not load.
        ASSERT_FALSE(loaded.loadFailed) << loaded.reason;
        ASSERT_EQ(read.VarCount(), table.VarCount());
        ASSERT_EQ(FunctionColumn(read), FunctionColumn(table));
    }
    const TableKeywordT chosen = ChooseTableKeyword(table);
    // Lengths are compared, not keywords, so when two keywords tie for the shortest text either
    // choice passes.
    EXPECT_EQ(static_cast<int64_t>(TableText(table, chosen).size()), shortest) << NameOf(chosen);
    EXPECT_EQ(TableText(table), TableText(table, chosen));
}

std::vector<RandomTableT> RandomTables()
{
    std::vector<RandomTableT> cases;
    // The percentage never exceeds 100, so n * 101 + percent differs for each case: n = 1 ends at
    // 201 and n = 2 starts at 202.
    for (int n = 1; n <= 14; ++n)
        for (const int percent : {0, 3, 25, 50, 75, 97, 100})
            cases.push_back({n, percent, static_cast<uint64_t>(n * 101 + percent)});
    // With don't-cares: few, many, and every row one.
    for (int n = 1; n <= 14; n += 3)
        for (const int percent : {0, 10, 50, 90, 100})
            for (const int dontCares : {5, 40, 100})
                cases.push_back({n, percent, static_cast<uint64_t>(n * 307 + percent + dontCares), dontCares});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Random, TableWriterRandom, testing::ValuesIn(RandomTables()), RandomTableName);

TEST(TableWriter, ChoosesEachKeywordWhereItIsShortest)
{
    // Few ones, few zeroes, and a balanced table large enough for row numbers
    // of four digits, where listing half the rows takes more than all values.
    EXPECT_EQ(ChooseTableKeyword(RandomTable({10, 5, 1})), TableKeywordT::Ones);
    EXPECT_EQ(ChooseTableKeyword(RandomTable({10, 95, 2})), TableKeywordT::Zeroes);
    // All takes two characters a row, 7 + 4096 * 2 = 8199 with its header. Listing every row would
    // take 19370, so about half of them still needs some 9700.
    EXPECT_EQ(ChooseTableKeyword(RandomTable({12, 50, 3})), TableKeywordT::All);
    // Small tables list their rows in fewer characters than All needs.
    EXPECT_EQ(ChooseTableKeyword(TableOf("0110")), TableKeywordT::Ones);
    // Zeroes takes 9 + 2 = 11 characters here, Ones 7 + 6 = 13 and All 6 + 8 = 14.
    EXPECT_EQ(ChooseTableKeyword(TableOf("1110")), TableKeywordT::Zeroes);
    EXPECT_EQ(ChooseTableKeyword(TableOf("00000000")), TableKeywordT::Ones);
    EXPECT_EQ(ChooseTableKeyword(TableOf("11111111")), TableKeywordT::Zeroes);
    // The keyword DontCares and its list count: a table of don't-cares alone
    // is shortest as All, one of few as a list once the table is large enough.
    EXPECT_EQ(ChooseTableKeyword(TableOf("--------")), TableKeywordT::All);
    // A close call: Ones takes 7 + 2 for its list and 10 + 2 for the don't-cares, 21 in all,
    // against 6 + 16 = 22 for All.
    EXPECT_EQ(ChooseTableKeyword(TableOf("0100000-")), TableKeywordT::Ones);
    EXPECT_EQ(ChooseTableKeyword(TableOf("-011111111111111")), TableKeywordT::Zeroes);
}

// The Zeroes text would be over ten gigabytes, so only its size is asked for. That number does not
// fit in 32 bits, which also tests the width of the size arithmetic.
TEST(TableWriter, ThirtyVariablesWithTwoOnes)
{
    TruthTableT table;
    table.Reset(30);
    table.SetValue(0, true);
    table.SetValue((int64_t{1} << 30) - 1, true);
    EXPECT_EQ(ChooseTableKeyword(table), TableKeywordT::Ones);
    EXPECT_EQ(TableText(table), "30 Ones\n0 1073741823\n");
    // "30 Zeroes\n" (10), then every row but the two, with its digits and a
    // blank or line end: 9 * 2 + 90 * 3 + ... + 900000000 * 10 for the rows of
    // one to nine digits but row 0, and 73741823 * 11 for those of ten.
    EXPECT_EQ(TableTextSize(table, TableKeywordT::Zeroes), int64_t{10700048951});
}

class TableSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        dir = std::filesystem::temp_directory_path() / ("kiv_writer_test_" + std::to_string(getpid()) + "_" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left after being cut short.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look alike here.
    static std::string Read(const std::filesystem::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::filesystem::path &path, const std::string &text)
    {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the caller goes on to change its mode or save over it.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The names in the folder: a temporary file left behind would show.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::filesystem::path dir;
};

TEST_F(TableSaveTest, WritesAFileThatLoadsBack)
{
    for (const RandomTableT &c : {RandomTableT{3, 50, 1}, RandomTableT{11, 50, 2}, RandomTableT{14, 90, 3}}) {
        const TruthTableT table = RandomTable(c);
        // Each round uses the same path, so the first creates the file and the later two replace
        // it.
        const std::string path = (dir / "table.tab").string();
        const SaveResultT saved = SaveTable(path, table);
        ASSERT_FALSE(saved.saveFailed) << saved.reason;
        EXPECT_EQ(saved.reason, "");
        EXPECT_EQ(Read(path), TableText(table));
        TruthTableT read;
        const LoadResultT loaded = LoadTable(path, read);
        ASSERT_FALSE(loaded.loadFailed) << loaded.reason;
        EXPECT_EQ(FunctionColumn(read), FunctionColumn(table));
        EXPECT_EQ(Names(), std::set<std::string>{"table.tab"});
    }
}

TEST_F(TableSaveTest, NewFileGetsTheModeOfTheUmask)
{
    // With this mask a file created with 0666 ends up as 0640, the mode expected below.
    const mode_t mask = umask(027);
    const SaveResultT saved = SaveTable((dir / "new.tab").string(), TableOf("01"));
    // Restored before the first assertion, because a failed ASSERT leaves the function at once.
    umask(mask);
    ASSERT_FALSE(saved.saveFailed) << saved.reason;
    struct stat status {};
    ASSERT_EQ(stat((dir / "new.tab").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(TableSaveTest, ReplacedFileKeepsItsMode)
{
    const auto path = dir / "old.tab";
    Write(path, "1 All 1 1");
    // An unusual mode on purpose: a file newly created under the common umask 022 would have 0644,
    // so 0604 shows that the old mode was carried over.
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    ASSERT_FALSE(SaveTable(path.string(), TableOf("0110")).saveFailed);
    EXPECT_EQ(Read(path), "2 Ones\n1 2\n");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0604u);
}

TEST_F(TableSaveTest, ThroughALinkTheFileItNamesIsReplaced)
{
    const auto target = dir / "target.tab";
    const auto link = dir / "link.tab";
    Write(target, "1 All 1 1");
    std::filesystem::create_symlink(target, link);
    ASSERT_FALSE(SaveTable(link.string(), TableOf("0110")).saveFailed);
    // Looks at the link itself. Had the new file been put in the link's place, this would be a
    // regular file and the target would still hold its old text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "2 Ones\n1 2\n");
    EXPECT_EQ(Names(), (std::set<std::string>{"link.tab", "target.tab"}));
}

TEST_F(TableSaveTest, MissingFolderIsReported)
{
    const SaveResultT saved = SaveTable((dir / "missing" / "table.tab").string(), TableOf("01"));
    EXPECT_TRUE(saved.saveFailed);
    EXPECT_EQ(saved.reason, "cannot create a file in the folder");
    // Saving must not create the folder on its own.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_TRUE(Names().empty());
}

TEST_F(TableSaveTest, FolderIsNoFileToReplace)
{
    std::filesystem::create_directory(dir / "folder.tab");
    // A file inside shows that the folder is neither removed nor emptied.
    Write(dir / "folder.tab" / "inside", "kept");
    const SaveResultT saved = SaveTable((dir / "folder.tab").string(), TableOf("01"));
    EXPECT_TRUE(saved.saveFailed);
    EXPECT_EQ(saved.reason, "not a regular file");
    EXPECT_EQ(Read(dir / "folder.tab" / "inside"), "kept");
    EXPECT_EQ(Names(), std::set<std::string>{"folder.tab"});
}

TEST_F(TableSaveTest, EmptyTableOrNameIsReported)
{
    EXPECT_EQ(SaveTable((dir / "t.tab").string(), TruthTableT()).reason, "no table to write");
    EXPECT_EQ(SaveTable("", TableOf("01")).reason, "no file name");
    EXPECT_TRUE(Names().empty());
}

// A write that fails half-way (here at a file size limit, which holds for
// every user, root too) leaves the old file as it was and no temporary file.
TEST_F(TableSaveTest, FailedWriteKeepsTheOldFile)
{
    const auto path = dir / "old.tab";
    Write(path, "1 All 0 1");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered, as an unprivileged process could not raise the hard one
    // again.
    small.rlim_cur = 4096;
    // Going past the limit raises SIGXFSZ, which ends the process by default. When it is ignored
    // the write fails with an error instead, so this must come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // An "All" table of 2^14 rows takes 32 KiB.
    const SaveResultT saved = SaveTable(path.string(), RandomTable({14, 50, 9}));
    // The limit holds for every file the process writes, so it is lifted before the checks, whose
    // output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(saved.saveFailed);
    EXPECT_EQ(saved.reason, "cannot write the file");
    EXPECT_EQ(Read(path), "1 All 0 1");
    EXPECT_EQ(Names(), std::set<std::string>{"old.tab"});
}

TEST_F(TableSaveTest, ReadOnlyFileIsNotReplaced)
{
    // Permission bits do not hold root back, so the refusal could not be relied on there.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const auto path = dir / "old.tab";
    Write(path, "1 All 0 1");
    // The folder stays writable, which is all the system asks for renaming another file over this
    // one, so the refusal has to come from the file's own mode.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const SaveResultT saved = SaveTable(path.string(), TableOf("0110"));
    EXPECT_TRUE(saved.saveFailed);
    EXPECT_EQ(saved.reason, "the file is read-only");
    EXPECT_EQ(Read(path), "1 All 0 1");
}

} // namespace
