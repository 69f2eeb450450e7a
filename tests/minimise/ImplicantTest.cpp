/*
 * Checks the one-byte-per-field cube type, the linked list template and the list that owns cubes,
 * then the functions that multiply, measure and filter such lists. Cubes are built either from raw
 * bytes through Make or from text such as 0-10 through ParseImplicant and ListOf, and results are
 * compared byte by byte or turned back into text with ListText. Text leaves the glued mark out, so
 * tests that care about it read the field directly. Each test builds its own lists, so their order
 * does not matter.
 */
#include "minimise/Implicant.h"
#include "minimise/Listtemplate.h"
#include "tests/minimise/MinimiseTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Narrows each number to its byte without checking that they agree, so a test can build a cube
// whose count does not match its mask, as the equality test does.
ImplicantT Make(int count, int mask, int value, int glued)
{
    ImplicantT implicant;
    implicant.count = static_cast<int8_t>(count);
    implicant.mask = static_cast<uint8_t>(mask);
    implicant.value = static_cast<uint8_t>(value);
    implicant.glued = static_cast<uint8_t>(glued);
    return implicant;
}

// EXPECT rather than ASSERT, so a mismatch in one byte still reports the other three.
void ExpectBytes(const ImplicantT &implicant, int count, int mask, int value, int glued)
{
    EXPECT_EQ(implicant.count, count);
    EXPECT_EQ(implicant.mask, mask);
    EXPECT_EQ(implicant.value, value);
    EXPECT_EQ(implicant.glued, glued);
}

TEST(ImplicantTest, ConstructionFromGridRowTexts)
{
    const std::vector<std::string> row3{"0", "1", "1"};
    // X1 sits in the top bit, 128, and each later variable one bit lower. Three variables give
    // mask 128 + 64 + 32 = 224, and the texts 0, 1, 1 give value 64 + 32 = 96.
    ExpectBytes(ImplicantT(row3, 3), 3, 224, 96, 0);

    const std::vector<std::string> row8(8, "1");
    // Eight variables fill the mask and value bytes completely.
    ExpectBytes(ImplicantT(row8, 8), 8, 255, 255, 0);

    // Only the first n texts are variables; the function column may follow.
    const std::vector<std::string> withF{"1", "0", "1"};
    // Reading the third text as a variable would add 32 to both bytes, giving 224 and 160 instead
    // of 192 and 128.
    ExpectBytes(ImplicantT(withF, 2), 2, 192, 128, 0);

    ExpectBytes(ImplicantT(), 0, 0, 0, 0);
}

TEST(ImplicantTest, CopyKeepsGlued)
{
    const ImplicantT original = Make(2, 160, 32, 1);
    const ImplicantT copy(original);
    ExpectBytes(copy, 2, 160, 32, 1);
}

TEST(ImplicantTest, EqualityComparesAllFourBytes)
{
    const ImplicantT base = Make(2, 160, 32, 0);
    EXPECT_EQ(base, Make(2, 160, 32, 0));
    EXPECT_NE(base, Make(3, 160, 32, 0));
    // Count stays at 2 although mask 161 has three bits, so only a comparison of the mask itself
    // can tell these two apart.
    EXPECT_NE(base, Make(2, 161, 32, 0));
    EXPECT_NE(base, Make(2, 160, 0, 0));
    EXPECT_NE(base, Make(2, 160, 32, 1));
}

TEST(ImplicantTest, Covers)
{
    struct CaseT {
        const char *p;
        const char *r;
        bool covers;
    };
    // p covers r when each literal of p also stands in r with the same value; literals that only r
    // has do not matter. So the relation is one-way: 0-10 covers 0110, but 0110 does not cover
    // 0-10, which leaves X2 open.
    const std::vector<CaseT> cases{
        {"----", "0110", true},                           // the constant 1 covers everything
        {"----", "----", true},  {"0-10", "0-10", true},  // itself
        {"0-10", "0110", true},  {"0-10", "0111", false}, // X4 differs
        {"0-10", "0-1-", false},                          // r lacks X4
        {"0110", "0-10", false}, {"-1--", "1100", true},  {"-1--", "1000", false},
    };
    for (const CaseT &c : cases)
        EXPECT_EQ(ParseImplicant(c.p).Covers(ParseImplicant(c.r)), c.covers) << c.p << " covers " << c.r;
}

TEST(ImplicantTest, BitCountLooksAtTheLowByteOnly)
{
    struct CaseT {
        int32_t x;
        int32_t bits;
    };
    // Bits above the low byte are ignored: 259 is 256 + 3 and counts 2, and -32 ends in the byte
    // 0xE0 and counts 3.
    const std::vector<CaseT> cases{{0, 0}, {1, 1}, {255, 8}, {256, 0}, {259, 2}, {-32, 3}, {-1, 8}, {0x7FFFFF00, 0}};
    for (const CaseT &c : cases)
        EXPECT_EQ(BitCount(c.x), c.bits) << c.x;
}

TEST(ImplicantTest, TextWritesX1First)
{
    // Mask 160 is 128 + 32, so X1 and X3 are present, and value 32 sets only X3. The second
    // argument gives the number of characters written, hence the dash for X2 and nothing after X3.
    EXPECT_EQ(ImplicantText(Make(2, 160, 32, 0), 3), "0-1");
    EXPECT_EQ(ImplicantText(ParseImplicant("0-10"), 4), "0-10");
    EXPECT_EQ(ImplicantText(ImplicantT(), 2), "--");
    EXPECT_EQ(ImplicantText(Make(8, 255, 0x81, 0), 8), "10000001");
}

// Both a row's variables and its function value are read this way.
TEST(ImplicantTest, TextToIntReadsTheLeadingInteger)
{
    struct CaseT {
        const char *text;
        int32_t number;
    };
    // Reading stops at the first character that is not a digit, so 12x gives 12. Text without a
    // leading number gives 0, and a leading blank or plus sign counts as such. A number too large
    // for 32 bits also gives 0 rather than the nearest limit.
    const std::vector<CaseT> cases{{"0", 0}, {"1", 1},   {"17", 17}, {"-3", -3},        {"12x", 12},
                                   {"", 0},  {"x1", 0},  {" 1", 0},  {"+1", 0},         {"2147483647", 2147483647},
                                   {"-", 0}, {"007", 7}, {"1.5", 1}, {"99999999999", 0}};
    for (const CaseT &c : cases)
        EXPECT_EQ(TextToInt(c.text), c.number) << '"' << c.text << '"';
}

// The template on its own, with plain ints.
TEST(TavoListTest, AppendCountItemInOrder)
{
    TavoListT<int> list;
    EXPECT_EQ(list.Count(), 0);
    list.Append(5).Append(7).Append(9);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0), 5);
    EXPECT_EQ(list.Item(2), 9);
    // Item hands out a reference, so the assignment changes the stored element, as the walk below
    // shows.
    list.Item(1) = 8;
    std::vector<int> walked(list.begin(), list.end());
    EXPECT_EQ(walked, (std::vector<int>{5, 8, 9}));
}

TEST(TavoListTest, WalksTheItemsThemselves)
{
    // Checked at compile time: standard algorithms and std::next depend on these iterator
    // properties, and a const list must not give write access to its items.
    static_assert(std::forward_iterator<TavoListT<int>::iterator>);
    static_assert(std::forward_iterator<TavoListT<int>::const_iterator>);
    static_assert(std::is_same_v<std::iter_reference_t<TavoListT<int>::iterator>, int &>);
    static_assert(std::is_same_v<std::iter_reference_t<TavoListT<int>::const_iterator>, const int &>);

    TavoListT<int> list;
    list.Append(1).Append(2).Append(3);
    for (int &item : list)
        item *= 10;
    EXPECT_EQ(list.Item(1), 20);
    const TavoListT<int> &view = list;
    auto walk = view.begin();
    // Comparing addresses proves that the iterator refers to the stored item and not to a copy.
    // Postfix ++ must yield the old position, so this reads item 0 and leaves walk at item 1.
    EXPECT_EQ(&*walk++, &list.Item(0));
    EXPECT_EQ(&*walk, &list.Item(1));
    EXPECT_EQ(++walk, std::next(view.begin(), 2));
    EXPECT_EQ(*walk, 30);
    EXPECT_EQ(++walk, view.end());
}

TEST(TavoListTest, RemoveFirstAndClear)
{
    TavoListT<int> list;
    // Both calls must do nothing on an empty list.
    list.RemoveFirst();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.begin(), list.end());

    list.Append(1).Append(2).Append(3);
    list.RemoveFirst();
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(TavoListTest, AppendAfterClearStartsAFreshChain)
{
    TavoListT<int> list;
    list.Append(1).Append(2);
    list.Clear();
    list.Append(3);
    // The second Append matters: it must link behind the 3, not behind an item that Clear has
    // removed.
    list.Append(4);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), 3);
    EXPECT_EQ(list.Item(1), 4);

    // Emptied by RemoveFirst alone, too.
    list.RemoveFirst().RemoveFirst();
    list.Append(5);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>{5});
}

TEST(TavoListTest, MoveLeavesTheSourceEmpty)
{
    TavoListT<int> source;
    source.Append(1).Append(2);
    TavoListT<int> target(std::move(source));
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(source.begin(), source.end());
    EXPECT_EQ(std::vector<int>(target.begin(), target.end()), (std::vector<int>{1, 2}));
    // A moved-from list must remain usable, so it is filled again before the second move.
    source.Append(3);
    // The target still holds 1 and 2 here; assignment must replace them, not add to them.
    target = std::move(source);
    EXPECT_EQ(std::vector<int>(target.begin(), target.end()), std::vector<int>{3});
}

TEST(ImpListTest, ContainsComparesAllFourBytes)
{
    ImpListT list;
    // A default cube is all zero bytes, yet an empty list must not report it as present.
    EXPECT_FALSE(list.Contains(ImplicantT()));
    list.Append(Make(2, 160, 32, 0)).Append(Make(1, 1, 1, 1));
    EXPECT_TRUE(list.Contains(Make(2, 160, 32, 0)));
    EXPECT_TRUE(list.Contains(Make(1, 1, 1, 1)));
    // Differs from the first member in the glued mark alone, which is enough to make it a
    // different cube.
    EXPECT_FALSE(list.Contains(Make(2, 160, 32, 1)));
    EXPECT_FALSE(list.Contains(Make(1, 1, 1, 0)));
}

// Not the pointers it holds, and not copies: the implicants themselves.
TEST(ImpListTest, WalksAsTheImplicantsItOwns)
{
    static_assert(std::forward_iterator<ImpListT::iterator>);
    static_assert(std::forward_iterator<ImpListT::const_iterator>);
    static_assert(std::is_same_v<std::iter_reference_t<ImpListT::iterator>, ImplicantT &>);
    static_assert(std::is_same_v<std::iter_reference_t<ImpListT::const_iterator>, const ImplicantT &>);
    // The value type must be the cube, although Item returns a pointer to it.
    static_assert(std::is_same_v<std::iter_value_t<ImpListT::iterator>, ImplicantT>);

    ImpListT list = ListOf("00 01 10");
    for (ImplicantT &member : list)
        member.glued = 1;
    EXPECT_EQ(list.Item(0)->glued, 1);
    EXPECT_EQ(list.Item(2)->glued, 1);
    const ImpListT &view = list;
    auto walk = view.begin();
    EXPECT_EQ(&*walk++, list.Item(0));
    EXPECT_EQ(&*walk, list.Item(1));
    EXPECT_EQ(walk->value, 0x40);
    EXPECT_EQ(&*std::next(list.begin(), 2), list.Item(2));
    // walk stands at item 1 of three, so two steps reach the end.
    EXPECT_EQ(std::next(walk, 2), view.end());
}

TEST(ImpListTest, AppendCopiesAndClearReleases)
{
    ImplicantT original = Make(1, 128, 128, 0);
    ImpListT list;
    list.Append(original);
    // Changing the original after Append must leave the list's copy as it was.
    original.glued = 1;
    EXPECT_EQ(list.Item(0)->glued, 0);
    // The pointer form of Append: the test never deletes this object, so it relies on the list to
    // take ownership.
    list.Append(new ImplicantT(original));
    EXPECT_EQ(ListText(list, 2), "1- 1-");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Append(Make(0, 0, 0, 0));
    EXPECT_EQ(ListText(list, 2), "--");
}

TEST(ImpListTest, MoveAssignmentReleasesTheOldImplicants)
{
    ImpListT target = ListOf("00 01 10");
    target = ListOf("11");
    EXPECT_EQ(ListText(target, 2), "11");
    ImpListT other(std::move(target));
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(ListText(other, 2), "11");
}

// Lists are written as cubes separated by blanks; an empty string is a list with no cubes.
// GoogleTest finds PrintTo through the argument's type and uses it to describe a failing case.
struct MultiplyCaseT {
    const char *name;
    const char *a;
    const char *b;
    const char *product;

    friend void PrintTo(const MultiplyCaseT &c, std::ostream *out)
    {
        *out << c.name << ": (" << c.a << ") x (" << c.b << ")";
    }
};

class MultiplyListsTest : public testing::TestWithParam<MultiplyCaseT> {};

TEST_P(MultiplyListsTest, GivesNonConflictingConjunctionsInOrder)
{
    const MultiplyCaseT &c = GetParam();
    const ImpListT product = MultiplyLists(ListOf(c.a), ListOf(c.b));
    EXPECT_EQ(ListText(product, 4), c.product);
    for (const ImplicantT &term : product) {
        // Count must come from the combined mask, not from adding the factors' counts: 000- times
        // 0-01 gives 0001 with 4 literals, not 6.
        EXPECT_EQ(term.count, BitCount(term.mask));
        EXPECT_EQ(term.glued, 0);
        // An absent variable must have value bit 0, because equality compares whole bytes and
        // stray bits would make equal terms differ.
        EXPECT_EQ(term.value & ~term.mask, 0);
    }
}

// The order is each term of a in turn with all terms of b. In EqualResultsKept, both copies of
// 0011 combine with both terms of b to 0011, and all four results stay. The case name becomes part
// of the test name, so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MultiplyListsTest,
                         testing::Values(
                             // Part of the worked cover example: the pair 00-0 with 0-01 conflicts in X4.
                             MultiplyCaseT{"WorkedExample", "000- 00-0", "000- 0-01", "000- 0001 0000"},
                             MultiplyCaseT{"AMajorOrder", "1--- 0---", "-1-- -0--", "11-- 10-- 01-- 00--"},
                             MultiplyCaseT{"EqualResultsKept", "0011 0011", "00-1 001-", "0011 0011 0011 0011"},
                             MultiplyCaseT{"AllConflict", "1---", "0--- 0-1-", ""},
                             MultiplyCaseT{"ConstantOne", "----", "1-0-", "1-0-"},
                             MultiplyCaseT{"EmptyA", "", "1---", ""}, MultiplyCaseT{"EmptyB", "1---", "", ""}),
                         [](const testing::TestParamInfo<MultiplyCaseT> &info) { return info.param.name; });

TEST(MinSizeTest, SmallestCountOrEight)
{
    // An empty list gives the same 8 as a list of full eight-literal cubes, so the result alone
    // does not show that a cube was found.
    EXPECT_EQ(MinSize(ImpListT()), 8);
    EXPECT_EQ(MinSize(ListOf("0011 00-1 0001")), 3);
    EXPECT_EQ(MinSize(ListOf("---- 0011")), 0);
    EXPECT_EQ(MinSize(ListOf("10101010 01010101")), 8);
}

TEST(SelectBySizeTest, CopiesOfTheGivenSizeInOrder)
{
    ImpListT list = ListOf("00-1 0011 -001 0001 001-");
    list.Item(2)->glued = 1;
    const ImpListT selected = SelectBySize(list, 3);
    EXPECT_EQ(ListText(selected, 4), "00-1 -001 001-");
    // The marked cube was item 2 of the source and is item 1 here, since 0011 has four literals
    // and was passed over. The copy keeps its mark.
    EXPECT_EQ(selected.Item(1)->glued, 1);
    EXPECT_NE(selected.Item(0), list.Item(0));
    EXPECT_EQ(SelectBySize(list, 2).Count(), 0);
    // Size 8 is what MinSize returns for an empty list, and selecting by it still yields an empty
    // list.
    EXPECT_EQ(SelectBySize(ImpListT(), 8).Count(), 0);
}

} // namespace
