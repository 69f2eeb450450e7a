/*
 * Runs ParseFormula on tables of texts and checks what comes back. Texts that read are judged by
 * their printed form and variable count, and the printed form is parsed a second time to show that
 * it is stable. Texts that fail are judged by the complete message, the column and the empty
 * formula left behind. The plain tests after the tables cover the variable count, the nesting
 * limit and very long inputs, which are built from repeated pieces because the size is what
 * matters there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "table/FormulaParser.h"
#include "table/FormulaPrinter.h"

namespace {

// A formula that reads, and how it reads: the printer's fully parenthesised
// form shows the grouping, and the variable count.
struct ParseCaseT {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores, or googletest rejects it.
    const char *name;
    std::string text;
    // Is parsed as well as compared, so it has to be the exact form the printer gives: one sign
    // per operation, single blanks around it and parentheses around each operation with two or
    // more operands.
    std::string printed;
    // The highest index used, not the number of different variables: X7 alone gives 7. A formula
    // of constants alone gives 1.
    int32_t varCount;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const ParseCaseT &c, std::ostream *os) { *os << c.name; }

class FormulaParses : public testing::TestWithParam<ParseCaseT> {};

// The tree is compared through its printed text, so a wrong grouping shows up as misplaced
// parentheses in the failure message.
TEST_P(FormulaParses, IntoTheExpectedTree)
{
    const ParseCaseT &c = GetParam();
    const FormulaParseResultT result = ParseFormula(c.text);
    // Stops the test here on a failed parse, with the parser's own message, since the checks below
    // need a formula.
    ASSERT_FALSE(result.parseFailed) << result.error;
    EXPECT_EQ(result.error, "");
    // Columns of errors count from 1, so 0 stands for no error.
    EXPECT_EQ(result.errorColumn, 0);
    EXPECT_EQ(PrintFormula(result.formula), c.printed);
    EXPECT_EQ(result.formula.VarCount(), c.varCount);
}

// The printed form reads back to itself.
TEST_P(FormulaParses, PrintedFormReadsBackTheSame)
{
    const ParseCaseT &c = GetParam();
    const FormulaParseResultT again = ParseFormula(c.printed);
    ASSERT_FALSE(again.parseFailed) << again.error;
    EXPECT_EQ(PrintFormula(again.formula), c.printed);
}

// One row for each accepted way to write a sign, all mapped to a single printed sign. Where one
// spelling begins another, the longer has to win: in x3->x4<->x5 the characters <-> are one
// equivalence. The rows on blanks show that they may be left out between signs and operands, and
// may stand even between a closing parenthesis and its prime.
const std::vector<ParseCaseT> Spellings = {
    {"Variable", "X1", "X1", 1},
    {"LowerCaseVariable", "x7", "X7", 7},
    {"HighestVariable", "X30", "X30", 30},
    {"LeadingZeroInIndex", "X07", "X7", 7},
    {"ConstantZero", "0", "0", 1},
    {"ConstantOne", "1", "1", 1},
    {"NotSign", "¬X1", "¬X1", 1},
    {"NotBang", "!X1", "¬X1", 1},
    {"NotTilde", "~X1", "¬X1", 1},
    {"NotPrime", "X1'", "¬X1", 1},
    {"AndSign", "X1 ∧ X2", "(X1 ∧ X2)", 2},
    {"AndAmpersand", "X1 & X2", "(X1 ∧ X2)", 2},
    {"AndDoubleAmpersand", "X1 && X2", "(X1 ∧ X2)", 2},
    {"AndStar", "X1 * X2", "(X1 ∧ X2)", 2},
    {"AndMiddleDot", "X1 · X2", "(X1 ∧ X2)", 2},
    {"OrSign", "X1 ∨ X2", "(X1 ∨ X2)", 2},
    {"OrBar", "X1 | X2", "(X1 ∨ X2)", 2},
    {"OrDoubleBar", "X1 || X2", "(X1 ∨ X2)", 2},
    {"OrPlus", "X1 + X2", "(X1 ∨ X2)", 2},
    {"XorSign", "X1 ⊕ X2", "(X1 ⊕ X2)", 2},
    {"XorCaret", "X1 ^ X2", "(X1 ⊕ X2)", 2},
    {"ImpliesSign", "X1 → X2", "(X1 → X2)", 2},
    {"ImpliesDashArrow", "X1 -> X2", "(X1 → X2)", 2},
    {"ImpliesDoubleArrow", "X1 => X2", "(X1 → X2)", 2},
    {"EquivSign", "X1 ≡ X2", "(X1 ≡ X2)", 2},
    {"EquivDoubleArrowSign", "X1 ↔ X2", "(X1 ≡ X2)", 2},
    {"EquivDashArrows", "X1 <-> X2", "(X1 ≡ X2)", 2},
    {"EquivDoubleArrows", "X1 <=> X2", "(X1 ≡ X2)", 2},
    {"EquivDoubleEquals", "X1 == X2", "(X1 ≡ X2)", 2},
    {"EquivEquals", "X1 = X2", "(X1 ≡ X2)", 2},
    {"PeirceSign", "X1 ↓ X2", "(X1 ↓ X2)", 2},
    {"ShefferSign", "X1 ↑ X2", "(X1 ↑ X2)", 2},
    {"NoBlanksNeeded", "x1&&!x2||x3->x4<->x5", "((((X1 ∧ ¬X2) ∨ X3) → X4) ≡ X5)", 5},
    {"BlanksAndTabsAnywhere", " \t( X1\t∧  X2 ) ' \t", "¬(X1 ∧ X2)", 2},
    {"SignsAsOperands", "1 ⊕ 0 ≡ X3", "((1 ⊕ 0) ≡ X3)", 3},
};

// The rows fix the binding order from tightest to loosest: negation and prime, then ↓ and ↑, then
// ∧, then ∨ and ⊕ on one level, then →, then ≡. Chains group to the left except →, which groups to
// the right, and ↓ or ↑, whose chain is a single operation over all its operands. So X1 ∧ X2 ↓ X3
// reads as X1 ∧ (X2 ↓ X3), while X1 ∨ X2 ⊕ X3 reads as (X1 ∨ X2) ⊕ X3.
const std::vector<ParseCaseT> Grouping = {
    {"NotBindsTighterThanAnd", "¬X1 ∧ X2", "(¬X1 ∧ X2)", 2},
    {"PrimeBindsTighterThanAnd", "X1 ∧ X2'", "(X1 ∧ ¬X2)", 2},
    {"PrimeAfterParentheses", "(X1 ∧ X2)'", "¬(X1 ∧ X2)", 2},
    {"NotAndPrimeBoth", "¬X1'", "¬¬X1", 1},
    {"TwoPrimes", "X1''", "¬¬X1", 1},
    {"ManyNots", "!~¬X1", "¬¬¬X1", 1},
    {"PeirceChainIsOneOperation", "X1 ↓ X2 ↓ X3", "(X1 ↓ X2 ↓ X3)", 3},
    {"ShefferChainIsOneOperation", "X1 ↑ X2 ↑ X3 ↑ X4", "(X1 ↑ X2 ↑ X3 ↑ X4)", 4},
    {"NotBindsTighterThanArrow", "¬X1 ↓ X2'", "(¬X1 ↓ ¬X2)", 2},
    {"ArrowBindsTighterThanAnd", "X1 ∧ X2 ↓ X3", "(X1 ∧ (X2 ↓ X3))", 3},
    {"ArrowsOnBothSidesOfAnd", "X1 ↓ X2 ∧ X3 ↑ X4", "((X1 ↓ X2) ∧ (X3 ↑ X4))", 4},
    {"ArrowsMixedInParentheses", "(X1 ↓ X2) ↑ X3", "((X1 ↓ X2) ↑ X3)", 3},
    {"ArrowsMixedInParenthesesRight", "X1 ↓ (X2 ↑ X3) ↓ X4", "(X1 ↓ (X2 ↑ X3) ↓ X4)", 4},
    {"AndBindsTighterThanOr", "X1 ∨ X2 ∧ X3", "(X1 ∨ (X2 ∧ X3))", 3},
    {"AndBindsTighterThanOrLeft", "X1 ∧ X2 ∨ X3", "((X1 ∧ X2) ∨ X3)", 3},
    {"AndBindsTighterThanXor", "X1 ⊕ X2 ∧ X3", "(X1 ⊕ (X2 ∧ X3))", 3},
    {"AndLeftToRight", "X1 ∧ X2 ∧ X3", "((X1 ∧ X2) ∧ X3)", 3},
    {"OrThenXorLeftToRight", "X1 ∨ X2 ⊕ X3", "((X1 ∨ X2) ⊕ X3)", 3},
    {"XorThenOrLeftToRight", "X1 ⊕ X2 ∨ X3", "((X1 ⊕ X2) ∨ X3)", 3},
    {"OrBindsTighterThanImplies", "X1 ∨ X2 → X3", "((X1 ∨ X2) → X3)", 3},
    {"OrBindsTighterThanImpliesRight", "X1 → X2 ⊕ X3", "(X1 → (X2 ⊕ X3))", 3},
    {"ImpliesRightToLeft", "X1 → X2 → X3", "(X1 → (X2 → X3))", 3},
    {"ImpliesRightToLeftLonger", "X1 -> X2 => X3 → X4", "(X1 → (X2 → (X3 → X4)))", 4},
    {"ImpliesGroupedLeft", "(X1 → X2) → X3", "((X1 → X2) → X3)", 3},
    {"ImpliesChainOfCompounds", "X1 ∧ X2 → X3 ∨ X4 → ¬X5", "((X1 ∧ X2) → ((X3 ∨ X4) → ¬X5))", 5},
    {"ImpliesBindsTighterThanEquiv", "X1 ≡ X2 → X3", "(X1 ≡ (X2 → X3))", 3},
    {"ImpliesBindsTighterThanEquivLeft", "X1 → X2 ≡ X3", "((X1 → X2) ≡ X3)", 3},
    {"ImpliesOnBothSidesOfEquiv", "X1 → X2 ≡ X3 → X4", "((X1 → X2) ≡ (X3 → X4))", 4},
    {"EquivLeftToRight", "X1 ≡ X2 ≡ X3", "((X1 ≡ X2) ≡ X3)", 3},
    {"EquivSpellingsLeftToRight", "X1 = X2 <=> X3 == X4", "(((X1 ≡ X2) ≡ X3) ≡ X4)", 4},
    {"EveryLevel", "X1 ≡ X2 → X3 ∨ X4 ∧ X5 ↓ ¬X6", "(X1 ≡ (X2 → (X3 ∨ (X4 ∧ (X5 ↓ ¬X6)))))", 6},
    {"EveryLevelReversed", "¬X6 ↓ X5 ∧ X4 ∨ X3 → X2 ≡ X1", "(((((¬X6 ↓ X5) ∧ X4) ∨ X3) → X2) ≡ X1)", 6},
    {"ParenthesesOverride", "(X1 ∨ X2) ∧ X3", "((X1 ∨ X2) ∧ X3)", 3},
    {"RedundantParentheses", "((X1))", "X1", 1},
};

std::string ParseCaseName(const testing::TestParamInfo<ParseCaseT> &info) { return info.param.name; }

// Each instantiation runs every row of its table through both tests of the fixture. The prefix
// keeps the two tables apart in the full name, as in
// Spellings/FormulaParses.IntoTheExpectedTree/AndStar.
INSTANTIATE_TEST_SUITE_P(Spellings, FormulaParses, testing::ValuesIn(Spellings), ParseCaseName);
INSTANTIATE_TEST_SUITE_P(Grouping, FormulaParses, testing::ValuesIn(Grouping), ParseCaseName);

// A formula that fails, with the whole error text.
struct ErrorCaseT {
    const char *name;
    std::string text;
    // Starts with "column N:", from which the test also takes the expected column, so a row states
    // the number just once.
    std::string error;
};

void PrintTo(const ErrorCaseT &c, std::ostream *os) { *os << c.name; }

class FormulaFails : public testing::TestWithParam<ErrorCaseT> {};

TEST_P(FormulaFails, WithTheColumnAndWhatWasExpected)
{
    const ErrorCaseT &c = GetParam();
    const FormulaParseResultT result = ParseFormula(c.text);
    // Expectations that do not stop the test, so one run shows the message, the column and the
    // state of the formula together.
    EXPECT_TRUE(result.parseFailed);
    EXPECT_EQ(result.error, c.error);
    // Ties the numeric column to the one in the text. For "column 6: expected ..." the first colon
    // is at index 8, so the substring is its first 9 characters, "column 6:", which must equal the
    // text built from errorColumn.
    EXPECT_EQ("column " + std::to_string(result.errorColumn) + ":", c.error.substr(0, c.error.find(':') + 1));
    // A failure leaves no half-built tree, even where operands were read before the error.
    EXPECT_TRUE(result.formula.Empty());
}

// Used while the table below is being built, so it has to be defined above it: objects at
// namespace scope in one source file are initialised in order of definition.
const std::string ExpectedOperand = "expected a variable, a constant, \"¬\" or \"(\"";

// Columns count characters from 1, and a text that ends too soon is reported one past its end: "X1
// ∨ (X2" has 8 characters and fails at column 9. In "¬¬¬¬ ∧" the ∧ is the sixth character although
// it begins at the tenth byte. Only the first failure from the left is reported. In "X1 === X2"
// the first two signs make one equivalence, so the third, at column 6, stands where an operand
// should. The row with a NUL passes its length, since a plain literal would end at that byte.
const std::vector<ErrorCaseT> Errors = {
    {"SignWhereOperandExpected", "X1 & & X2", "column 6: " + ExpectedOperand},
    {"MissingClosingParenthesis", "X1 ∨ (X2", "column 9: missing \")\""},
    {"VariableOutOfRange", "X1 ∨ X40", "column 6: variable X40 out of range X1..X30"},
    {"EmptyFormula", "", "column 1: " + ExpectedOperand},
    {"OnlyBlanks", " \t ", "column 4: " + ExpectedOperand},
    {"NothingAfterSign", "X1 ∧", "column 5: " + ExpectedOperand},
    {"SignFirst", "∧ X1", "column 1: " + ExpectedOperand},
    {"NothingAfterNot", "¬", "column 2: " + ExpectedOperand},
    {"PrimeFirst", "'X1", "column 1: " + ExpectedOperand},
    {"EmptyParentheses", "()", "column 2: " + ExpectedOperand},
    {"ColumnsCountCharactersNotBytes", "¬¬¬¬ ∧", "column 6: " + ExpectedOperand},
    {"ColumnAfterSignsOfThreeBytes", "X1 ∧ X2 ↓ ∨", "column 11: " + ExpectedOperand},
    {"VariableZero", "X0", "column 1: variable X0 out of range X1..X30"},
    {"LowerCaseVariableOutOfRange", "x1 ∨ x31", "column 6: variable x31 out of range X1..X30"},
    {"HugeVariableIndex", "X99999999999999999999", "column 1: variable X99999999999999999999 out of range X1..X30"},
    // A message quotes at most forty characters of what was typed.
    {"VariableOfThousandsOfDigits", "X" + std::string(130000, '7'),
     "column 1: variable X" + std::string(39, '7') + "... out of range X1..X30"},
    {"ConstantOfThousandsOfDigits", std::string(5000, '2'),
     "column 1: constant " + std::string(40, '2') + "... is neither 0 nor 1"},
    {"QuoteAsCharacter", "X1 \" X2", "column 4: unexpected character \"\\\"\""},
    {"C1ControlEscaped", "X1 \xc2\x9b X2", "column 4: unexpected character \"\\xc2\\x9b\" (U+009B)"},
    {"LetterWithoutNumber", "X", "column 2: expected the number of the variable after \"X\""},
    {"LowerCaseLetterWithoutNumber", "x ∧ X1", "column 2: expected the number of the variable after \"x\""},
    {"ConstantTwo", "2", "column 1: constant 2 is neither 0 nor 1"},
    {"ConstantTen", "X1 ∧ 10", "column 6: constant 10 is neither 0 nor 1"},
    {"MixedArrows", "X1 ↓ X2 ↑ X3", "column 9: \"↓\" and \"↑\" mixed without parentheses"},
    {"MixedArrowsTheOtherWay", "X1 ↑ X2 ↑ X3 ↓ X4", "column 14: \"↓\" and \"↑\" mixed without parentheses"},
    {"UnexpectedCharacter", "X1 # X2", "column 4: unexpected character \"#\""},
    {"UnexpectedNonAsciiCharacter", "X1 ∀ X2", "column 4: unexpected character \"∀\" (U+2200)"},
    {"LineBreakIsNoBlank", "X1 ∧\nX2", "column 5: unexpected character U+000A"},
    {"NulByte", std::string("X1 \0", 4), "column 4: unexpected character U+0000"},
    {"InvalidByte", "X1 ∧ \xff", "column 6: invalid UTF-8"},
    {"TruncatedSequence", "X1∧\xe2\x88", "column 4: invalid UTF-8"},
    {"LoneContinuationByte", "X1 \x80", "column 4: invalid UTF-8"},
    {"OverlongSlash", "\xc0\xaf", "column 1: invalid UTF-8"},
    {"OverlongThreeBytes", "\xe0\x80\xaf", "column 1: invalid UTF-8"},
    {"Surrogate", "X1\xed\xa0\x80", "column 3: invalid UTF-8"},
    {"PastTheLastCodePoint", "\xf4\x90\x80\x80", "column 1: invalid UTF-8"},
    {"TwoOperandsSideBySide", "X1 X2", "column 4: expected an operator or the end of the formula"},
    {"VariablesGlued", "X1X2", "column 3: expected an operator or the end of the formula"},
    {"NotAfterOperand", "X1 ¬X2", "column 4: expected an operator or the end of the formula"},
    {"ClosingWithoutOpening", "X1)", "column 3: \")\" without \"(\""},
    {"TwoOperandsInParentheses", "(X1 X2)", "column 5: expected an operator or \")\""},
    {"UnexpectedCharacterInParentheses", "X1 ∨ (X2 #", "column 10: unexpected character \"#\""},
    {"InvalidUtf8InParentheses", "(X1 \xff", "column 5: invalid UTF-8"},
    {"DashWithoutArrowHead", "X1 - X2", "column 5: expected \">\" after \"-\""},
    {"DashAtTheEnd", "X1 -", "column 5: expected \">\" after \"-\""},
    {"LeftArrowWithoutHead", "X1 <- X2", "column 6: expected \">\" after \"<-\""},
    {"LessOrEqualIsNoSign", "X1 <= X2", "column 6: expected \">\" after \"<=\""},
    {"LessThanIsNoSign", "X1 < X2", "column 5: expected \"->\" or \"=>\" after \"<\""},
    {"TripleEqualsLeavesOneOver", "X1 === X2", "column 6: " + ExpectedOperand},
    {"FirstFailureWins", "X1 & & \xff X50", "column 6: " + ExpectedOperand},
};

std::string ErrorCaseName(const testing::TestParamInfo<ErrorCaseT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Errors, FormulaFails, testing::ValuesIn(Errors), ErrorCaseName);

// The second argument is a lower bound for the count and not a cap: with 5, X2 is raised to 5
// while X7 stays at 7. Even a bound of 0 gives at least one variable.
TEST(FormulaParser, VarCountIsTheHighestIndexOrMoreIfAsked)
{
    EXPECT_EQ(ParseFormula("X3 ∧ X1").formula.VarCount(), 3);
    EXPECT_EQ(ParseFormula("0 ∨ 1").formula.VarCount(), 1);
    EXPECT_EQ(ParseFormula("X2", 5).formula.VarCount(), 5);
    EXPECT_EQ(ParseFormula("X7", 5).formula.VarCount(), 7);
    EXPECT_EQ(ParseFormula("1", 0).formula.VarCount(), 1);
    EXPECT_EQ(ParseFormula("X1", 30).formula.VarCount(), 30);
}

// Gives an empty string when times is 0 or negative.
std::string Repeated(const std::string &piece, int times)
{
    std::string s;
    for (int k = 0; k < times; ++k)
        s += piece;
    return s;
}

TEST(FormulaParser, ParenthesesNestUpToTheLimit)
{
    // The limit itself is allowed: exactly MaxFormulaNesting pairs still read, and as redundant
    // parentheses they leave no trace in the printed form.
    const FormulaParseResultT deepest =
        ParseFormula(Repeated("(", MaxFormulaNesting) + "X1 ∧ X2" + Repeated(")", MaxFormulaNesting));
    ASSERT_FALSE(deepest.parseFailed) << deepest.error;
    EXPECT_EQ(PrintFormula(deepest.formula), "(X1 ∧ X2)");

    // One pair more fails at the first parenthesis over the limit, which is character 1001, even
    // though the text is balanced.
    const std::string tooDeep = Repeated("(", MaxFormulaNesting + 1) + "X1" + Repeated(")", MaxFormulaNesting + 1);
    const FormulaParseResultT failed = ParseFormula(tooDeep);
    EXPECT_TRUE(failed.parseFailed);
    EXPECT_EQ(failed.error, "column 1001: parentheses nested deeper than 1000");
}

// Each pair of parentheses below goes through every binding level, the most
// calls a pair can take; at the limit the stack still holds them, also under
// AddressSanitizer.
TEST(FormulaParser, EveryLevelInsideEachPairAtTheLimit)
{
    const FormulaParseResultT result = ParseFormula(Repeated("X1 ≡ X1 → X1 ∨ X1 ∧ X1 ↓ (", MaxFormulaNesting) + "X2" +
                                                    Repeated(")", MaxFormulaNesting));
    ASSERT_FALSE(result.parseFailed) << result.error;
    // Each repetition adds five X1 leaves and the five operations ≡, →, ∨, ∧ and ↓, so 10 nodes.
    // The innermost X2 is the one extra, and parentheses make no nodes.
    EXPECT_EQ(result.formula.NodeCount(), 10 * MaxFormulaNesting + 1);
}

// Far more opening parentheses than the stack could take a call for each.
TEST(FormulaParser, HundredThousandOpeningParenthesesFailAtTheLimit)
{
    // None of them is closed, yet the message is about nesting and not a missing parenthesis,
    // because the limit is hit before the end of the text.
    const FormulaParseResultT result = ParseFormula(Repeated("(", 100000));
    EXPECT_TRUE(result.parseFailed);
    EXPECT_EQ(result.error, "column 1001: parentheses nested deeper than 1000");
}

// Chains and negations read in loops, however long, and so does the printer.
TEST(FormulaParser, LongChainsNeedNoDeepRecursion)
{
    // Large enough that one call per link would be likely to exhaust the stack, in the parser, in
    // the printer or when the tree is released.
    const int n = 200000;
    const FormulaParseResultT conjunction = ParseFormula("X1" + Repeated(" ∧ X2", n));
    ASSERT_FALSE(conjunction.parseFailed) << conjunction.error;
    // The chain has n operations and n + 1 variables.
    EXPECT_EQ(conjunction.formula.NodeCount(), 2 * n + 1);
    const std::string printed = PrintFormula(conjunction.formula);
    // Left grouping puts all n opening parentheses in front of the first X1, so the first other
    // character is at index n.
    EXPECT_EQ(printed.find_first_not_of('('), static_cast<size_t>(n));
    EXPECT_TRUE(printed.substr(n).starts_with("X1 ∧ X2) ∧ X2)"));
    EXPECT_TRUE(printed.ends_with(") ∧ X2) ∧ X2)"));

    // Implication leans the other way: parentheses open before each X1 and all n of them close
    // together at the end.
    const FormulaParseResultT implication = ParseFormula(Repeated("X1 → ", n) + "X2");
    ASSERT_FALSE(implication.parseFailed) << implication.error;
    EXPECT_TRUE(PrintFormula(implication.formula).starts_with("(X1 → (X1 → (X1 → (X1"));
    EXPECT_TRUE(PrintFormula(implication.formula).ends_with("(X1 → X2" + Repeated(")", n)));

    const FormulaParseResultT negation = ParseFormula(Repeated("¬", n) + "X1" + Repeated("'", n));
    ASSERT_FALSE(negation.parseFailed) << negation.error;
    // The n signs in front and the n primes behind each make a node of their own, and no pair
    // cancels; X1 is the one left over.
    EXPECT_EQ(negation.formula.NodeCount(), 2 * n + 1);

    const FormulaParseResultT arrows = ParseFormula("X1" + Repeated(" ↓ X2", n));
    ASSERT_FALSE(arrows.parseFailed) << arrows.error;
    // One node for the whole chain and n + 1 for its variables. Nested pairs would give 2n + 1
    // instead.
    EXPECT_EQ(arrows.formula.NodeCount(), n + 2);
}

} // namespace
