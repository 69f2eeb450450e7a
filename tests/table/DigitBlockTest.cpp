/*
 * Tests the digit block kernels, which turn sixteen digits, each followed by a white-space byte,
 * into sixteen bits. Single-block kernels run over a hand-written table and over seeded families
 * of generated blocks; run kernels, which pack four blocks into a 64-bit word, run over whole
 * sequences. In both halves a slow byte-by-byte reading supplies the expected result, and that
 * reading is itself checked against the table first-hand. Kernels are gathered at run time, so how
 * many tests exist depends on the build and the processor. Inputs are copied into allocations that
 * end with the last block, which lets a memory checker notice an overlong read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "table/DigitBlock.h"

namespace {

using KernelF = bool (*)(const char *, uint64_t &);

// One kernel under test. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct KernelT {
    const char *name;
    KernelF run;

    friend void PrintTo(const KernelT &k, std::ostream *os) { *os << k.name; }
};

// The AVX2 kernels only where the processor running the tests has AVX2.
std::vector<KernelT> AvailableKernels()
{
    std::vector<KernelT> kernels = {{"Portable", DigitBlockPortable}};
#if defined(__SSE2__)
    // No run-time check is needed here: with __SSE2__ defined the compiler may already use these
    // instructions anywhere in the build.
    kernels.push_back({"Sse2", DigitBlockSse2});
#endif
#if defined(KIV_DIGIT_BLOCK_AVX2)
    if (HaveAvx2())
        kernels.push_back({"Avx2", DigitBlockAvx2});
#endif
    return kernels;
}

// The families test walks this list by index beside its own results, so the order must stay fixed
// while the tests run; const sees to that.
const std::vector<KernelT> Kernels = AvailableKernels();

// Six bytes, and the family EveryWhiteSpaceByteEverywhere has that 6 written into its count and
// its index arithmetic: change both together.
const std::string WhiteSpace = " \t\n\v\f\r";

// NUL is not white space here, as std::string::find does not look at the terminator, where strchr
// would have matched it.
bool IsWhiteSpace(unsigned char c) { return WhiteSpace.find(static_cast<char>(c)) != std::string::npos; }

// The default value is the one form of "no block". Equality compares both members, so a refusal
// counts as expected only with `values` at 0.
struct OutcomeT {
    bool isBlock = false;
    uint64_t values = 0;

    bool operator==(const OutcomeT &) const = default;
    friend void PrintTo(const OutcomeT &o, std::ostream *os)
    {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(o.values));
        *os << (o.isBlock ? std::string("block 0x") + hex : std::string("no block"));
    }
};

// What a digit block is, read byte by byte: the kernels must agree with it.
OutcomeT PlainReading(const std::string &block)
{
    // Digits stand at even places and white space at odd ones, so the digit at byte i gives bit i
    // / 2. For example "1 0 1 " followed by zeros sets bits 0 and 2, which is 0x0005. A fault
    // returns a fresh OutcomeT, dropping the bits gathered before it.
    OutcomeT o;
    for (size_t i = 0; i < block.size(); i += 2) {
        if ((block[i] != '0' && block[i] != '1') || !IsWhiteSpace(static_cast<unsigned char>(block[i + 1])))
            return {};
        o.values |= uint64_t{block[i] == '1'} << (i / 2);
    }
    o.isBlock = true;
    return o;
}

// The bytes are copied to the very end of an allocation of their own, `offset`
// bytes into it, so that the sanitizer build catches a read past the block and
// the kernels meet every alignment.
OutcomeT RunKernel(KernelF kernel, const std::string &block, size_t offset = 0)
{
    // Sized to the byte: the block's last byte is the allocation's last, whatever the offset.
    std::vector<char> bytes(offset + block.size());
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    // Sixteen digits give at most 0xFFFF, so no right answer equals this marker. A kernel that
    // reports a block without storing its value therefore fails the comparison instead of passing
    // by luck.
    constexpr uint64_t untouched = 0xDEAD'BEEF'0BAD'F00D;
    uint64_t values = untouched;
    OutcomeT o;
    o.isBlock = kernel(bytes.data() + offset, values);
    // A kernel leaves `values` alone unless it found a block.
    o.values = o.isBlock ? values : (values == untouched ? 0 : values);
    return o;
}

std::string Shown(const std::string &block)
{
    std::string s;
    for (const char c : block) {
        // Without the cast a byte such as 0xB0 would be negative where char is signed, and %02X
        // would print it as FFFFFFB0, cut short by the buffer.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            s += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            s += hex;
        }
    }
    return s;
}

// Sixteen digits with the white-space byte after each.
std::string Block(const std::string &digits, const std::string &spaces = std::string(16, ' '))
{
    // Both strings must hold at least 16 characters; anything past the sixteenth is ignored. The
    // result is 32 bytes long, digit first.
    std::string b;
    for (size_t i = 0; i < 16; ++i) {
        b += digits[i];
        b += spaces[i];
    }
    return b;
}

// The block is taken by value, so shared ones such as Zeros stay as they are. `at` must lie inside
// the block: an even place replaces a digit, an odd one a white-space byte.
std::string With(std::string block, size_t at, char c)
{
    block[at] = c;
    return block;
}

// Must stay above Cases, which copies it: objects at namespace scope are initialised in the order
// they are defined within a file.
const std::string Zeros = Block("0000000000000000");

struct BlockCaseT {
    const char *name;
    std::string bytes;
    OutcomeT expected;

    friend void PrintTo(const BlockCaseT &c, std::ostream *os) { *os << c.name; }
};

constexpr OutcomeT NoBlock{};

// The first digit is the lowest bit. In ValuesInBothHalves the first eight digits, 11001010, set
// bits 0, 1, 4 and 6, so 0x53; the last eight, 00110101, set bits 10, 11, 13 and 15, so 0xAC. The
// refused cases put a close neighbour of a valid byte, or a valid byte in the wrong role, at one
// place. Places 16 and 31 are the first byte of the second half and the last byte of all.
const std::vector<BlockCaseT> Cases = {
    {"AllZeros", Zeros, {true, 0x0000}},
    {"AllOnes", Block("1111111111111111"), {true, 0xFFFF}},
    {"FirstValueIsBitZero", Block("1000000000000000"), {true, 0x0001}},
    {"LastValueIsBitFifteen", Block("0000000000000001"), {true, 0x8000}},
    {"ValuesInBothHalves", Block("1100101000110101"), {true, 0xAC53}},
    {"EveryWhiteSpaceByte", Block("0101010101010101", " \t\n\v\f\r \t\n\v\f\r \t\n\v"), {true, 0xAAAA}},
    {"LineEndAfterTheLast", Block("1111111111111111", std::string(15, ' ') + "\n"), {true, 0xFFFF}},
    {"TwoWhereADigitIs", With(Zeros, 6, '2'), NoBlock},
    {"SlashWhereADigitIs", With(Zeros, 6, '/'), NoBlock},
    {"NulWhereADigitIs", With(Zeros, 0, '\0'), NoBlock},
    {"BlankWhereADigitIs", With(Zeros, 4, ' '), NoBlock},
    {"PlusWhereADigitIs", With(Zeros, 8, '+'), NoBlock},
    {"MinusWhereADigitIs", With(Zeros, 8, '-'), NoBlock},
    {"EightWhereADigitIs", With(Zeros, 10, '8'), NoBlock},
    {"LetterPWhereADigitIs", With(Zeros, 10, 'p'), NoBlock},
    {"HighBitZero", With(Zeros, 12, '\xB0'), NoBlock},
    {"HighBitOne", With(Zeros, 12, '\xB1'), NoBlock},
    {"TwoWhereASpaceIs", With(Zeros, 1, '2'), NoBlock},
    {"NulWhereASpaceIs", With(Zeros, 1, '\0'), NoBlock},
    {"DigitWhereASpaceIs", With(Zeros, 3, '0'), NoBlock},
    {"CarriageReturnLineFeed", With(With(Zeros, 1, '\r'), 2, '\n'), NoBlock},
    {"BackspaceBeforeTab", With(Zeros, 5, '\x08'), NoBlock},
    {"ShiftOutAfterCarriageReturn", With(Zeros, 5, '\x0E'), NoBlock},
    {"UnitSeparatorBeforeBlank", With(Zeros, 7, '\x1F'), NoBlock},
    {"BangAfterBlank", With(Zeros, 7, '!'), NoBlock},
    {"HighBitBlank", With(Zeros, 9, '\xA0'), NoBlock},
    {"HighBitTab", With(Zeros, 9, '\x89'), NoBlock},
    {"HighBitCarriageReturn", With(Zeros, 9, '\x8D'), NoBlock},
    {"ByteFF", With(Zeros, 11, '\xFF'), NoBlock},
    {"FaultOpensTheSecondHalf", With(Zeros, 16, '2'), NoBlock},
    {"FaultInTheLastByte", With(Zeros, 31, 'x'), NoBlock},
    {"FaultInTheLastByteOnlyOfOnes", With(Block("1111111111111111"), 31, '\0'), NoBlock},
};

// Every available kernel is paired with every case, so a new entry in either list needs no further
// change.
class DigitBlockCases : public testing::TestWithParam<std::tuple<KernelT, BlockCaseT>> {};

TEST_P(DigitBlockCases, ReadsTheCase)
{
    const auto &[kernel, c] = GetParam();
    // A kernel takes no length, so a case of the wrong size has to stop here, before the kernel
    // reads it.
    ASSERT_EQ(c.bytes.size(), size_t{DigitBlockBytes});
    EXPECT_EQ(RunKernel(kernel.run, c.bytes), c.expected) << '"' << Shown(c.bytes) << '"';
    EXPECT_EQ(RunKernel(kernel.run, c.bytes, 5), c.expected) << '"' << Shown(c.bytes) << "\" at an odd address";
}

// The families and the runs take PlainReading as the truth, so it is held here to values worked
// out by hand.
TEST(DigitBlock, PlainReadingAgreesWithTheCases)
{
    for (const BlockCaseT &c : Cases)
        EXPECT_EQ(PlainReading(c.bytes), c.expected) << c.name;
}

std::string CaseName(const testing::TestParamInfo<DigitBlockCases::ParamType> &info)
{
    // Gives names such as Portable_AllZeros. Both parts are unique within their lists, so the
    // joined names are too, which GoogleTest demands.
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Kernels, DigitBlockCases,
                         testing::Combine(testing::ValuesIn(Kernels), testing::ValuesIn(Cases)), CaseName);

// What a family of blocks yields, by the plain reading.
enum class YieldT { OnlyBlocks, Both, NoBlocks };

// Random blocks of one kind, drawn from a generator seeded by the family's name.
struct BlockFamilyT {
    const char *name;
    int count;
    // Gets the family's generator and the index of the block. Families that enumerate use the
    // index to choose the place and the byte; the others ignore it.
    std::function<std::string(std::mt19937 &, int)> make;
    // Checked after the loop against the number of blocks PlainReading accepted.
    YieldT yields;

    friend void PrintTo(const BlockFamilyT &f, std::ostream *os) { *os << f.name; }
};

std::string ValidBlock(std::mt19937 &random)
{
    std::uniform_int_distribution<int> bit(0, 1);
    std::uniform_int_distribution<size_t> space(0, WhiteSpace.size() - 1);
    std::string digits, spaces;
    for (int i = 0; i < 16; ++i) {
        digits += static_cast<char>('0' + bit(random));
        spaces += WhiteSpace[space(random)];
    }
    return Block(digits, spaces);
}

// Drawn as an int and then narrowed, because the standard does not allow
// std::uniform_int_distribution over character types.
char AnyByte(std::mt19937 &random) { return static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); }

size_t AnyPlace(std::mt19937 &random) { return std::uniform_int_distribution<size_t>(0, DigitBlockBytes - 1)(random); }

// Bytes a digit or a white-space byte is easily taken for: their neighbours,
// NUL, and the same bytes with the high bit set.
constexpr char NearMissBytes[] = "/2 \t\n\v\f\r01\x00\x08\x0E\x1F!\x80\xA0\xB0\xB1\x89\x8D\xFF+-";
// The length is passed because the array holds a NUL: built from the pointer alone, the string
// would end after its first ten bytes. The - 1 drops only the closing terminator. Digits and white
// space are in the set too, being right at one kind of place and wrong at the other.
const std::string NearMisses(NearMissBytes, sizeof NearMissBytes - 1);

const std::vector<BlockFamilyT> Families = {
    {"Valid", 20000, [](std::mt19937 &r, int) { return ValidBlock(r); }, YieldT::OnlyBlocks},
    {"OneByteChanged", 20000, [](std::mt19937 &r, int) { return With(ValidBlock(r), AnyPlace(r), AnyByte(r)); },
     YieldT::Both},
    {"EveryByteAtEveryPlace", DigitBlockBytes * 256,
     [](std::mt19937 &r, int i) {
         // Index 817 is 3 * 256 + 49: byte 49, the digit '1', goes to place 3, where white space
         // belongs, so that block is refused. Counting to DigitBlockBytes * 256 meets each pair of
         // place and byte once.
         return With(ValidBlock(r), static_cast<size_t>(i / 256), static_cast<char>(i % 256));
     },
     YieldT::Both},
    {"EveryWhiteSpaceByteEverywhere", DigitBlockBytes * 6,
     [](std::mt19937 &r, int i) { return With(ValidBlock(r), static_cast<size_t>(i / 6), WhiteSpace[i % 6]); },
     YieldT::Both},
    {"NearMisses", 20000,
     [](std::mt19937 &r, int) {
         std::string b = ValidBlock(r);
         // No change leaves a valid block, and a change may also put a fitting byte in, so this
         // family yields both kinds.
         const int changes = std::uniform_int_distribution<int>(0, 3)(r);
         for (int k = 0; k < changes; ++k)
             b[AnyPlace(r)] = NearMisses[std::uniform_int_distribution<size_t>(0, NearMisses.size() - 1)(r)];
         return b;
     },
     YieldT::Both},
    {"HighBytes", 20000,
     [](std::mt19937 &r, int) {
         // Either way the new byte is 0x80 or above, which is neither a digit nor one of the six
         // white-space bytes. No block of this family can be valid.
         std::string b = ValidBlock(r);
         const size_t at = AnyPlace(r);
         // Half of them the very byte with its high bit set.
         b[at] = std::bernoulli_distribution(0.5)(r)
                     ? static_cast<char>(b[at] | 0x80)
                     : static_cast<char>(std::uniform_int_distribution<int>(0x80, 0xFF)(r));
         return b;
     },
     YieldT::NoBlocks},
    {"AnyBytes", 20000,
     [](std::mt19937 &r, int) {
         // NoBlocks rests on chance here, not on construction: all 32 bytes would have to fit,
         // with a probability of (2/256)^16 * (6/256)^16, less than 2^-198.
         std::string b;
         for (int i = 0; i < DigitBlockBytes; ++i)
             b += AnyByte(r);
         return b;
     },
     YieldT::NoBlocks},
};

class DigitBlockFamilies : public testing::TestWithParam<BlockFamilyT> {};

TEST_P(DigitBlockFamilies, KernelsAgreeWithEachOtherAndThePlainReading)
{
    const BlockFamilyT &family = GetParam();
    const std::string name = family.name;
    // Seeding from the name repeats the same blocks on each run of one build, so a failure can be
    // reproduced; renaming a family changes its blocks. The library's distributions may differ
    // between platforms, so no expectation may rest on a particular block.
    std::seed_seq seed(name.begin(), name.end());
    std::mt19937 random(seed);
    int blocks = 0;
    int failures = 0;
    // Ten failures end the loop, to keep the output readable. `blocks` then falls short of the
    // count, so an OnlyBlocks family may report that as well.
    for (int i = 0; i < family.count && failures < 10; ++i) {
        const std::string bytes = family.make(random, i);
        ASSERT_EQ(bytes.size(), size_t{DigitBlockBytes});
        const OutcomeT plain = PlainReading(bytes);
        blocks += plain.isBlock;
        // Walks through the offsets 0 to 15, so the start of the block moves against a 16-byte
        // boundary from one block to the next.
        const size_t offset = static_cast<size_t>(i % 16);
        std::vector<OutcomeT> got;
        for (const KernelT &kernel : Kernels)
            got.push_back(RunKernel(kernel.run, bytes, offset));
        // Each result is compared with the plain reading, from which it follows that the kernels
        // also agree with one another.
        if (std::all_of(got.begin(), got.end(), [&](const OutcomeT &o) { return o == plain; }))
            continue;
        ++failures;
        std::string outcomes;
        // got[k] belongs to Kernels[k], as the results were pushed in the list's order.
        for (size_t k = 0; k < Kernels.size(); ++k)
            outcomes += std::string(Kernels[k].name) + ": " + testing::PrintToString(got[k]) + ", ";
        ADD_FAILURE() << outcomes << "plain reading: " << testing::PrintToString(plain) << " for \"" << Shown(bytes)
                      << "\" at offset " << offset;
    }
    // A family that yields other than it should tests less than its name says.
    switch (family.yields) {
    case YieldT::OnlyBlocks: EXPECT_EQ(blocks, family.count); break;
    case YieldT::Both:
        EXPECT_GT(blocks, 0);
        EXPECT_LT(blocks, family.count);
        break;
    case YieldT::NoBlocks: EXPECT_EQ(blocks, 0); break;
    }
}

std::string FamilyName(const testing::TestParamInfo<BlockFamilyT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Random, DigitBlockFamilies, testing::ValuesIn(Families), FamilyName);

// Holds all the words, also those the run never reached, so that equality shows a stray write as
// well as a wrong digit.
struct RunOutcomeT {
    int64_t decoded = 0;
    std::vector<uint64_t> words;

    bool operator==(const RunOutcomeT &) const = default;
    friend void PrintTo(const RunOutcomeT &o, std::ostream *os)
    {
        *os << o.decoded << " blocks decoded, words";
        for (const uint64_t w : o.words) {
            // Needs 18 bytes: the blank, sixteen hex digits and the terminator.
            char hex[24];
            std::snprintf(hex, sizeof hex, " %016llX", static_cast<unsigned long long>(w));
            *os << hex;
        }
    }
};

using RunF = int64_t (*)(const char *, int64_t, uint64_t *);

struct RunKernelT {
    const char *name;
    RunF run;

    friend void PrintTo(const RunKernelT &k, std::ostream *os) { *os << k.name; }
};

// Each run kernel, and DigitBlockRun, which picks one of them.
std::vector<RunKernelT> AvailableRunKernels()
{
    std::vector<RunKernelT> kernels = {{"Portable", DigitBlockRunPortable}};
#if defined(__SSE2__)
    kernels.push_back({"Sse2", DigitBlockRunSse2});
#endif
#if defined(KIV_DIGIT_BLOCK_AVX2)
    if (HaveAvx2())
        kernels.push_back({"Avx2", DigitBlockRunAvx2});
#endif
    // Added whatever the processor, so the function that makes the choice is tested on every
    // machine, besides the kernels called directly.
    kernels.push_back({"Chosen", DigitBlockRun});
    return kernels;
}

class DigitBlockRuns : public testing::TestWithParam<RunKernelT> {};

// The run over the blocks, at the very end of an allocation of their own, with
// the words set beforehand to `before`.
RunOutcomeT RunOfBlocks(RunF run, const std::vector<std::string> &blocks, const std::vector<uint64_t> &before)
{
    // `before` must hold at least WordsFor(blocks.size(), ...) words, since the kernel gets no
    // word count. With no blocks and no words both pointers may be null, and the kernel is asked
    // for 0 blocks.
    std::string bytes;
    for (const std::string &b : blocks)
        bytes += b;
    std::vector<char> copy(bytes.begin(), bytes.end());
    // The kernel writes into a copy, so the caller can hand the same `before` to PlainRun.
    RunOutcomeT o{0, before};
    o.decoded = run(copy.data(), static_cast<int64_t>(blocks.size()), o.words.data());
    return o;
}

// The same, block by block with the plain reading.
RunOutcomeT PlainRun(const std::vector<std::string> &blocks, const std::vector<uint64_t> &before)
{
    RunOutcomeT o{0, before};
    for (const std::string &b : blocks) {
        const OutcomeT plain = PlainReading(b);
        if (!plain.isBlock)
            break;
        // Four blocks share a word, the first in its lowest 16 bits: block 5 goes to word 1,
        // shifted by 16. Because the value is ORed in, bits set beforehand survive, and the run
        // kernels are held to the same.
        o.words[static_cast<size_t>(o.decoded / 4)] |= plain.values << (16 * (o.decoded % 4));
        ++o.decoded;
    }
    return o;
}

// Rounds up to whole words: 0 blocks need none, 1 to 4 need one, 5 need two and 13 need four.
std::vector<uint64_t> WordsFor(size_t blocks, uint64_t fill) { return std::vector<uint64_t>((blocks + 3) / 4, fill); }

std::string ShownRun(const std::vector<std::string> &run)
{
    std::string shown;
    for (const std::string &b : run)
        shown += "\"" + Shown(b) + "\" ";
    return shown;
}

TEST_P(DigitBlockRuns, StopsAtTheFirstBytesThatAreNoBlock)
{
    const std::string ones = Block("1111111111111111");
    const std::string fault = With(ones, 7, '2');
    // Blocks 0 to 3 fill word 0, where the zeros of block 1 leave bits 16 to 31 clear, and block 4
    // fills the low quarter of word 1. The valid block after the fault must not be decoded, nor
    // leave a trace in the words.
    const std::vector<std::string> run = {ones, Zeros, ones, ones, ones, fault, ones};
    const RunOutcomeT got = RunOfBlocks(GetParam().run, run, WordsFor(run.size(), 0));
    EXPECT_EQ(got.decoded, 5);
    EXPECT_EQ(got.words, (std::vector<uint64_t>{0xFFFF'FFFF'0000'FFFF, 0x0000'0000'0000'FFFF}));
}

TEST_P(DigitBlockRuns, LeavesWhatItDoesNotDecode)
{
    const RunF run = GetParam().run;
    const std::vector<std::string> two = {Block("1000000000000001"), With(Zeros, 1, '\0')};
    // The first block is 0x8001; ORed onto the preset 0x0100 it makes 0x8101, while the 0x0F00 at
    // the top, in a quarter no block reaches, stays.
    const RunOutcomeT got = RunOfBlocks(run, two, WordsFor(two.size(), 0x0F00'0000'0000'0100));
    EXPECT_EQ(got.decoded, 1);
    EXPECT_EQ(got.words, (std::vector<uint64_t>{0x0F00'0000'0000'8101}));
    EXPECT_EQ(RunOfBlocks(run, {}, {}).decoded, 0);
    // A whole word, and the next two words untouched: one holds no block, the
    // other is past the blocks asked for.
    const std::vector<std::string> five = {Zeros, Zeros, Zeros, Block("0000000000000011"), With(Zeros, 31, '0')};
    std::vector<uint64_t> words = {0x0000'0000'0000'0100, 0x00FF, 0x1234};
    std::vector<char> bytes;
    for (const std::string &b : five)
        bytes.insert(bytes.end(), b.begin(), b.end());
    EXPECT_EQ(run(bytes.data(), 5, words.data()), 4);
    // Block 3 has its last two digits set, so 0xC000 lands in the top quarter of word 0, beside
    // the preset 0x0100. The fifth block ends in a digit where white space is due and adds nothing
    // to 0x00FF.
    EXPECT_EQ(words, (std::vector<uint64_t>{0xC000'0000'0000'0100, 0x00FF, 0x1234}));
}

// Runs of up to 40 blocks, so over several words, at most one of them with a
// byte changed: wherever it is, the run stops at that block.
TEST_P(DigitBlockRuns, AgreesWithThePlainReadingBlockByBlock)
{
    std::mt19937 random(16);
    int failures = 0;
    for (int i = 0; i < 5000 && failures < 10; ++i) {
        std::vector<std::string> run(std::uniform_int_distribution<size_t>(0, 40)(random));
        for (std::string &b : run)
            b = ValidBlock(random);
        // The check for an empty run must come first: size() - 1 would wrap round to a huge index.
        // The byte put in may happen to fit, in which case the whole run decodes; PlainRun settles
        // which it is.
        if (!run.empty() && std::bernoulli_distribution(0.7)(random)) {
            std::string &b = run[std::uniform_int_distribution<size_t>(0, run.size() - 1)(random)];
            b[AnyPlace(random)] = NearMisses[std::uniform_int_distribution<size_t>(0, NearMisses.size() - 1)(random)];
        }
        // Drawn in a statement of its own, so that the order of the two calls is fixed; each gives
        // 32 bits of the word. The mask keeps half of the bits clear, so digits have room to show
        // up among the preset bits.
        const uint64_t high = random();
        const std::vector<uint64_t> before = WordsFor(run.size(), (high << 32 | random()) & 0x5A5A'5A5A'5A5A'5A5A);
        const RunOutcomeT got = RunOfBlocks(GetParam().run, run, before);
        const RunOutcomeT expected = PlainRun(run, before);
        if (got != expected) {
            ++failures;
            ADD_FAILURE() << "got " << testing::PrintToString(got) << ", expected " << testing::PrintToString(expected)
                          << " for " << ShownRun(run);
        }
    }
}

// Every length up to three words and a bit, with a byte that is no digit or no
// white space at every place of every block: the kernels that check a word at
// once must find the fault in any of its blocks, in either half of it.
TEST_P(DigitBlockRuns, StopsAtAFaultAnywhereInAWord)
{
    std::mt19937 random(4);
    int failures = 0;
    for (size_t length = 1; length <= 13 && failures < 10; ++length) {
        for (size_t at = 0; at < length * DigitBlockBytes && failures < 10; ++at) {
            std::vector<std::string> run(length);
            for (std::string &b : run)
                b = ValidBlock(random);
            // A digit where a white-space byte is, or a blank where a digit is.
            std::string &faulty = run[at / DigitBlockBytes];
            // DigitBlockBytes is even, so the parity of `at` also tells digit from white space
            // within the block. With at = 100 the fault is in block 3 at place 4, a digit's place,
            // and gets a blank.
            faulty[at % DigitBlockBytes] = at % 2 == 0 ? ' ' : '1';
            const std::vector<uint64_t> before = WordsFor(length, 0);
            const RunOutcomeT got = RunOfBlocks(GetParam().run, run, before);
            const RunOutcomeT expected = PlainRun(run, before);
            // Confirms that the fault planted is one the plain reading sees, in the very block
            // intended; otherwise the comparison below would prove little.
            ASSERT_EQ(expected.decoded, static_cast<int64_t>(at / DigitBlockBytes));
            if (got != expected) {
                ++failures;
                ADD_FAILURE() << "got " << testing::PrintToString(got) << ", expected "
                              << testing::PrintToString(expected) << " for " << ShownRun(run);
            }
        }
    }
}

// Fewer blocks asked for than there are: the run stops there, whole words or
// not, and reads no byte past them (the sanitizer build would see it).
TEST_P(DigitBlockRuns, DecodesNoMoreThanAskedFor)
{
    std::mt19937 random(9);
    std::vector<std::string> run(12);
    for (std::string &b : run)
        b = ValidBlock(random);
    for (size_t asked = 0; asked <= run.size(); ++asked) {
        // Only the blocks asked for are copied, so the allocation ends with the last of them and a
        // kernel that works a whole word at a time has nothing to read beyond it.
        const std::vector<std::string> first(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(asked));
        const std::vector<uint64_t> before = WordsFor(asked, 0);
        const RunOutcomeT got = RunOfBlocks(GetParam().run, first, before);
        EXPECT_EQ(got, PlainRun(first, before)) << asked << " blocks asked for";
        // Every block is valid, so nothing but the count may end the run.
        EXPECT_EQ(got.decoded, static_cast<int64_t>(asked));
    }
}

std::string RunKernelName(const testing::TestParamInfo<RunKernelT> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kernels, DigitBlockRuns, testing::ValuesIn(AvailableRunKernels()), RunKernelName);

} // namespace
