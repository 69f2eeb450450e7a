#include "analysis/Zhegalkin.h"
#include "reference/RowByRowAnalysis.h"
#include "tests/analysis/AnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The coefficients as bytes, to set beside the definition's.
std::vector<uint8_t> CoefficientBytes(const std::vector<uint64_t> &coefficients, int32_t n)
{
    std::vector<uint8_t> bytes;
    for (uint32_t m = 0; m < (uint32_t{1} << n); ++m)
        bytes.push_back(HasMonomial(coefficients, m) ? 1 : 0);
    return bytes;
}

std::vector<int64_t> AsRows(const std::vector<uint32_t> &monomials) { return {monomials.begin(), monomials.end()}; }

int64_t Binomial(int32_t n, int32_t k)
{
    if (k < 0 || k > n)
        return 0;
    int64_t value = 1;
    for (int32_t i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// F = 1 ⊕ X2 ⊕ X1∧X3, worked out row by row (X1 X2 X3 = the bits of the row):
// 000 1, 001 1, 010 0, 011 0, 100 1, 101 0, 110 0, 111 1.
TEST(ZhegalkinAnalysis, HandWorkedPolynomialOfThreeVariables)
{
    const TruthTableT table = TableOfText("3 Ones 0 1 4 7");
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
    ASSERT_EQ(coefficients.size(), 1u);
    // The constant (mask 0), X2 (bit 1) and X1∧X3 (bits 2 and 0).
    EXPECT_EQ(coefficients[0], (uint64_t{1} << 0) | (uint64_t{1} << 2) | (uint64_t{1} << 5));
    const MonomialListingT listing = ListMonomials(coefficients, 3, 10);
    EXPECT_EQ(listing.monomials, (std::vector<uint32_t>{0, 2, 5}));
    EXPECT_EQ(listing.counts.total, 3);
    EXPECT_EQ(listing.counts.degree, 2);
    EXPECT_EQ(listing.counts.byDegree[0], 1);
    EXPECT_EQ(listing.counts.byDegree[1], 1);
    EXPECT_EQ(listing.counts.byDegree[2], 1);
    EXPECT_EQ(listing.counts.byDegree[3], 0);
    EXPECT_EQ(MonomialVariables(5, 3), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(PolynomialText(coefficients, 3), "1 ⊕ X2 ⊕ X1∧X3");
}

struct WrittenCaseT {
    const char *text;
    const char *polynomial;
};

// Polynomials whose monomials are known by hand, in the order they are
// written: by degree, then the variables' indices in order.
TEST(ZhegalkinAnalysis, WritesKnownPolynomialsInOrder)
{
    const WrittenCaseT cases[] = {
        {"1 Ones 1", "X1"},
        {"1 Ones 0", "1 ⊕ X1"},
        {"1 Ones", "0"},
        {"2 Ones 0 1 2 3", "1"},
        {"2 Ones 3", "X1∧X2"},
        // OR: every monomial but the constant.
        {"2 Ones 1 2 3", "X1 ⊕ X2 ⊕ X1∧X2"},
        {"3 Ones 1 2 4 7", "X1 ⊕ X2 ⊕ X3"},
        {"3 Ones 3 5 6 7", "X1∧X2 ⊕ X1∧X3 ⊕ X2∧X3"},
        // NOR: (1 ⊕ X1)(1 ⊕ X2).
        {"2 Ones 0", "1 ⊕ X1 ⊕ X2 ⊕ X1∧X2"},
        // X2∧X3 and X1∧X4 of four variables: rows 0110, 0111, 1110, 1111 and
        // 1001, 1011, 1101, 1111, which has both, so 0: 6 7 9 11 13 14.
        {"4 Ones 6 7 9 11 13 14", "X1∧X4 ⊕ X2∧X3"},
        // At least two of four: the second and fourth symmetric sums.
        {"4 Ones 3 5 6 7 9 10 11 12 13 14 15", "X1∧X2 ⊕ X1∧X3 ⊕ X1∧X4 ⊕ X2∧X3 ⊕ X2∧X4 ⊕ X3∧X4 ⊕ X1∧X2∧X3∧X4"},
    };
    for (const WrittenCaseT &c : cases) {
        const TruthTableT table = TableOfText(c.text);
        EXPECT_EQ(PolynomialText(ZhegalkinCoefficients(table), table.VarCount()), c.polynomial) << c.text;
    }
}

// The polynomial's value row by row is F again; the coefficients are the
// definition's; the monomials come in the order the rule sorts them to.
TEST(ZhegalkinAnalysis, AgreesWithTheDefinitionOnRandomFunctions)
{
    std::mt19937_64 random(20270103);
    for (int32_t n = 1; n <= 12; ++n) {
        for (const FamilyT family : AllFamilies) {
            const TruthTableT table = RandomFunction(family, n, random);
            const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
            ASSERT_EQ(coefficients.size(), static_cast<size_t>(table.WordCount()));
            const std::vector<uint8_t> bytes = CoefficientBytes(coefficients, n);
            const std::vector<uint8_t> expected = ReferenceZhegalkin(table);
            ASSERT_EQ(bytes, expected) << "N = " << n << ", " << FamilyName(family);
            if (n <= 10) {
                for (int64_t row = 0; row < table.TableRows(); ++row)
                    ASSERT_EQ(ReferenceEvaluateZhegalkin(bytes, row), table.Value(row))
                        << "N = " << n << ", " << FamilyName(family) << ", row " << row;
            }
            const MonomialListingT listing = ListMonomials(coefficients, n, size_t{1} << n);
            EXPECT_EQ(AsRows(listing.monomials), ReferenceMonomialsInOrder(expected, n))
                << "N = " << n << ", " << FamilyName(family);
        }
    }
}

TEST(ZhegalkinAnalysis, TransformIsItsOwnInverse)
{
    std::mt19937_64 random(7);
    for (const int32_t n : {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 21, 22, 23}) {
        const TruthTableT table = RandomWordsTable(n, random);
        std::vector<uint64_t> words = ZhegalkinCoefficients(table);
        MoebiusTransform(words, n);
        for (int64_t w = 0; w < table.WordCount(); ++w)
            ASSERT_EQ(words[static_cast<size_t>(w)], table.Word(w)) << "N = " << n << ", word " << w;
    }
}

// Past 2^21 rows the transform runs in blocks and then over all words; some
// coefficients of low degree, their monomials' bits spread over the whole row
// number, by the definition: the XOR of F over the rows inside the monomial.
TEST(ZhegalkinAnalysis, CoefficientsPastTheCacheBlocksAsTheDefinition)
{
    std::mt19937_64 random(23);
    for (const int32_t n : {22, 23}) {
        const TruthTableT table = RandomWordsTable(n, random);
        const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
        const uint32_t all = (uint32_t{1} << n) - 1;
        for (int k = 0; k < 3000; ++k) {
            uint32_t monomial = 0;
            for (int bit = 0; bit < 1 + k % 9; ++bit)
                monomial |= uint32_t{1} << (random() % static_cast<uint64_t>(n));
            if (k == 0)
                monomial = all & ~uint32_t{0x3FFF}; // the top bits only
            bool sum = false;
            for (uint32_t r = monomial;; r = (r - 1) & monomial) {
                sum ^= table.Value(r);
                if (r == 0)
                    break;
            }
            ASSERT_EQ(HasMonomial(coefficients, monomial), sum) << "N = " << n << ", mask " << monomial;
        }
    }
}

// The bits past the last row of a small table stay clear, so that counting
// needs no mask; a function of N variables that is 1 in every row has the
// constant alone.
TEST(ZhegalkinAnalysis, SmallTablesKeepTheBitsPastTheirRowsClear)
{
    for (int32_t n = 1; n <= 6; ++n) {
        TruthTableT table;
        table.Reset(n, true);
        const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
        EXPECT_EQ(coefficients, std::vector<uint64_t>{1}) << "N = " << n;
        table.Reset(n, false);
        table.SetValue(0, true);
        // The row of zeros alone: the product of all (1 ⊕ Xi), every monomial.
        const uint64_t rowBits = n == 6 ? ~uint64_t{0} : (uint64_t{1} << (1 << n)) - 1;
        EXPECT_EQ(ZhegalkinCoefficients(table), std::vector<uint64_t>{rowBits}) << "N = " << n;
    }
}

struct StructuredCaseT {
    const char *name;
    int32_t n;
    RowRuleT rule;
    // The monomials by hand: a predicate on the mask.
    std::function<bool(uint32_t monomial)> hasMonomial;
};

// Functions whose polynomial is known in general, past one word and at its
// edge: a constant, parity (the variables alone), the conjunction (the one
// monomial of every variable), the disjunction (every monomial but 1), the
// row of zeros alone (every monomial), and X1 ⊕ XN across words.
TEST(ZhegalkinAnalysis, StructuredFunctions)
{
    std::vector<StructuredCaseT> cases;
    for (const int32_t n : {1, 5, 6, 7, 9, 13}) {
        const uint32_t all = (uint32_t{1} << n) - 1;
        cases.push_back({"zero", n, [](int64_t) { return false; }, [](uint32_t) { return false; }});
        cases.push_back({"one", n, [](int64_t) { return true; }, [](uint32_t m) { return m == 0; }});
        cases.push_back({"parity", n, [](int64_t r) { return (std::popcount(static_cast<uint64_t>(r)) & 1) != 0; },
                         [](uint32_t m) { return std::popcount(m) == 1; }});
        cases.push_back({"and", n, [all](int64_t r) { return r == all; }, [all](uint32_t m) { return m == all; }});
        cases.push_back({"or", n, [](int64_t r) { return r != 0; }, [](uint32_t m) { return m != 0; }});
        cases.push_back({"nor", n, [](int64_t r) { return r == 0; }, [](uint32_t) { return true; }});
        cases.push_back({"X1 xor XN", n, [n](int64_t r) { return Argument(r, n, 1) != Argument(r, n, n); },
                         [n](uint32_t m) { return n > 1 && (m == 1 || m == uint32_t{1} << (n - 1)); }});
    }
    for (const StructuredCaseT &c : cases) {
        const TruthTableT table = TableOfRule(c.n, c.rule);
        const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
        for (uint32_t m = 0; m < (uint32_t{1} << c.n); ++m)
            ASSERT_EQ(HasMonomial(coefficients, m), c.hasMonomial(m)) << c.name << ", N = " << c.n << ", mask " << m;
    }
}

TEST(ZhegalkinAnalysis, MajorityAgreesWithTheDefinition)
{
    for (const int32_t n : {3, 5, 7, 9, 11}) {
        const TruthTableT table =
            TableOfRule(n, [n](int64_t r) { return 2 * std::popcount(static_cast<uint64_t>(r)) > n; });
        EXPECT_EQ(CoefficientBytes(ZhegalkinCoefficients(table), n), ReferenceZhegalkin(table)) << "N = " << n;
    }
}

// A limit gives the first monomials of the whole order and the counts of all;
// the visitor stops when it says so.
TEST(ZhegalkinAnalysis, ListingIsBounded)
{
    std::mt19937_64 random(11);
    const TruthTableT table = RandomWordsTable(10, random);
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
    const std::vector<int64_t> whole = ReferenceMonomialsInOrder(ReferenceZhegalkin(table), 10);
    ASSERT_GT(whole.size(), 100u);
    for (const size_t limit : {size_t{0}, size_t{1}, size_t{12}, size_t{100}, whole.size(), whole.size() + 5}) {
        const MonomialListingT listing = ListMonomials(coefficients, 10, limit);
        const size_t expectedSize = std::min(limit, whole.size());
        EXPECT_EQ(AsRows(listing.monomials),
                  std::vector<int64_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(expectedSize)))
            << "limit " << limit;
        EXPECT_EQ(listing.counts.total, static_cast<int64_t>(whole.size()));
    }
    const MonomialCountsT counts = CountMonomials(coefficients, 10);
    for (int32_t d = 0; d <= 10; ++d) {
        int64_t ofDegree = 0;
        for (const int64_t m : whole)
            ofDegree += std::popcount(static_cast<uint64_t>(m)) == d ? 1 : 0;
        EXPECT_EQ(counts.byDegree[static_cast<size_t>(d)], ofDegree) << "degree " << d;
    }
    int visited = 0;
    ForEachMonomialInOrder(coefficients, 10, counts, [&](uint32_t) { return ++visited < 7; });
    EXPECT_EQ(visited, 7);
}

// Rows 0, 7 and 2^30 - 1: coefficient m is [0 ⊆ m] ⊕ [7 ⊆ m] ⊕ [m = all],
// so every monomial but those holding X28, X29 and X30 (bits 2, 1, 0) and not
// all 30, which has 1 ⊕ 1 ⊕ 1.
TEST(ZhegalkinAnalysis, SparseFunctionOfThirtyVariables)
{
    const TruthTableT table = TableOfText("30 Ones 0 7 1073741823");
    ASSERT_EQ(table.VarCount(), 30);
    const std::vector<uint64_t> coefficients = ZhegalkinCoefficients(table);
    ASSERT_EQ(coefficients.size(), size_t{1} << 24);
    const uint32_t all = (uint32_t{1} << 30) - 1;
    EXPECT_TRUE(HasMonomial(coefficients, 0));
    EXPECT_TRUE(HasMonomial(coefficients, all));
    EXPECT_FALSE(HasMonomial(coefficients, 7));
    EXPECT_FALSE(HasMonomial(coefficients, all - 8));
    EXPECT_TRUE(HasMonomial(coefficients, 6));
    EXPECT_TRUE(HasMonomial(coefficients, all - 1));

    const MonomialListingT listing = ListMonomials(coefficients, 30, 32);
    EXPECT_EQ(listing.counts.total, (int64_t{1} << 30) - (int64_t{1} << 27) + 1);
    EXPECT_EQ(listing.counts.degree, 30);
    for (int32_t d = 0; d <= 30; ++d) {
        const int64_t expected = d == 30 ? 1 : Binomial(30, d) - Binomial(27, d - 3);
        EXPECT_EQ(listing.counts.byDegree[static_cast<size_t>(d)], expected) << "degree " << d;
    }
    // 1, X1 .. X30, then X1∧X2.
    std::vector<uint32_t> expected{0};
    for (int32_t i = 1; i <= 30; ++i)
        expected.push_back(uint32_t{1} << (30 - i));
    expected.push_back((uint32_t{1} << 29) | (uint32_t{1} << 28));
    EXPECT_EQ(listing.monomials, expected);
}

TEST(ZhegalkinAnalysis, EmptyTableHasNoCoefficients)
{
    const TruthTableT table;
    EXPECT_TRUE(ZhegalkinCoefficients(table).empty());
}

} // namespace
