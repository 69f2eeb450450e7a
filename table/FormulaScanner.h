#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class FormulaTokenKindT : uint8_t {
    End,
    Error,
    Variable,
    False,
    True,
    Open,
    Close,
    Not,   // prefix: ¬ ! ~
    Prime, // postfix negation: '
    And,
    Or,
    Xor,
    Implies,
    Equiv,
    Peirce,
    Sheffer,
};

struct FormulaTokenT {
    FormulaTokenKindT kind = FormulaTokenKindT::End;
    int32_t column = 0;   // 1-based, in characters, of the token's first character
    int32_t variable = 0; // 1..30 for a Variable
    std::string error;    // for an Error: what went wrong at `column`, e.g. "invalid UTF-8"
};

// Splits UTF-8 formula text into tokens, one at a time, so that what follows
// the first failure is never looked at. Blanks (spaces and tabs) between
// tokens are skipped; every spelling of a sign gives the same token kind.
// Columns count characters (code points), not bytes.
class FormulaScannerT {
public:
    explicit FormulaScannerT(std::string_view text) : text(text) {}

    // The next token. After End or an Error it keeps giving that token.
    FormulaTokenT Next();

private:
    // The code point at `at` and its length in bytes; length 0 at the end of
    // the text, -1 where the bytes are no well-formed UTF-8.
    struct CodePointT {
        char32_t value = 0;
        int length = 0;
    };
    CodePointT Decode(size_t at) const;
    CodePointT Peek() const { return Decode(pos); }
    void Take(const CodePointT &c)
    {
        pos += static_cast<size_t>(c.length);
        ++column;
    }
    FormulaTokenT Error(int32_t at, std::string what);
    FormulaTokenT ReadVariable(int32_t start);
    FormulaTokenT ReadConstant(int32_t start);

    std::string_view text;
    size_t pos = 0;
    int32_t column = 1;
    bool stopped = false;
    FormulaTokenT last;
};
