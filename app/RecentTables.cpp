/*
 * Keeps the list under one settings key; each change reads the stored list, alters that copy and
 * writes it back whole, so no state is held between calls.
 */
#include "app/RecentTables.h"

#include <QSettings>

namespace {

constexpr const char *Key = "recentTables";

QSettings Settings() { return QSettings("kiv-zerarodar", "kiv"); }

} // namespace

QStringList RecentTablesT::List() const { return Settings().value(Key).toStringList(); }

void RecentTablesT::Add(const QString &path)
{
    QStringList list = List();
    // Keeps a path opened again from being listed twice.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > MaxCount)
        list.removeLast();
    Settings().setValue(Key, list);
}

void RecentTablesT::Remove(const QString &path)
{
    QStringList list = List();
    list.removeAll(path);
    Settings().setValue(Key, list);
}
