/*
 * Reads a PLA text of one output into a truth table. LoadPla gathers a file into one string and
 * passes it to LoadPlaFromText, which empties the table, runs ReadPla and empties the table again
 * if that fails. ReadPla goes line by line: .i lays out the table, .type chooses which sets the
 * cubes give, and a cube becomes a pair of care and value bits that PlaSetsT spreads over the
 * table's 64-row words. A row given both to the OFF-set and to another set ends the reading with
 * an error.
 */
#include "table/PlaReader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

LoadResultT Failure(std::string reason) { return {true, std::move(reason), {}}; }

LoadResultT LineFailure(int64_t line, const std::string &reason)
{
    return Failure("line " + std::to_string(line) + ": " + reason);
}

// The range from tab to carriage return makes lines ending in CR LF read like any others, whatever
// the locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The tokens are views into the caller's text and hold only as long as it does. Blanks at the end
// of a line add no empty token.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

// The number must fill the token, so 4x fails, as do +4 and a value too big for 64 bits. A minus
// sign passes, so callers check the range themselves.
bool ParseCount(std::string_view token, int64_t &out)
{
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
    return error == std::errc() && end == token.data() + token.size();
}

// Bit j of a row's low six bits is set in the rows of these patterns.
constexpr uint64_t LowBitRows[6] = {0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                    0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};

enum class SetT { On, DontCare, Off };

// The sets as they are read: ON in the table's values, DC as its don't-cares
// (so a row of both reads as a don't-care), OFF in a column of its own, made
// only for a type that gives it.
class PlaSetsT {
public:
    // The table must be laid out already, as the OFF column gets as many words as the table has.
    PlaSetsT(TruthTableT &table, bool withOff) : table(table)
    {
        if (withOff) {
            // calloc gives zeroed words, so the OFF-set starts empty; FreeT pairs it with free.
            off.reset(static_cast<uint64_t *>(std::calloc(static_cast<size_t>(table.WordCount()), sizeof(uint64_t))));
            if (!off)
                throw std::bad_alloc();
        }
    }

    // Adds the rows whose bits under `care` are `value` to the set; -1, or a
    // row that is then in the OFF-set and another.
    int64_t Add(SetT set, uint32_t care, uint32_t value)
    {
        const int32_t n = table.VarCount();
        const int low = std::min(n, 6);
        // One mask serves all the words of the cube, as the low six bits of a row are its place
        // within a word. Starting from RowsOfWord(0) keeps a table of fewer than 64 rows to the
        // rows it has.
        uint64_t mask = table.RowsOfWord(0);
        for (int j = 0; j < low; ++j)
            if ((care >> j) & 1u)
                mask &= ((value >> j) & 1u) ? LowBitRows[j] : ~LowBitRows[j];
        // The higher bits choose the words. With 8 variables and care and value both 0x41,
        // highValue is 1 and free is 2, so words 1 and 3 get the mask LowBitRows[0]. value must
        // have no bits outside care, or a free bit would be stuck at 1.
        const uint32_t highCare = care >> 6;
        const uint32_t highValue = value >> 6;
        const uint32_t free = n > 6 ? ~highCare & ((uint32_t{1} << (n - 6)) - 1) : 0;
        // Every word index with the cube's high bits: the subsets of `free`.
        uint32_t subset = 0;
        do {
            // A clash stops with the earlier words already changed; ReadPla then fails and the
            // table is cleared.
            const int64_t clash = AddWord(set, static_cast<int64_t>(highValue | subset), mask);
            if (clash >= 0)
                return clash;
            // Steps to the next larger subset and comes back to 0 after the last: for free 0b101
            // the run is 0, 1, 4, 5, then 0. With free 0 the body runs once.
            subset = (subset - free) & free;
        } while (subset != 0);
        return -1;
    }

    // The rows of no set given become don't-cares.
    void RestAreDontCares()
    {
        for (int64_t w = 0; w < table.WordCount(); ++w) {
            const uint64_t given = table.Word(w) | table.DontCareWord(w) | (off ? off[static_cast<size_t>(w)] : 0);
            // RowsOfWord keeps bits past the last row from being counted as rows not given.
            const uint64_t rest = table.RowsOfWord(w) & ~given;
            if (rest != 0)
                table.SetDontCareWord(w, table.DontCareWord(w) | rest);
        }
    }

private:
    int64_t AddWord(SetT set, int64_t w, uint64_t mask)
    {
        uint64_t clash = 0;
        switch (set) {
        case SetT::On:
            clash = off ? off[static_cast<size_t>(w)] & mask : 0;
            table.SetWord(w, table.Word(w) | mask);
            break;
        case SetT::DontCare:
            clash = off ? off[static_cast<size_t>(w)] & mask : 0;
            table.SetDontCareWord(w, table.DontCareWord(w) | mask);
            break;
        case SetT::Off:
            // Needs the OFF column, which is there because ReadPla adds OFF cubes only when the
            // type has an OFF-set.
            clash = (table.Word(w) | table.DontCareWord(w)) & mask;
            off[static_cast<size_t>(w)] |= mask;
            break;
        }
        // The lowest clashing bit names the row: bit 3 of word 2 is row 131.
        return clash != 0 ? w * 64 + std::countr_zero(clash) : -1;
    }

    struct FreeT {
        void operator()(uint64_t *p) const { std::free(p); }
    };
    TruthTableT &table;
    std::unique_ptr<uint64_t[], FreeT> off;
};

// The defaults mean fd, which holds when the text has no .type.
struct TypeT {
    bool on = true;
    bool dontCare = true;
    bool off = false;
};

bool ParseType(std::string_view name, TypeT &type)
{
    if (name != "f" && name != "fd" && name != "fr" && name != "fdr")
        return false;
    // on keeps its default, as all four names contain f.
    type.dontCare = name.find('d') != std::string_view::npos;
    type.off = name.find('r') != std::string_view::npos;
    return true;
}

// Keywords that change what the cubes mean, past what one binary output has.
bool Unsupported(std::string_view keyword)
{
    return keyword == ".mv" || keyword == ".kiss" || keyword == ".phase" || keyword == ".pair" ||
           keyword == ".symbolic" || keyword == ".symbolic-output" || keyword == ".label";
}

// On failure, or when std::bad_alloc is thrown, the table may be left partly filled;
// LoadPlaFromText deals with both.
LoadResultT ReadPla(std::string_view text, TruthTableT &table, PlaNamesT &names)
{
    int32_t n = 0;
    TypeT type;
    bool typeGiven = false;
    bool cubeSeen = false;
    std::unique_ptr<PlaSetsT> sets;
    // Makes the sets at the first cube that counts. By then .i has laid out the table and .type
    // can no longer change, so the size of the OFF column and whether it is needed are settled.
    const auto setsFor = [&]() -> PlaSetsT & {
        if (!sets)
            sets = std::make_unique<PlaSetsT>(table, type.off);
        return *sets;
    };

    int64_t lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        // On a last line without a newline find gives npos, which min turns into the end of the
        // text; at then lies past the end and the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // A # cuts the line wherever it stands, so a cube may have a remark after it.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty())
            continue;
        const std::string_view keyword = tokens[0];

        if (keyword[0] == '.') {
            // What follows is not looked at, not even for errors.
            if (keyword == ".e" || keyword == ".end")
                break;
            if (keyword == ".i") {
                int64_t count = 0;
                // n stays 0 until .i is read, so it doubles as the flag. Laying the table out
                // again could leave an OFF column of the wrong size.
                if (n != 0)
                    return LineFailure(lineNumber, "a second .i");
                if (tokens.size() != 2 || !ParseCount(tokens[1], count))
                    return LineFailure(lineNumber, ".i needs the number of inputs");
                if (count < 1 || count > TruthTableT::MaxVarCount)
                    return LineFailure(lineNumber, ".i " + std::to_string(count) + " out of range 1.." +
                                                       std::to_string(TruthTableT::MaxVarCount));
                n = static_cast<int32_t>(count);
                table.Reset(n);
            } else if (keyword == ".o") {
                int64_t count = 0;
                if (tokens.size() != 2 || !ParseCount(tokens[1], count))
                    return LineFailure(lineNumber, ".o needs the number of outputs");
                // A text without .o is held to one output too, by the number of values each cube
                // must have.
                if (count != 1)
                    return LineFailure(lineNumber, std::to_string(count) + " outputs; only a PLA of one output "
                                                                           "(.o 1) can be read as a truth table");
            } else if (keyword == ".ilb") {
                if (n == 0)
                    return LineFailure(lineNumber, ".ilb before .i");
                if (tokens.size() - 1 != static_cast<size_t>(n))
                    return LineFailure(lineNumber, ".ilb gives " + std::to_string(tokens.size() - 1) + " names for " +
                                                       std::to_string(n) + " inputs");
                names.inputs.assign(tokens.begin() + 1, tokens.end());
            } else if (keyword == ".ob") {
                if (tokens.size() != 2)
                    return LineFailure(lineNumber,
                                       ".ob gives " + std::to_string(tokens.size() - 1) + " names for 1 output");
                names.output = tokens[1];
            } else if (keyword == ".p") {
                int64_t count = 0;
                if (tokens.size() != 2 || !ParseCount(tokens[1], count) || count < 0)
                    return LineFailure(lineNumber, ".p needs the number of cubes");
            } else if (keyword == ".type") {
                // Cubes before this line were already sorted by the default type, and the sets may
                // have been made for it.
                if (cubeSeen || typeGiven)
                    return LineFailure(lineNumber, cubeSeen ? ".type after the first cube" : "a second .type");
                if (tokens.size() != 2 || !ParseType(tokens[1], type))
                    return LineFailure(lineNumber, ".type is none of f, fd, fr and fdr");
                typeGiven = true;
            } else if (Unsupported(keyword)) {
                return LineFailure(lineNumber, std::string(keyword) + " is not read: only binary inputs and one "
                                                                      "output are");
            }
            // Other keywords carry nothing the function needs, as espresso
            // passes them by.
            continue;
        }

        if (n == 0)
            return LineFailure(lineNumber, "a cube before .i");
        cubeSeen = true;
        // Blanks and bars only separate, so "1-0 1", "1-0|1" and "1 - 0 1" all become 1-01.
        std::string values;
        for (const char c : line)
            if (!IsBlank(c) && c != '|')
                values += c;
        if (values.size() != static_cast<size_t>(n) + 1)
            return LineFailure(lineNumber, "the cube has " + std::to_string(values.size()) + " values; .i " +
                                               std::to_string(n) + " and one output need " + std::to_string(n + 1));
        // For n = 3 the cube 1-01 gives care 0b101 and value 0b100, which are rows 4 and 6. A "-"
        // leaves its bit out of both.
        uint32_t care = 0;
        uint32_t value = 0;
        for (int32_t k = 0; k < n; ++k) {
            const char c = values[static_cast<size_t>(k)];
            // Input k + 1 is X(k + 1): bit n - 1 - k of the row.
            const uint32_t bit = uint32_t{1} << (n - 1 - k);
            if (c == '0' || c == '1') {
                care |= bit;
                value |= c == '1' ? bit : 0;
            } else if (c != '-') {
                return LineFailure(lineNumber, "input " + std::to_string(k + 1) + " of the cube is none of 0, 1 and -");
            }
        }
        const char output = values.back();
        SetT set = SetT::On;
        bool inSet = false;
        // 4, 3 and 2 are read as 1, 0 and -, while ~ puts the cube in no set.
        if (output == '1' || output == '4') {
            inSet = type.on;
        } else if (output == '0' || output == '3') {
            set = SetT::Off;
            inSet = type.off;
        } else if (output == '-' || output == '2') {
            set = SetT::DontCare;
            inSet = type.dontCare;
        } else if (output != '~') {
            return LineFailure(lineNumber, "the output of the cube is none of 1, 0, -, ~, 2, 3 and 4");
        }
        // A cube of a set the type leaves out is checked for form but changes nothing: under fd,
        // an output of 0 does not clear rows that another cube turned on.
        if (!inSet)
            continue;
        const int64_t clash = setsFor().Add(set, care, value);
        if (clash >= 0)
            return LineFailure(lineNumber, "row " + std::to_string(clash) + " is both in the " +
                                               (set == SetT::DontCare ? "DC-set" : "ON-set") + " and the OFF-set");
    }
    if (n == 0)
        return Failure("no .i: the number of inputs is not given");
    // For f and fd the rows that no cube names stay as Reset left them. Going through setsFor
    // covers a text in which no cube counted, where the sets are not made yet.
    if (type.off)
        setsFor().RestAreDontCares();
    return {};
}

} // namespace

bool IsPlaPath(std::string_view path)
{
    // Keeps size() - 4 from wrapping round on a short path.
    if (path.size() < 4)
        return false;
    std::string extension(path.substr(path.size() - 4));
    // Only A to Z are folded, whatever the locale, so .PLA and .Pla match too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".pla";
}

LoadResultT LoadPlaFromText(std::string_view text, TruthTableT &table, PlaNamesT *names)
{
    table.Clear();
    PlaNamesT read;
    LoadResultT result;
    try {
        result = ReadPla(text, table, read);
    } catch (const std::bad_alloc &) {
        result = Failure("not enough memory for the table");
    }
    // Whatever had been read is dropped, so a failure gives the caller an empty table and empty
    // names.
    if (result.loadFailed) {
        table.Clear();
        read = {};
    }
    if (names)
        *names = std::move(read);
    return result;
}

LoadResultT LoadPla(const std::string &path, TruthTableT &table, PlaNamesT *names)
{
    // Done before the file is opened, so that one that cannot be read leaves no old rows or names
    // behind.
    table.Clear();
    if (names)
        *names = {};
    std::string reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return Failure(reason);
    std::string text;
    try {
        char chunk[1 << 16];
        ssize_t got = 0;
        // read gives 0 at the end of the file; a call interrupted by a signal is made again.
        while ((got = read(fd, chunk, sizeof chunk)) != 0) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            text.append(chunk, static_cast<size_t>(got));
        }
        if (got < 0) {
            close(fd);
            return Failure("cannot read the file");
        }
    } catch (const std::bad_alloc &) {
        // append can run out of memory while the file is open, so the exception is caught here,
        // where fd can still be closed.
        close(fd);
        return Failure("not enough memory for the file");
    }
    close(fd);
    return LoadPlaFromText(text, table, names);
}
