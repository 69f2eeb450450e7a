#include "analysis/FormulaKind.h"
#include "table/FormulaParser.h"
#include "tests/analysis/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FormulaT Parsed(const std::string &text)
{
    const FormulaParseResultT parsed = ParseFormula(text);
    EXPECT_FALSE(parsed.parseFailed) << text << ": " << parsed.error;
    return parsed.formula;
}

TEST(FormulaKindTest, TellsDnfCnfBothOrNeitherAndCountsTheLiterals)
{
    const struct {
        const char *text;
        bool dnf;
        bool cnf;
        int64_t literals;
    } cases[] = {
        // A single literal, term or clause is both.
        {"X1", true, true, 1},
        {"!X3", true, true, 1},
        {"X2'", true, true, 1},
        {"X1 & !X2 & X3", true, true, 3},
        {"X1 | !X2 | X3", true, true, 3},
        {"X1 & (X2 & X3)", true, true, 3},
        {"(X1 | X2) | (X3 | X4)", true, true, 4},
        // A literal repeated, and a term that is always 0, still count.
        {"X1 & X1 & !X1", true, true, 3},
        // Disjunctions of terms, conjunctions of clauses.
        {"X1 & X2 | !X1 & X3", true, false, 4},
        {"X1 | X2 & X3", true, false, 3},
        {"(X1 & X2) | (X3 & (X4 & !X5)) | X6", true, false, 6},
        {"(X1 | X2) & (!X1 | X3)", false, true, 4},
        {"X1 & (X2 | X3)", false, true, 3},
        {"(X1 | X2) & X3 & (X4 | X5 | !X6)", false, true, 6},
        // The constants alone are both, of no literals.
        {"0", true, true, 0},
        {"1", true, true, 0},
        {"(1)", true, true, 0},
        // Neither: an operation of another kind, a deeper negation, nesting
        // the wrong way, a constant among literals.
        {"X1 ^ X2", false, false, 2},
        {"X1 -> X2", false, false, 2},
        {"X1 == X2", false, false, 2},
        {"X1 ↓ X2", false, false, 2},
        {"X1 ↑ X2 ↑ X3", false, false, 3},
        {"!!X1", false, false, 1},
        {"!(X1 & X2)", false, false, 2},
        {"!(X1 | X2)", false, false, 2},
        {"(X1 | X2 & X3) & X4", false, false, 4},
        {"(X1 & X2 | X3) & (X1 | X2)", false, false, 5},
        {"X1 & (X2 | X3 & X4)", false, false, 4},
        {"X1 & 1", false, false, 1},
        {"X1 | 0", false, false, 1},
        {"!0", false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaKindT kind = AnalyseFormulaKind(Parsed(c.text), 6);
        EXPECT_EQ(kind.dnf, c.dnf);
        EXPECT_EQ(kind.cnf, c.cnf);
        EXPECT_EQ(kind.literals, c.literals);
    }
}

TEST(FormulaKindTest, FullTermsAndClausesGiveTheirRowsInWrittenOrder)
{
    const struct {
        const char *text;
        int32_t n;
        bool fullTerms;
        std::vector<int64_t> termRows;
        bool fullClauses;
        std::vector<int64_t> clauseRows;
    } cases[] = {
        // X1 is the most significant bit; a term is 1 where its literals
        // are, a clause 0 where its literals are.
        {"!X1 & X2 | X1 & !X2", 2, true, {1, 2}, false, {}},
        {"(X1 | !X2) & (!X1 | X2)", 2, false, {}, true, {1, 2}},
        {"X2 & !X1 & X3", 3, true, {3}, false, {}},
        {"X3 | !X1 | X2", 3, false, {}, true, {4}},
        // Over one variable a literal is full as a term and as a clause.
        {"X1", 1, true, {1}, true, {0}},
        {"X1 | !X1", 1, true, {1, 0}, false, {}},
        // A term lacking a variable, or having one twice, is not full.
        {"X1 & X2 | X1", 2, false, {}, false, {}},
        {"X1 & X2 & X1", 3, false, {}, false, {}},
        {"X1 & !X1 & X2", 2, false, {}, false, {}},
        {"X1 & X2", 3, false, {}, false, {}},
        // Repeated terms are kept, each in its place.
        {"X1 & X2 | !X1 & !X2 | X1 & X2", 2, true, {3, 0, 3}, false, {}},
        // 0 is the DNF of no terms, 1 the CNF of no clauses.
        {"0", 3, true, {}, false, {}},
        {"1", 3, false, {}, true, {}},
        {"X1 ^ X2", 2, false, {}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaKindT kind = AnalyseFormulaKind(Parsed(c.text), c.n);
        EXPECT_EQ(kind.fullTerms, c.fullTerms);
        EXPECT_EQ(kind.termRows, c.termRows);
        EXPECT_EQ(kind.fullClauses, c.fullClauses);
        EXPECT_EQ(kind.clauseRows, c.clauseRows);
    }
}

TEST(FormulaKindTest, PerfectFormsNeedEveryRowOfTheirValueExactlyOnce)
{
    const struct {
        const char *text;
        const char *table;
        bool dsnf;
        bool ksnf;
    } cases[] = {
        {"!X1 & X2 | X1 & !X2", "2 All 0 1 1 0", true, false},
        {"X1 & !X2 | !X1 & X2", "2 All 0 1 1 0", true, false},
        {"(X1 | X2) & (!X1 | !X2)", "2 All 0 1 1 0", false, true},
        // A row missing, a row repeated, a row of the other value.
        {"!X1 & X2", "2 All 0 1 1 0", false, false},
        {"!X1 & X2 | X1 & !X2 | !X1 & X2", "2 All 0 1 1 0", false, false},
        {"!X1 & X2 | X1 & !X2 | X1 & X2", "2 All 0 1 1 0", false, false},
        {"(X1 | X2) & (!X1 | !X2) & (X1 | X2)", "2 All 0 1 1 0", false, false},
        {"X1 | X2", "2 All 0 1 1 0", false, false},
        // Full but over too few variables for this table.
        {"!X1 & X2 | X1 & !X2", "3 All 0 0 1 1 1 1 0 0", false, false},
        // One variable: X1 is the DSNF and the KSNF of F = X1.
        {"X1", "1 All 0 1", true, true},
        {"!X1", "1 All 0 1", false, false},
        {"X1 | !X1", "1 All 1 1", true, false},
        // The constants: 0 is the DSNF of 0, 1 the KSNF of 1, and neither of
        // the other.
        {"0", "3 Ones", true, false},
        {"1", "3 Zeroes", false, true},
        {"0", "3 Zeroes", false, false},
        {"1", "3 Ones", false, false},
        {"X1 ^ X2", "2 All 0 1 1 0", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.table);
        const TruthTableT table = TableOfText(c.table);
        const FormulaKindT kind = AnalyseFormulaKind(Parsed(c.text), table.VarCount());
        EXPECT_EQ(IsDsnfOf(kind, table), c.dsnf);
        EXPECT_EQ(IsKsnfOf(kind, table), c.ksnf);
    }
}

// The DSNF and KSNF of every function of three variables, written out, are
// found to be so, and with a term dropped or doubled are not.
TEST(FormulaKindTest, EveryFunctionOfThreeVariablesHasItsPerfectForms)
{
    for (int f = 0; f < 256; ++f) {
        SCOPED_TRACE(f);
        const TruthTableT table = TableOfRule(3, [f](int64_t row) { return (f >> row) & 1; });
        // Each row's full term (F = 1) or clause (F = 0), and the forms of them.
        std::vector<std::string> terms, clauses;
        for (int64_t row = 0; row < 8; ++row) {
            const bool value = table.Value(row);
            std::string full;
            for (int32_t i = 1; i <= 3; ++i)
                full += (i > 1 ? (value ? " & " : " | ") : "") + std::string(Argument(row, 3, i) == value ? "" : "!") +
                        "X" + std::to_string(i);
            (value ? terms : clauses).push_back(value ? full : "(" + full + ")");
        }
        const auto join = [](const std::vector<std::string> &parts, const char *sign) {
            std::string joined;
            for (const std::string &part : parts)
                joined += (joined.empty() ? "" : sign) + part;
            return joined;
        };
        const std::string dsnf = join(terms, " | "), ksnf = join(clauses, " & ");
        const FormulaKindT dnf = AnalyseFormulaKind(Parsed(dsnf.empty() ? "0" : dsnf), 3);
        const FormulaKindT cnf = AnalyseFormulaKind(Parsed(ksnf.empty() ? "1" : ksnf), 3);
        EXPECT_TRUE(IsDsnfOf(dnf, table)) << dsnf;
        EXPECT_TRUE(IsKsnfOf(cnf, table)) << ksnf;
        if (!dsnf.empty()) {
            const std::string doubled = dsnf + " | " + dsnf.substr(0, dsnf.find(" | "));
            EXPECT_FALSE(IsDsnfOf(AnalyseFormulaKind(Parsed(doubled), 3), table)) << doubled;
        }
        if (const size_t cut = dsnf.rfind(" | "); cut != std::string::npos) {
            const std::string dropped = dsnf.substr(0, cut);
            EXPECT_FALSE(IsDsnfOf(AnalyseFormulaKind(Parsed(dropped), 3), table)) << dropped;
        }
        if (const size_t cut = ksnf.rfind(" & "); cut != std::string::npos) {
            const std::string dropped = ksnf.substr(0, cut);
            EXPECT_FALSE(IsKsnfOf(AnalyseFormulaKind(Parsed(dropped), 3), table)) << dropped;
        }
    }
}

// The walk keeps no recursion: a formula of a hundred thousand terms.
TEST(FormulaKindTest, ALongDnfIsReadWithoutRecursion)
{
    std::string text = "X1 & X2";
    for (int k = 1; k < 100000; ++k)
        text += " | X1 & !X2";
    const FormulaKindT kind = AnalyseFormulaKind(Parsed(text), 2);
    EXPECT_TRUE(kind.dnf);
    EXPECT_FALSE(kind.cnf);
    EXPECT_EQ(kind.literals, 200000);
    EXPECT_EQ(kind.termRows.size(), 100000u);
}

} // namespace
