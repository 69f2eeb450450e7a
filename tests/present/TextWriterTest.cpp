#include "PresentFixture.h"

#include "MdnfReport.h"
#include "TableLoader.h"

namespace {

struct TextCaseT {
    const char *name;
    const char *table;
    const char *form;
    const TextSyntaxT *syntax;
    const char *text;
    friend void PrintTo(const TextCaseT &value, std::ostream *os) { *os << value.name; }
};

class PresentationText : public testing::TestWithParam<TextCaseT> {};

// What a presentation writes is what it draws, as one line of text.
TEST_P(PresentationText, WritesTheFormulaItDraws)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText(GetParam().table, table).loadFailed);
    std::string text;
    ASSERT_TRUE(FindPresentation(GetParam().form)->write(table, *GetParam().syntax, text));
    EXPECT_EQ(text, GetParam().text);
}

const TextCaseT textCases[] = {
    {"DSNF", "2 All 0 1 1 0", "DSNF", &PlainTextSyntax, "¬X1 ∧ X2 ∨ X1 ∧ ¬X2\n"},
    {"KSNF", "2 All 0 1 1 0", "KSNF", &PlainTextSyntax, "(X1 ∨ X2) ∧ (¬X1 ∨ ¬X2)\n"},
    {"PSNF", "2 All 0 1 1 0", "PSNF", &PlainTextSyntax, "¬X1 ∧ X2 ⊕ X1 ∧ ¬X2\n"},
    {"APSNF", "2 All 0 1 1 0", "APSNF", &PlainTextSyntax, "(X1 ∨ X2) ≡ (¬X1 ∨ ¬X2)\n"},
    {"DSNFInLatex", "2 All 0 1 1 0", "DSNF", &LatexSyntax,
     "\\overline{X_{1}} \\land X_{2} \\lor X_{1} \\land \\overline{X_{2}}\n"},
    {"KSNFInLatex", "1 Ones 1", "KSNF", &LatexSyntax, "\\left( X_{1} \\right)\n"},
    // The long bars become negated groups, the inner one first.
    {"ISNF1", "3 Zeroes 5", "ISNF-1", &PlainTextSyntax, "(¬(X1 → X2) → ¬X3)\n"},
    {"ISNF2UnderTheSecondBar", "4 Ones 6", "ISNF-2", &PlainTextSyntax, "(¬(¬(¬X1 → ¬X2) → X3 → X4))\n"},
    {"ISNF2InLatex", "2 Ones 2", "ISNF-2", &LatexSyntax, "\\left( \\overline{X_{1} \\rightarrow X_{2}} \\right)\n"},
    // A lone clause is negated as a whole; an arrow of one operand is written
    // as the arrow of it twice.
    {"WebbClauses", "2 All 0 1 1 0", "Webb", &PlainTextSyntax, "(X1 ↓ X2) ↓ (¬X1 ↓ ¬X2)\n"},
    {"WebbLoneClause", "2 Zeroes 1", "Webb", &PlainTextSyntax, "(¬(X1 ↓ ¬X2))\n"},
    {"WebbOneVariable", "1 Zeroes 0 1", "Webb", &PlainTextSyntax, "(X1 ↓ X1) ↓ (¬X1 ↓ ¬X1)\n"},
    {"WebbOneVariableAlone", "1 Zeroes 0", "Webb", &PlainTextSyntax, "(¬(X1 ↓ X1))\n"},
    {"ConstantZero", "3 Zeroes 0 1 2 3 4 5 6 7", "DSNF", &PlainTextSyntax, "0\n"},
    {"ConstantOne", "3 Ones 0 1 2 3 4 5 6 7", "KSNF", &PlainTextSyntax, "1\n"},
    {"MdnfReport", "3 Ones 1 3 5 6 7", "MDNF", &PlainTextSyntax,
     "Prime implicants: X1 ∧ X2 ∨ X3\nNecessary part: X3 ∨ X1 ∧ X2\nVariative part: none\n"},
    {"MdnfOfOnePrime", "2 Ones 2 3", "MDNF", &PlainTextSyntax,
     "Prime implicants: X1\nNecessary part: X1\nVariative part: none\n"},
    {"MdnfOfConstantOne", "2 Zeroes", "MDNF", &PlainTextSyntax,
     "Prime implicants: 1\nNecessary part: 1\nVariative part: none\n"},
    {"MdnfOfConstantZero", "2 Ones", "MDNF", &PlainTextSyntax,
     "Prime implicants: 0\nNecessary part: 0\nVariative part: none\n"},
    {"MdnfInLatex", "2 Ones 1 2 3", "MDNF", &LatexSyntax,
     "Prime implicants: X_{2} \\lor X_{1}\nNecessary part: X_{2} \\lor X_{1}\nVariative part: none\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PresentationText, testing::ValuesIn(textCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PresentationText, TheReportRefusesWhatItCannotMinimise)
{
    TruthTableT table;
    ASSERT_FALSE(LoadTableFromText("9 Ones 1", table).loadFailed);
    std::string text;
    EXPECT_FALSE(FindPresentation("MDNF")->write(table, PlainTextSyntax, text));
    EXPECT_EQ(text, "MDNF needs at most 8 variables; this table has 9.");
}

} // namespace
