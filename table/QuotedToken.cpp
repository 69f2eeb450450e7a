/*
 * Makes text from outside fit for a message, one character at a time. Each step measures the UTF-8
 * sequence at hand, then copies it, puts a backslash before it or spells its bytes in hex.
 */
#include "table/QuotedToken.h"

namespace {

void AppendHex(std::string &out, unsigned char byte)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
}

// The length of the UTF-8 sequence at `at`; 0 when it is none (a stray or
// overlong byte, a surrogate, past U+10FFFF or cut short).
size_t SequenceLength(std::string_view text, size_t at)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char b0 = byte(0);
    size_t length = 0;
    if (b0 < 0x80)
        return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4;
    // Must come before the loop below, which would otherwise read past the end of the text.
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(k) & 0xC0) != 0x80)
            return 0;
    const unsigned char b1 = byte(1);
    // After these four lead bytes the second byte has narrower bounds: ED A0 80 would be the
    // surrogate U+D800.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return length;
}

} // namespace

std::string EscapedToken(std::string_view token)
{
    std::string out;
    size_t chars = 0;
    for (size_t at = 0; at < token.size(); ++chars) {
        // Tested only while bytes remain, so exactly 40 characters get no dots and 41 do.
        if (chars == MaxQuotedChars)
            return out + "...";
        const auto b0 = static_cast<unsigned char>(token[at]);
        const size_t length = SequenceLength(token, at);
        if (length == 0 || b0 < 0x20 || b0 == 0x7F) {
            AppendHex(out, b0);
            // Only one byte is passed over, so what follows a bad one is judged afresh: E2 82 41
            // gives \xe2\x82A.
            ++at;
        } else if (length == 2 && b0 == 0xC2 && static_cast<unsigned char>(token[at + 1]) < 0xA0) {
            AppendHex(out, b0);
            AppendHex(out, static_cast<unsigned char>(token[at + 1]));
            at += 2;
        } else {
            // Keeps a typed \x1b, shown as \\x1b, apart from a real escape byte.
            if (b0 == '"' || b0 == '\\')
                out += '\\';
            out.append(token.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string QuotedToken(std::string_view token) { return '"' + EscapedToken(token) + '"'; }
