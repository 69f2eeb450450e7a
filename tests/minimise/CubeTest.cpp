// Cubes as the MDNF run holds its implicants: containment, the gluing's order,
// their text in the tests, and the multiplication of cube lists that the
// variative part's reference does.

#include "minimise/Cube.h"
#include "minimise/PrimeCubes.h"
#include "reference/LiteralExpansion.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A cube p holds r when r fixes each variable that p fixes, to the same value: 0-10 fixes X1, X3
// and X4, and 0110 agrees in all three. A free variable in r where p has a literal is enough to
// fail, so a larger cube is never held by a smaller one.
TEST(CubeTest, ContainsACube)
{
    struct CaseT {
        const char *p;
        const char *r;
        bool contains;
    };
    const std::vector<CaseT> cases{
        {"----", "0110", true},                           // the constant 1 holds every row
        {"----", "----", true},  {"0-10", "0-10", true},  // itself
        {"0-10", "0110", true},  {"0-10", "0111", false}, // X4 differs
        {"0-10", "0-1-", false},                          // r lacks X4
        {"0110", "0-10", false}, {"-1--", "1100", true},  {"-1--", "1000", false},
    };
    for (const CaseT &c : cases)
        EXPECT_EQ(ParseImplicant(c.p).Contains(ParseImplicant(c.r)), c.contains) << c.p << " contains " << c.r;
}

TEST(CubeTest, TextWritesX1First)
{
    // The first member marks the variables that occur and the second gives their values, with X1
    // in the highest of the n bits: care 101 and value 001 read 0, -, 1.
    EXPECT_EQ(CubeText(CubeT{0b101, 0b001}, 3), "0-1");
    EXPECT_EQ(CubeText(ParseImplicant("0-10"), 4), "0-10");
    EXPECT_EQ(CubeText(CubeT{}, 2), "--");
    EXPECT_EQ(CubeText(CubeT{0xFF, 0x81}, 8), "10000001");
    EXPECT_EQ(CubeText(ParseImplicant("1-0-----------01"), 16), "1-0-----------01");
    // The parser has to agree with the writer on the bit order: over 16 variables X1, X3, X15 and
    // X16 are bits 15, 13, 1 and 0, so care is 0xA003, and the ones at X1 and X16 give 0x8001.
    EXPECT_EQ(ParseImplicant("1-0-----------01"), (CubeT{0xA003, 0x8001}));
}

// Each pair in the order that gluing pass by pass finds them: a before b.
TEST(CubeTest, GluedBeforeFollowsPassGroupAndPairs)
{
    struct CaseT {
        const char *a;
        const char *b;
        const char *why;
    };
    // The keys apply in turn: literals, ones in the value, the value, then the free variables.
    // 10-0 precedes 0-11 although 8 > 3, as it has fewer ones; --1- precedes 1--- by value 2 < 8,
    // although X3 is free only in the latter.
    const std::vector<CaseT> cases{
        {"0110", "0-10", "an earlier pass: more literals"},
        {"0-10", "1--1", "an earlier pass: more literals"},
        {"0-01", "0-11", "a lower group: fewer ones"},
        {"10-0", "0-11", "a lower group: fewer ones"},
        {"00-1", "0-01", "the same value, the lower pair first: X4 is free in neither, X3 in a"},
        {"0-01", "-001", "X2 before X1"},
        {"0--0", "-0-0", "X3 is free in both, then X2 in a"},
        {"01-0", "10-0", "the smaller value"},
        {"--1-", "1---", "the smaller value"},
    };
    for (const CaseT &c : cases) {
        const CubeT a = ParseImplicant(c.a), b = ParseImplicant(c.b);
        EXPECT_TRUE(GluedBefore(a, b)) << c.a << " before " << c.b << ": " << c.why;
        EXPECT_FALSE(GluedBefore(b, a)) << c.b << " after " << c.a;
    }
    // A cube does not come before itself, as a strict order for sorting requires.
    EXPECT_FALSE(GluedBefore(ParseImplicant("0-10"), ParseImplicant("0-10")));
}

struct MultiplyCaseT {
    const char *name;
    const char *a;
    const char *b;
    const char *product;

    // GoogleTest finds this friend by argument-dependent lookup and prints the lists of a failing
    // case instead of its raw bytes.
    friend void PrintTo(const MultiplyCaseT &c, std::ostream *out)
    {
        *out << c.name << ": (" << c.a << ") x (" << c.b << ")";
    }
};

class MultiplyListsTest : public testing::TestWithParam<MultiplyCaseT> {};

// The first list is the outer loop, so the order of the products is part of the result. Products
// are neither merged nor absorbed: 0001 stays beside 000-, which holds it.
TEST_P(MultiplyListsTest, GivesNonConflictingConjunctionsInOrder)
{
    const MultiplyCaseT &c = GetParam();
    const std::vector<CubeT> product = MultiplyLists(ListOf(c.a), ListOf(c.b));
    EXPECT_EQ(ListText(product, 4), c.product);
    // A free variable keeps its value bit at zero, checked here on the bits themselves.
    for (const CubeT &term : product)
        EXPECT_EQ(term.value & ~term.care, 0);
}

// The last field of each case names its test, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MultiplyListsTest,
                         testing::Values(
                             // Part of the worked cover example: the pair 00-0 with 0-01 conflicts in X4.
                             MultiplyCaseT{"WorkedExample", "000- 00-0", "000- 0-01", "000- 0001 0000"},
                             MultiplyCaseT{"AMajorOrder", "1--- 0---", "-1-- -0--", "11-- 10-- 01-- 00--"},
                             MultiplyCaseT{"EqualResultsKept", "0011 0011", "00-1 001-", "0011 0011 0011 0011"},
                             MultiplyCaseT{"AllConflict", "1---", "0--- 0-1-", ""},
                             MultiplyCaseT{"ConstantOne", "----", "1-0-", "1-0-"},
                             MultiplyCaseT{"EmptyA", "", "1---", ""}, MultiplyCaseT{"EmptyB", "1---", "", ""}),
                         [](const testing::TestParamInfo<MultiplyCaseT> &testCase) { return testCase.param.name; });

TEST(MinSizeTest, FewestLiteralsOrNone)
{
    // An empty list gives back the second argument; the constant 1 counts as zero literals.
    EXPECT_EQ(MinSize({}, 16), 16);
    EXPECT_EQ(MinSize(ListOf("0011 00-1 0001"), 16), 3);
    EXPECT_EQ(MinSize(ListOf("---- 0011"), 16), 0);
    EXPECT_EQ(MinSize(ListOf("10101010 01010101"), 16), 8);
}

TEST(SelectBySizeTest, TheMembersOfTheGivenSizeInOrder)
{
    const std::vector<CubeT> list = ListOf("00-1 0011 -001 0001 001-");
    // Size is the number of literals: 0011 and 0001 have four and drop out, and the other three
    // keep their places.
    EXPECT_EQ(ListText(SelectBySize(list, 3), 4), "00-1 -001 001-");
    EXPECT_TRUE(SelectBySize(list, 2).empty());
    EXPECT_TRUE(SelectBySize({}, 8).empty());
}

} // namespace
