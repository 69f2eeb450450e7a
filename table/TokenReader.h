#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "table/ByteSource.h"
#include "table/TruthTable.h"

// The subset of std::istream formatted extraction the table format needs, with
// the same results in the "C" locale: white space is skipped before each token,
// a failed extraction fails every later one, and end of input is remembered.
class TokenReaderT {
public:
    explicit TokenReaderT(ByteSourceT &s) : source(s) {}

    bool Failed() const { return failed; }
    bool AtEnd() const { return atEnd; }
    // Skips white space; false when the input ends before another token.
    bool SkipToToken() { return SkipSpace(); }
    // How many bytes have been read from the start.
    int64_t Offset() const { return source.Offset(); }

    // Reads a number as `>> int` does; one out of the range of int32_t fails
    // the read, its digits taken.
    bool ReadInt(int32_t &out);
    // The same, or a lone "-" (a token of the one byte), for which `dash`
    // is set and `out` left alone.
    bool ReadIntOrDash(int32_t &out, bool &dash);
    // Skips white space; whether the next token starts with the byte c.
    bool NextTokenStartsWith(char c)
    {
        return !failed && SkipSpace() && source.Peek() == static_cast<unsigned char>(c);
    }

    // Reads a word of at most maxLength bytes; a longer word fails the read.
    bool ReadWord(std::string &out, size_t maxLength);

    // Reads up to `count` function values into table rows `row`, `row` + 1, ...
    // where they stand as a one-digit 0 or 1 followed by one white-space byte,
    // sixteen at a time (DigitBlockRun); that is the usual table. For these
    // ReadInt would read the same digit and stop at the same byte. Returns how
    // many were read; the caller reads the next one with ReadInt, whatever it
    // looks like.
    //
    // The rows from `row` on must still be 0. They are decoded into words of
    // 64 rows and set a whole word at a time, shifted into place when `row`
    // is no multiple of 64 (as after a value read with ReadInt at the end of a
    // chunk).
    int64_t ReadDigitBlocks(TruthTableT &table, int64_t row, int64_t count);

    // Reads up to `count` values of one byte, 0, 1 or - (a don't-care), each
    // followed by one white-space byte, into rows `row`, `row` + 1, ...; for
    // these ReadIntOrDash would read the same. Made for the values around a
    // don't-care, which no digit block holds: it stops at anything else, at
    // the end of the bytes in hand, and after ShortRun values without a "-",
    // where the digit blocks are faster again. Returns how many it read.
    int64_t ReadShortValues(TruthTableT &table, int64_t row, int64_t count);

private:
    static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    int Peek()
    {
        const int c = source.Peek();
        if (c == -1)
            atEnd = true;
        return c;
    }

    // False when the input ends before a token.
    bool SkipSpace()
    {
        int c = Peek();
        while (c != -1 && IsSpace(c)) {
            source.Take();
            c = Peek();
        }
        return c != -1;
    }

    // The digits of a number after its sign.
    bool ReadMagnitude(bool negative, int32_t &out);

    bool Fail()
    {
        failed = true;
        return false;
    }

    // Rows decoded by ReadDigitBlocks, before they go to the table: 16 384 of
    // them, the values of 32 KiB of text. Many blocks a call keep the cost of
    // a call small beside the decoding, as few words do the cost of clearing
    // and copying them.
    static constexpr size_t BatchWords = 256;
    static constexpr int64_t ShortRun = 64;

    ByteSourceT &source;
    uint64_t batch[BatchWords];
    bool failed = false;
    bool atEnd = false;
};
