// libFuzzer target: the PLA reader. A failed read leaves no table and names
// its line; a good one, written out as a PLA again, reads back to the same
// rows, ON, OFF and don't-care alike, and the same names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table/PlaReader.h"
#include "table/PlaWriter.h"

namespace {

// Larger tables only cost time per input; the unit tests cover them.
constexpr int MaxFuzzedVarCount = 14;

[[noreturn]] void Fail(const char *what)
{
    __builtin_printf("PLA reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    TruthTableT table;
    PlaNamesT names;
    const LoadResultT got = LoadPlaFromText(text, table, &names);
    if (got.loadFailed) {
        if (!table.Empty() || !names.inputs.empty())
            Fail("a failed read left a table or names");
        if (got.reason.rfind("line ", 0) != 0 && got.reason.rfind("no .i", 0) != 0 &&
            got.reason.rfind("not enough memory", 0) != 0)
            Fail("a reason names no line");
        return 0;
    }
    if (table.Empty())
        Fail("a good read left no table");
    if (table.VarCount() > MaxFuzzedVarCount)
        return 0;
    TruthTableT again;
    PlaNamesT namesAgain;
    const LoadResultT reread = LoadPlaFromText(PlaText(table, nullptr, names), again, &namesAgain);
    if (reread.loadFailed || again.VarCount() != table.VarCount())
        Fail("the PLA written does not read");
    for (int64_t r = 0; r < table.TableRows(); ++r)
        if (again.RowValue(r) != table.RowValue(r))
            Fail("the PLA written reads to another function");
    if (!names.inputs.empty() && namesAgain.inputs != names.inputs)
        Fail("the names written read back otherwise");
    return 0;
}
