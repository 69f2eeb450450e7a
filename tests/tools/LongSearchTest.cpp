#include <QProcess>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "table/TableLoader.h"
#include "table/TruthTable.h"
#include "tests/tools/RenderFixture.h"

namespace {

// A function of eight variables that rotating them leaves alone, whose
// minimal CNF takes our search alone more than half an hour and with the MIP
// solver beside it still several seconds.
const char *const Cyclic =
    "8 Ones 0 3 6 12 13 23 24 25 26 35 46 48 50 52 55 67 70 85 92 95 96 100 104 110 113 115 125 129 134 139 140 145 "
    "155 161 170 175 184 185 190 192 197 200 205 208 215 220 226 230 235 245 250";

// A clause as its literals: variable v (1..8) plain as +v, negated as -v.
using ClauseT = std::set<int>;

// The clauses of a CNF as --text writes it: "(¬X1 ∨ X2) ∧ (X3 ∨ ¬X4)".
std::vector<ClauseT> ParseCnf(const std::string &line)
{
    std::vector<ClauseT> clauses;
    ClauseT clause;
    bool negated = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line.compare(i, 2, "¬") == 0) {
            negated = true;
            ++i;
        } else if (line[i] == 'X') {
            size_t end = i + 1;
            while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
                ++end;
            const int v = std::stoi(line.substr(i + 1, end - i - 1));
            clause.insert(negated ? -v : v);
            negated = false;
            i = end - 1;
        } else if (line[i] == ')') {
            clauses.push_back(clause);
            clause.clear();
        }
    }
    if (!clause.empty())
        clauses.push_back(clause);
    return clauses;
}

// The clause is 0 on the row: every literal of it is.
bool ClauseIsZero(const ClauseT &clause, uint32_t row, int32_t n)
{
    for (int literal : clause) {
        const int v = literal < 0 ? -literal : literal;
        const bool value = (row >> (n - v)) & 1;
        if (value == (literal > 0))
            return false;
    }
    return true;
}

// An implicate: 0 only where F is 0.
bool IsImplicate(const ClauseT &clause, const TruthTableT &table)
{
    for (uint32_t row = 0; row < static_cast<uint32_t>(table.TableRows()); ++row)
        if (ClauseIsZero(clause, row, table.VarCount()) && table.Value(row))
            return false;
    return true;
}

// The CNF is F, and each of its clauses a prime implicate: without any one
// of its literals it is none.
void ExpectCnfOfPrimeImplicates(const std::string &line, const TruthTableT &table)
{
    const std::vector<ClauseT> clauses = ParseCnf(line);
    ASSERT_FALSE(clauses.empty()) << line;
    for (uint32_t row = 0; row < static_cast<uint32_t>(table.TableRows()); ++row) {
        bool zero = false;
        for (const ClauseT &clause : clauses)
            zero = zero || ClauseIsZero(clause, row, table.VarCount());
        EXPECT_EQ(!zero, table.Value(row)) << "row " << row;
    }
    for (const ClauseT &clause : clauses) {
        EXPECT_TRUE(IsImplicate(clause, table));
        for (int literal : clause) {
            ClauseT shorter = clause;
            shorter.erase(literal);
            EXPECT_FALSE(IsImplicate(shorter, table)) << "a clause without its literal " << literal;
        }
    }
}

class LongSearch : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        WriteTable("cyclic.tab", Cyclic);
        ASSERT_FALSE(LoadTableFromText(Cyclic, table).loadFailed);
    }

    // kiv-render started on the cyclic table's MinCNF, sent `signal` once it
    // is well into the search, `times` times in a row.
    RunT RunAndSignal(int signal, int times = 1)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(KIV_RENDER_PATH, {"cyclic.tab", "MinCNF", "--text"});
        EXPECT_TRUE(process.waitForStarted());
        // Past the loading and the first second, where the MIP solver joins.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (int k = 0; k < times; ++k) {
            // Apart, so that the two are not merged into one while pending.
            if (k > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::kill(static_cast<pid_t>(process.processId()), signal);
        }
        process.waitForFinished(60000);
        RunT run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    TruthTableT table;
};

// The time limit ends the search with the best form found, a true CNF of
// prime implicates, which the title and standard error say is not proven.
TEST_F(LongSearch, TheTimeLimitGivesTheBestCoverFoundNotProven)
{
    const RunT text = Run({"cyclic.tab", "MinCNF", "--text", "--time-limit", "1"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.err.find("kiv-render: not proven minimal: stopped after "), std::string::npos) << text.err;
    EXPECT_NE(text.err.find(" s; the fewest literals are at least "), std::string::npos) << text.err;
    EXPECT_EQ(text.out.find('\n'), text.out.size() - 1) << "one form";
    ExpectCnfOfPrimeImplicates(text.out, table);

    const RunT trace = Run({"cyclic.tab", "MinCNF", "--trace", "--time-limit", "0.5"});
    ASSERT_EQ(trace.exitCode, 0) << trace.err;
    EXPECT_NE(trace.out.find(", not proven minimal\""), std::string::npos);
    EXPECT_NE(trace.err.find("not proven minimal"), std::string::npos);

    const RunT check = Run({"cyclic.tab", "MinCNF", "--check", "--time-limit", "0.5"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "Checked: equal to F on all 256 rows.\n");
}

// Past eight variables the search has its own bound, which a shorter time
// limit cuts; what it writes then is not proven, and standard error says so.
TEST_F(LongSearch, ABoundedSearchOfElevenVariablesSaysItIsNotProven)
{
    std::mt19937 random(11);
    std::string text = "11 Ones";
    for (int row = 0; row < 2048; ++row)
        if (random() % 2 == 0)
            text += " " + std::to_string(row);
    WriteTable("eleven.tab", text.c_str());
    const RunT run = Run({"eleven.tab", "MinDNF", "--text", "--time-limit", "0.3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("kiv-render: not proven minimal: stopped after "), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

// A table that the search proves at once says nothing of proof.
TEST_F(LongSearch, AProvenFormSaysNothingOnStandardError)
{
    const RunT run = Run({"f.tab", "MinCNF", "--text", "--time-limit", "5"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

TEST_F(LongSearch, TheTimeLimitIsANumberOfSecondsAboveZero)
{
    for (const char *bad : {"0", "-1", "x", "1s", "", "nan", "inf"}) {
        const RunT run = Run({"f.tab", "MinCNF", "--text", "--time-limit", bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.err.find("--time-limit takes a number of seconds above 0, not "), std::string::npos) << bad;
    }
}

// SIGINT and SIGTERM stop the search as the time limit does, and the status
// says which signal it was.
TEST_F(LongSearch, ASignalStopsTheSearchAndTheBestCoverIsWritten)
{
    struct CaseT {
        int signal;
        const char *name;
        int status;
    };
    for (const CaseT &c : {CaseT{SIGINT, "SIGINT", 130}, CaseT{SIGTERM, "SIGTERM", 143}}) {
        const RunT run = RunAndSignal(c.signal);
        EXPECT_EQ(run.exitCode, c.status) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(std::string("kiv-render: not proven minimal: stopped by ") + c.name + " after "),
                  std::string::npos)
            << run.err;
        ExpectCnfOfPrimeImplicates(run.out, table);
    }
}

// A second Ctrl+C does not wait for the best cover: the signal ends the
// program as it would any other.
TEST_F(LongSearch, ASecondSigintEndsAtOnce)
{
    const RunT run = RunAndSignal(SIGINT, 2);
    EXPECT_EQ(run.exitCode, -1) << "ended by the signal";
    EXPECT_EQ(run.out, "");
}

// The progress line: on a terminal, rewritten in place once a second and
// blanked at the end; through a pipe, never.
TEST_F(LongSearch, TheProgressLineIsShownOnATerminalOnly)
{
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.path().toLocal8Bit().constData()) != 0)
            _exit(127);
        execl(KIV_RENDER_PATH, KIV_RENDER_PATH, "cyclic.tab", "MinCNF", "-o", "out.bmp", "--time-limit", "2.5",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0)
            break;
        shown.append(buffer, static_cast<size_t>(got));
    }
    close(master);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    const size_t line = shown.find("\rsearching: best ");
    ASSERT_NE(line, std::string::npos) << shown;
    EXPECT_NE(shown.find(" literals, at least ", line), std::string::npos) << shown;
    EXPECT_NE(shown.find(", 1 s", line), std::string::npos) << shown;
    // Blanked before the message that follows.
    const size_t message = shown.find("kiv-render: not proven minimal");
    ASSERT_NE(message, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(message - 2, 2), " \r") << shown;

    const RunT piped = Run({"cyclic.tab", "MinCNF", "-o", "out.bmp", "--time-limit", "1.5"});
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.err.find("searching:"), std::string::npos) << piped.err;
    EXPECT_NE(piped.err.find("not proven minimal"), std::string::npos) << piped.err;
}

} // namespace
