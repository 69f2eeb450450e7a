// libFuzzer target: the formula reader, its printer and the word-parallel
// evaluation. Any input must read or fail with a column inside the text; a
// formula that reads must print with full parentheses into text that reads
// back to the same tree, and both must give the same function as the plain
// row-by-row evaluation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reference/RowByRowEvaluator.h"
#include "table/FormulaParser.h"
#include "table/FormulaPrinter.h"
#include "table/FormulaProgram.h"

namespace {

// Larger tables only cost time per input; the unit tests cover them.
constexpr int32_t MaxFuzzedVarCount = 12;
// Node evaluations the row-by-row check may spend on one input; past it, it
// looks at rows spread evenly over the table.
constexpr int64_t RowByRowBudget = int64_t{1} << 22;

[[noreturn]] void Fail(const char *what)
{
    __builtin_printf("%s\n", what);
    std::abort();
}

int32_t Nesting(const std::string &text)
{
    int32_t depth = 0, deepest = 0;
    for (const char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// A message fit for a terminal: no control byte, and what it quotes of the
// text cut short, so a line of a few hundred bytes at most.
bool Printable(std::string_view message)
{
    return message.size() <= 400 &&
           std::ranges::none_of(message, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const FormulaParseResultT result = ParseFormula(text);
    if (result.parseFailed) {
        if (!result.formula.Empty())
            Fail("a failed read left a formula");
        // A column counts characters, at most one a byte, and may name the end.
        if (result.errorColumn < 1 || static_cast<size_t>(result.errorColumn) > size + 1)
            Fail("the error's column lies outside the text");
        if (result.error.rfind("column " + std::to_string(result.errorColumn) + ": ", 0) != 0)
            Fail("the error text does not start with its column");
        if (!Printable(result.error))
            Fail("the error text holds a control byte or is too long");
        return 0;
    }
    if (!result.error.empty() || result.errorColumn != 0)
        Fail("a formula that reads has an error");

    const FormulaT &formula = result.formula;
    const std::string printed = PrintFormula(formula);
    const FormulaParseResultT again = ParseFormula(printed);
    if (again.parseFailed) {
        // Full parentheses around a long chain nest as deep as it is long.
        if (Nesting(printed) > MaxFormulaNesting &&
            again.error.ends_with("parentheses nested deeper than " + std::to_string(MaxFormulaNesting)))
            return 0;
        Fail("the printed formula does not read back");
    }
    if (PrintFormula(again.formula) != printed)
        Fail("the printed formula reads back to another tree");
    if (again.formula.VarCount() != formula.VarCount() || again.formula.NodeCount() != formula.NodeCount())
        Fail("the printed formula reads back to another size");
    if (formula.VarCount() > MaxFuzzedVarCount)
        return 0;

    TruthTableT fast;
    EvaluateFormula(formula, fast);
    TruthTableT reprinted;
    EvaluateFormula(again.formula, reprinted);
    if (fast.VarCount() != formula.VarCount() || reprinted.VarCount() != formula.VarCount())
        Fail("the table has another variable count");
    for (int64_t w = 0; w < fast.WordCount(); ++w)
        if (fast.Word(w) != reprinted.Word(w))
            Fail("the printed formula gives another function");

    const int64_t stride = std::max<int64_t>(1, int64_t{fast.TableRows()} * formula.NodeCount() / RowByRowBudget);
    std::vector<uint8_t> values;
    for (int64_t row = 0; row < fast.TableRows(); row += stride)
        if (fast.Value(row) != EvaluateRow(formula, row, values))
            Fail("the word-parallel and the row-by-row evaluation disagree");
    if (fast.Value(fast.TableRows() - 1) != EvaluateRow(formula, fast.TableRows() - 1, values))
        Fail("the word-parallel and the row-by-row evaluation disagree on the last row");
    return 0;
}
