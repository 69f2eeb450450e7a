#include "app/StatusTexts.h"

#include "app/TableDocument.h"
#include "table/TruthTable.h"

namespace {

QString Counted(int64_t count, const char *one, const char *many)
{
    return QString::number(count) + ' ' + (count == 1 ? one : many);
}

} // namespace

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
    if (!lastLoad.stoppedAt.empty())
        read += "; reading stopped at " + QString::fromStdString(lastLoad.stoppedAt);
    return read;
}

QString RowStatus(const TruthTableT &table, int64_t gridRow)
{
    if (table.Empty() || gridRow < 1 || gridRow > table.TableRows())
        return {};
    QString names, values;
    for (int column = 0; column < table.VarCount(); ++column) {
        names += (column ? " " : "") + QString::fromStdString(table.CellText(column, 0));
        values += (column ? " " : "") + QString::fromStdString(table.CellText(column, gridRow));
    }
    return QString("row %1 of %2: %3 = %4, F = %5")
        .arg(gridRow)
        .arg(table.TableRows())
        .arg(names, values, QString::fromStdString(table.CellText(table.VarCount(), gridRow)));
}
