// libFuzzer target: the table loader against the plain stream reader. Both
// must agree on good or failed, on the reason and on every function value,
// a don't-care included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "reference/ReferenceLoader.h"
#include "table/TableLoader.h"

namespace {

// Larger tables only cost time per input (both readers fill 2^N rows); the
// unit tests cover them.
constexpr int MaxFuzzedVarCount = 14;

[[noreturn]] void Disagree(const char *what)
{
    __builtin_printf("loader and reference disagree on %s\n", what);
    std::abort();
}

// A message must be fit for a terminal: no control byte, and what it quotes
// of the file cut short.
[[noreturn]] void Unfit(std::string_view message)
{
    __builtin_printf("a message holds a control byte or is too long: %zu bytes\n", message.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::istringstream probe{std::string(text)};
    int n = 0;
    if ((probe >> n) && n > MaxFuzzedVarCount)
        return 0;

    TruthTableT fast;
    const LoadResultT got = LoadTableFromText(text, fast);

    std::istringstream in{std::string(text)};
    TruthTableT reference;
    const LoadResultT expected = ReferenceLoadTable(in, reference);
    if (got.loadFailed != expected.loadFailed)
        Disagree("good or failed");
    if (got.reason != expected.reason)
        Disagree("the reason");
    for (const std::string_view message : {std::string_view(got.reason), std::string_view(got.stoppedAt)})
        if (message.size() > 400 ||
            std::ranges::any_of(message, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
            Unfit(message);
    if (fast.VarCount() != reference.VarCount())
        Disagree("the variable count");
    for (int64_t r = 0; r < fast.TableRows(); ++r)
        if (fast.RowValue(r) != reference.RowValue(r))
            Disagree("a function value");
    return 0;
}
