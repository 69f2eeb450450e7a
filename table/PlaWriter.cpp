/*
 * Turns a truth table into PLA text, for a string or for a file. Both ways share one formatter,
 * which writes the header, the ON-set, the don't-cares and the end mark in that order and passes
 * its buffer on to a sink. A sink that returns false ends the output, and the file way reports
 * that as a failed save.
 */
#include "table/PlaWriter.h"

#include "table/io/AtomicReplace.h"

namespace {

// Formats the PLA a megabyte at a time for `sink`, which returns false when
// it could not take the bytes; a table of 2^30 rows may have that many lines.
template <typename SinkF>
bool WritePla(const TruthTableT &table, const std::vector<PlaCubeT> *onCubes, const PlaNamesT &names, SinkF &&sink)
{
    constexpr size_t Capacity = size_t{1} << 20;
    const int32_t n = table.VarCount();
    std::string buffer;
    buffer.reserve(Capacity + 64);
    bool ok = true;
    const auto flush = [&](bool always) {
        // After a refusal ok stays false and the sink is not called again, but the buffer is still
        // emptied, so it cannot pile up.
        if ((always || buffer.size() >= Capacity) && !buffer.empty()) {
            ok = ok && sink(buffer.data(), buffer.size());
            buffer.clear();
        }
        return ok;
    };

    buffer += ".i " + std::to_string(n) + "\n.o 1\n.ilb";
    for (int32_t k = 0; k < n; ++k) {
        buffer += ' ';
        buffer += names.inputs.size() == static_cast<size_t>(n) ? names.inputs[static_cast<size_t>(k)]
                                                                : "X" + std::to_string(k + 1);
        flush(false);
    }
    buffer += "\n.ob " + (names.output.empty() ? std::string("F") : names.output) + "\n.type fd\n";
    // The count stands ahead of the cubes, so it must match the lines written below: 2 cubes and 3
    // don't-care rows give ".p 5".
    const int64_t onTerms = onCubes ? static_cast<int64_t>(onCubes->size()) : table.CountValue(true);
    buffer += ".p " + std::to_string(onTerms + table.DontCareCount()) + "\n";

    const auto cube = [&](uint32_t care, uint32_t value, char output) {
        for (int32_t k = 0; k < n; ++k) {
            // X1 is the highest bit of the row number. With n = 3, care 6 and value 4 come out as
            // "10-", and row 5 with every bit cared for as "101".
            const uint32_t bit = uint32_t{1} << (n - 1 - k);
            buffer += (care & bit) == 0 ? '-' : (value & bit) != 0 ? '1' : '0';
        }
        buffer += ' ';
        buffer += output;
        buffer += '\n';
        return flush(false);
    };
    const uint32_t all = static_cast<uint32_t>(table.TableRows() - 1);
    if (onCubes) {
        for (const PlaCubeT &c : *onCubes)
            if (!cube(c.care & all, c.value & c.care & all, '1'))
                break;
    } else {
        table.ForEachRowWithValue(true, [&](int64_t row) { return cube(all, static_cast<uint32_t>(row), '1'); });
    }
    // LoadPla takes a row both ON and DC as a don't-care, so the cubes of `onCubes` may run over
    // these rows.
    table.ForEachDontCare([&](int64_t row) { return cube(all, static_cast<uint32_t>(row), '-'); });
    buffer += ".e\n";
    return flush(true);
}

} // namespace

std::string PlaText(const TruthTableT &table, const std::vector<PlaCubeT> *onCubes, const PlaNamesT &names)
{
    std::string text;
    WritePla(table, onCubes, names, [&](const char *bytes, size_t n) {
        text.append(bytes, n);
        return true;
    });
    return text;
}

SaveResultT SavePla(const std::string &path, const TruthTableT &table, const std::vector<PlaCubeT> *onCubes,
                    const PlaNamesT &names)
{
    // The first field is saveFailed, so true marks a failure.
    if (table.Empty())
        return {true, "no table to write"};
    if (path.empty())
        return {true, "no file name"};
    const ReplaceResultT replaced = AtomicReplace(
        path,
        [&](int fd, WrittenFileT) {
            return WritePla(table, onCubes, names,
                            [fd](const char *bytes, size_t n) { return WriteAllBytes(fd, bytes, n); });
        },
        NonRegularTargetT::Refuse);
    if (replaced.Failed())
        return {true, replaced.reason};
    return {};
}
