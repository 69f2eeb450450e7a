/*
 * Turns formula text into tokens by decoding one code point at a time, so signs such as ∧ and
 * keyboard spellings such as && go through the same switch. Next skips blanks, notes the column,
 * takes one character and picks the token from it, leaving the digits of variables and constants
 * to ReadVariable and ReadConstant. pos counts bytes and column counts characters, and both move
 * together in Take. The first End or Error is kept and handed out again on later calls.
 */
#include "table/FormulaScanner.h"

#include "table/QuotedToken.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// An unexpected character as the message shows it: visible ASCII in quotes,
// other ASCII by its code, anything else both ways, as it may not be visible
// (a control in quotes escaped).
std::string Describe(char32_t c, std::string_view bytes)
{
    // Sixteen bytes hold the longest case: "U+", eight hex digits of a 32-bit value and the final
    // null.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    // Controls and DEL would be unreadable in quotes, so a newline in the formula is reported as
    // just U+000A.
    if (c < 0x80 && !(c > 0x20 && c < 0x7F))
        return code;
    std::string quoted = QuotedToken(bytes);
    if (c >= 0x80)
        quoted.append(" (").append(code).append(")");
    return quoted;
}

} // namespace

// Takes the length and the top bits from the first byte, then shifts in six bits from each further
// byte: for → the bytes E2 86 92 give 2, then 0x86, then 0x2192. Nothing moves here, so a caller
// may look at a character and leave it.
FormulaScannerT::CodePointT FormulaScannerT::Decode(size_t at) const
{
    // Length 0 marks the end, so a null character inside the text, which has length 1, is not
    // taken for it.
    if (at >= text.size())
        return {0, 0};
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text fails the range check below.
    const auto byte = [&](size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u; };
    const unsigned b0 = byte(0);
    if (b0 < 0x80)
        return {b0, 1};
    int length = 0;
    char32_t value = 0;
    // The second byte's range rules out overlong forms, surrogates and code
    // points past U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, and 80 to BF are continuation bytes, so
    // both groups fall through to the failing branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        // E0 followed by 80 to 9F would spell a value below 0x800, which fits in two bytes; ED
        // followed by A0 or more would be a surrogate.
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, -1};
    }
    for (int k = 1; k < length; ++k) {
        const unsigned b = byte(static_cast<size_t>(k));
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return {0, -1};
        value = (value << 6) | (b & 0x3F);
    }
    return {value, length};
}

FormulaTokenT FormulaScannerT::Error(int32_t at, std::string what)
{
    FormulaTokenT token;
    token.kind = FormulaTokenKindT::Error;
    token.column = at;
    token.error = std::move(what);
    return token;
}

FormulaTokenT FormulaScannerT::ReadVariable(int32_t start)
{
    // Next has already taken the X, which is one byte long, so it sits just before pos.
    const size_t letter = pos - 1;
    const size_t digits = pos;
    int64_t index = 0;
    // The digits are all taken even once the value is too large, so that the message shows the
    // whole name. Leading zeros are allowed: X007 is variable 7. The cap also keeps a long run of
    // digits from overflowing.
    for (CodePointT c = Peek(); IsDigit(c.value) && c.length == 1; c = Peek()) {
        // Past 30 the exact value no longer matters, only that it is too large.
        index = std::min<int64_t>(index * 10 + (c.value - '0'), 1000);
        Take(c);
    }
    // Points at the place where a digit was due: for "X+" that is the column of the +.
    if (pos == digits)
        return Error(column,
                     "expected the number of the variable after \"" + std::string(text.substr(letter, 1)) + "\"");
    if (index < 1 || index > 30)
        return Error(start, "variable " + EscapedToken(text.substr(letter, pos - letter)) + " out of range X1..X30");
    FormulaTokenT token;
    token.kind = FormulaTokenKindT::Variable;
    token.column = start;
    token.variable = static_cast<int32_t>(index);
    return token;
}

// Takes the whole run of digits before judging it, so 10 is one error and not the constants 1 and
// 0; 00 and 01 fail as well.
FormulaTokenT FormulaScannerT::ReadConstant(int32_t start)
{
    const size_t first = pos - 1;
    for (CodePointT c = Peek(); IsDigit(c.value) && c.length == 1; c = Peek())
        Take(c);
    const std::string_view digits = text.substr(first, pos - first);
    if (digits != "0" && digits != "1")
        return Error(start, "constant " + EscapedToken(digits) + " is neither 0 nor 1");
    FormulaTokenT token;
    token.kind = digits == "1" ? FormulaTokenKindT::True : FormulaTokenKindT::False;
    token.column = start;
    return token;
}

FormulaTokenT FormulaScannerT::Next()
{
    if (stopped)
        return last;
    // The lambda brings the many ways out of the switch together in one place, where End and Error
    // are remembered.
    FormulaTokenT token = [this]() -> FormulaTokenT {
        CodePointT c = Peek();
        while (c.length == 1 && (c.value == ' ' || c.value == '\t')) {
            Take(c);
            c = Peek();
        }
        const int32_t start = column;
        const auto sign = [&](FormulaTokenKindT kind) {
            FormulaTokenT t;
            t.kind = kind;
            t.column = start;
            return t;
        };
        if (c.length == 0)
            return sign(FormulaTokenKindT::End);
        // Has to come before Take, as a length of -1 would move pos back by a byte.
        if (c.length < 0)
            return Error(start, "invalid UTF-8");
        const size_t at = pos;
        Take(c);
        // The second character of a keyboard sign such as "->" or "&&".
        const auto takeIf = [&](char32_t second) {
            // The character is taken only on a match; otherwise it is left for the next token, so
            // "&(" gives And and then Open.
            const CodePointT n = Peek();
            if (n.length == 1 && n.value == second) {
                Take(n);
                return true;
            }
            return false;
        };
        switch (c.value) {
        case 'X':
        case 'x': return ReadVariable(start);
        case '(': return sign(FormulaTokenKindT::Open);
        case ')': return sign(FormulaTokenKindT::Close);
        case U'¬':
        case '!':
        case '~': return sign(FormulaTokenKindT::Not);
        case '\'': return sign(FormulaTokenKindT::Prime);
        case '&': takeIf('&'); return sign(FormulaTokenKindT::And);
        case U'∧':
        case '*':
        case U'·': return sign(FormulaTokenKindT::And);
        case '|': takeIf('|'); return sign(FormulaTokenKindT::Or);
        case U'∨':
        case '+': return sign(FormulaTokenKindT::Or);
        case U'⊕':
        case '^': return sign(FormulaTokenKindT::Xor);
        case U'→': return sign(FormulaTokenKindT::Implies);
        case '-':
            if (takeIf('>'))
                return sign(FormulaTokenKindT::Implies);
            // column has already moved past the "-", so the error points at where the ">" belongs.
            return Error(column, "expected \">\" after \"-\"");
        case '=':
            if (takeIf('>'))
                return sign(FormulaTokenKindT::Implies);
            // A lone "=" is a full sign by itself, so the second one is optional and the result of
            // takeIf is not needed.
            takeIf('=');
            return sign(FormulaTokenKindT::Equiv);
        case '<':
            // Reads "<->" and "<=>". Once the "-" or "=" is taken, only ">" can finish the sign,
            // and the error then points one character further on.
            for (const char32_t second : {U'-', U'='})
                if (takeIf(second)) {
                    if (takeIf('>'))
                        return sign(FormulaTokenKindT::Equiv);
                    return Error(column, std::string("expected \">\" after \"<") + static_cast<char>(second) + "\"");
                }
            return Error(column, "expected \"->\" or \"=>\" after \"<\"");
        case U'≡':
        case U'↔': return sign(FormulaTokenKindT::Equiv);
        case U'↓': return sign(FormulaTokenKindT::Peirce);
        case U'↑': return sign(FormulaTokenKindT::Sheffer);
        default:
            if (IsDigit(c.value))
                return ReadConstant(start);
            return Error(start,
                         "unexpected character " + Describe(c.value, text.substr(at, static_cast<size_t>(c.length))));
        }
    }();
    // After an error pos may stand in the middle of a sign, so reading on would give misleading
    // tokens.
    if (token.kind == FormulaTokenKindT::End || token.kind == FormulaTokenKindT::Error) {
        stopped = true;
        last = token;
    }
    return token;
}
