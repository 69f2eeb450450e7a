/*
 * Evaluates each formula that a presentation tells and compares it with the table row by row.
 * CheckFormulas hands `tell` a CheckerT, which writes its findings straight into the FormulaCheckT
 * being built, and Text words them afterwards. The first formula to fail settles the verdict.
 */
#include "describe/FormulaCheck.h"

#include "describe/FormulaEvaluator.h"
#include "table/TruthTable.h"

#include <vector>

namespace {

// Holds the table and the check by reference, so both must outlive it.
class CheckerT : public FormulaVisitorT {
public:
    CheckerT(const TruthTableT &table, FormulaCheckT &check) : table(table), check(check) {}

    void Formula(const std::string &name, const DescribeT &describe) override
    {
        // Without this, a later formula that equals F would replace the failure with Equal.
        if (check.Failed())
            return;
        ++check.formulas;
        names.push_back(name);
        FormulaEvaluatorT evaluator(table.VarCount());
        describe(evaluator);
        std::vector<uint64_t> values;
        if (!evaluator.Evaluate(values)) {
            check.verdict = FormulaCheckT::VerdictT::Unreadable;
            check.name = name;
            check.problem = evaluator.Problem();
            return;
        }
        for (int64_t row = 0; row < table.TableRows(); ++row) {
            // Row 130 is bit 2 of word 2: 130 >> 6 is 2 and 130 & 63 is 2.
            const bool value = (values[static_cast<size_t>(row) >> 6] >> (row & 63)) & 1;
            // A formula may take either value on a don't-care, so a mismatch there does not count.
            if (value != table.Value(row) && !table.IsDontCare(row)) {
                check.verdict = FormulaCheckT::VerdictT::Differs;
                check.name = name;
                check.row = row;
                check.formulaValue = value;
                return;
            }
        }
        check.verdict = FormulaCheckT::VerdictT::Equal;
    }

    void Summary(const std::string &text) override { summary = text; }

    // The formulas' names joined, unless the presentation said otherwise.
    std::string Together() const
    {
        if (!summary.empty())
            return summary;
        std::string text;
        // Two names give "a and b", three give "a, b and c"; a single unnamed formula gives "".
        for (size_t i = 0; i < names.size(); ++i)
            text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
        return text;
    }

private:
    const TruthTableT &table;
    FormulaCheckT &check;
    std::vector<std::string> names;
    std::string summary;
};

} // namespace

std::string FormulaCheckT::Text() const
{
    const std::string which = name.empty() ? "" : name + ": ";
    const std::string all = std::to_string(rows) + (specifiedOnly ? " specified rows." : " rows.");
    switch (verdict) {
    case VerdictT::Equal:
        // With several formulas the sentence needs `summary`, which CheckFormulas fills in after
        // the last one has been told.
        return formulas > 1 ? "Checked: " + summary + ", each equal to F on all " + all
                            : "Checked: equal to F on all " + all;
    case VerdictT::Differs:
        // The table's value is not stored: on a specified row that differs it can only be the
        // opposite of formulaValue.
        return "Check failed: " + which + "row " + std::to_string(row) + " gives " + (formulaValue ? "1" : "0") +
               ", the table has " + (formulaValue ? "0" : "1") + ".";
    case VerdictT::Unreadable: return "Check failed: " + which + "the formula cannot be read (" + problem + ").";
    case VerdictT::Refused: return "Not checked: " + problem + ".";
    case VerdictT::TooLarge: break;
    }
    return "Not checked: too large.";
}

FormulaCheckT CheckFormulas(const TruthTableT &table, const std::function<void(FormulaVisitorT &visitor)> &tell,
                            bool drawingCut)
{
    FormulaCheckT check;
    check.rows = table.TableRows() - table.DontCareCount();
    check.specifiedOnly = table.HasDontCares();
    // The verdict is still its initial TooLarge here. It also stays so when `tell` gives no
    // formula, since only CheckerT::Formula changes it.
    if (drawingCut || table.Empty() || table.VarCount() > FormulaEvaluatorT::MaxVarCount)
        return check;
    CheckerT checker(table, check);
    tell(checker);
    // Has to follow `tell`: the names and the presentation's own summary are complete only then.
    check.summary = checker.Together();
    return check;
}
