/*
 * Words the state of a table, its last load and its minimal forms as short texts for display. The
 * functions keep no state of their own, and an empty string means there is nothing to say. Counts
 * are written through one grouping function so that they look alike in these texts.
 */
#include "app/StatusTexts.h"

#include "app/TableDocument.h"
#include "describe/DerivedResults.h"
#include "describe/MdnfFormulas.h"
#include "describe/MinimalNormalForms.h"
#include "table/TruthTable.h"

#include <algorithm>

namespace {

QString Counted(int64_t count, const char *one, const char *many)
{
    return GroupedNumber(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

QString GroupedNumber(int64_t number)
{
    // Negating as unsigned gives the right magnitude even for the lowest int64_t, whose negation
    // does not fit the signed type.
    const QString digits = QString::number(number < 0 ? -static_cast<uint64_t>(number) : number);
    if (digits.size() < 5)
        return number < 0 ? "-" + digits : digits;
    QString grouped;
    for (qsizetype k = 0; k < digits.size(); ++k) {
        // A space goes where the digits left are a multiple of three: 12345 becomes "12 345",
        // while 1234 has returned above ungrouped.
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += ' ';
        grouped += digits[k];
    }
    return number < 0 ? "-" + grouped : grouped;
}

QString TableCounts(const TruthTableT &table)
{
    QString counts = Counted(table.VarCount(), "variable", "variables") + ", " +
                     Counted(table.CountValue(true), "row", "rows") + " with F = 1";
    if (table.HasDontCares())
        counts += ", " + Counted(table.DontCareCount(), "don't-care", "don't-cares");
    return counts;
}

QString LoadReport(const TTableDocument &document)
{
    const LoadResultT &lastLoad = document.LastLoad();
    if (!document.HasTable())
        return "Cannot load " + document.Name() + ": " + QString::fromStdString(lastLoad.reason);
    QString read = document.Name() + ": " + TableCounts(document.Table());
    // A load can stop early and still leave a table, so the counts are then followed by the place
    // where reading ended.
    if (!lastLoad.stoppedAt.empty())
        read += "; reading stopped at " + QString::fromStdString(lastLoad.stoppedAt);
    return read;
}

QString RowStatus(const TruthTableT &table, int64_t gridRow)
{
    // Grid row 0 holds the column names, so table rows start at 1 and the number shown is one
    // less.
    if (table.Empty() || gridRow < 1 || gridRow > table.TableRows())
        return {};
    QString names, values;
    for (int column = 0; column < table.VarCount(); ++column) {
        names += (column ? " " : "") + QString::fromStdString(table.CellText(column, 0));
        values += (column ? " " : "") + QString::fromStdString(table.CellText(column, gridRow));
    }
    return QString("row %1: %2 = %3, F = %4")
        .arg(GroupedNumber(gridRow - 1), names, values,
             QString::fromStdString(table.CellText(table.VarCount(), gridRow)));
}

QString WindowTitle(const QString &tableName, bool modified, const QString &programName)
{
    if (tableName.isEmpty())
        return programName;
    const QString after = QString(modified ? "*" : "") + " - " + programName;
    QString name = tableName;
    if (name.size() + after.size() > MaxTitleLength) {
        const QString cut = "...";
        // Only the table's name is shortened, never the mark or the program's name; it keeps at
        // least one character even if the title then exceeds the limit.
        name = name.left(std::max<qsizetype>(1, MaxTitleLength - after.size() - cut.size())) + cut;
    }
    return name + after;
}

QString MdnfBesideMinimum(const TruthTableT &table, DerivedResultsT &derived)
{
    // Above QuickMinimumVarCount the minimum is used only if it has already been found, so asking
    // for this text does not start a long search.
    const int32_t n = table.VarCount();
    if (table.Empty() || n > MaxMinimalFormsVarCount ||
        (n > QuickMinimumVarCount && !derived.HasMinimalForms(table, true)))
        return {};
    const std::optional<int64_t> formLiterals = MdnfLiteralCount(table);
    if (!formLiterals)
        return {};
    const MinimalFormsT &minimal = derived.MinimalForms(table, true);
    // A minimum not proven is no minimum to compare with.
    if (!minimal.proven)
        return {};
    return QString("This form has %1; a minimal DNF has %2 (Tools > Minimal DNF).")
        .arg(GroupedNumber(*formLiterals) + (*formLiterals == 1 ? " literal" : " literals"),
             GroupedNumber(minimal.literals));
}
