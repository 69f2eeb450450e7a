/*
 * Checks how a token from a file is made fit to be shown in a message. One array of tokens and
 * expected results feeds both the QuotedToken cases and, with the quotes added by hand, the
 * EscapedToken test. Quotes and backslashes get a backslash, control bytes and bytes that are not
 * valid UTF-8 become \x and two hex digits, and what exceeds forty characters is replaced by
 * "...".
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "table/QuotedToken.h"

namespace {

struct QuotedCaseT {
    const char *name;
    std::string token;
    std::string quoted;
    friend void PrintTo(const QuotedCaseT &value, std::ostream *os) { *os << value.name; }
};

class QuotedTokenCases : public testing::TestWithParam<QuotedCaseT> {};

TEST_P(QuotedTokenCases, ShowsTheTokenSafely) { EXPECT_EQ(QuotedToken(GetParam().token), GetParam().quoted); }

// Some literals are split because a hex escape takes in every hex digit after it: "\x9b2J" would
// read the 2 as part of the escape.
const QuotedCaseT quotedCases[] = {
    {"Plain", "Ones", "\"Ones\""},
    {"Empty", "", "\"\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"Escape", "\x1b[2J", "\"\\x1b[2J\""},
    {"Nul", std::string("a\0b", 3), "\"a\\x00b\""},
    {"TabAndLineFeed", "a\tb\n", "\"a\\x09b\\x0a\""},
    {"Delete", "\x7f", "\"\\x7f\""},
    {"Utf8Kept", "\xe2\x88\xa8\xc3\xa4", "\"\xe2\x88\xa8\xc3\xa4\""},
    {"C1Control",
     "\xc2\x9b"
     "2J",
     "\"\\xc2\\x9b"
     "2J\""},
    {"NoUtf8", "a\xff\x80", "\"a\\xff\\x80\""},
    {"CutShortSequence", "a\xe2\x88", "\"a\\xe2\\x88\""},
    {"Surrogate", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
    {"Overlong", "\xc0\xaf", "\"\\xc0\\xaf\""},
    {"FortyWhole", std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
    {"FortyOneCut", std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
    {"HugeCut", std::string(130000, '7'), "\"" + std::string(40, '7') + "...\""},
    {"CutBetweenCharacters",
     [] {
         // 41 characters of three bytes: the cut falls after 40 characters, 120 bytes, never
         // inside one.
         std::string s;
         for (int k = 0; k < 41; ++k)
             s += "\xe2\x88\xa8";
         return s;
     }(),
     [] {
         std::string s = "\"";
         for (int k = 0; k < 40; ++k)
             s += "\xe2\x88\xa8";
         return s + "...\"";
     }()},
    // An escaped byte is one character of the forty.
    {"EscapesCountAsOne", std::string(41, '\x01'),
     [] {
         // Forty escapes of four characters make 160 shown, so the limit counts the token's
         // characters, not the output's.
         std::string s = "\"";
         for (int k = 0; k < 40; ++k)
             s += "\\x01";
         return s + "...\"";
     }()},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuotedTokenCases, testing::ValuesIn(quotedCases),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(QuotedToken, EscapedTokenIsTheSameWithoutQuotes)
{
    for (const QuotedCaseT &c : quotedCases)
        EXPECT_EQ('"' + EscapedToken(c.token) + '"', c.quoted) << c.name;
}

} // namespace
