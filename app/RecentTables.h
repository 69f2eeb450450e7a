#pragma once

#include <QString>
#include <QStringList>

// The tables opened last, newest first, kept in the user's settings so the
// next start offers them too.
class RecentTablesT {
public:
    static constexpr int MaxCount = 8;

    QStringList List() const;
    // `path` becomes the newest; the oldest beyond MaxCount goes.
    void Add(const QString &path);
    void Remove(const QString &path);
};
