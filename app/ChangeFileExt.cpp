/*
 * Compares the place of the last dot with that of the last slash; a missing one counts as -1.
 */
#include "app/ChangeFileExt.h"

QString ChangeFileExt(const QString &path, const QString &extension)
{
    const qsizetype separator = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > separator)
        return path.left(dot) + extension;
    return path + extension;
}
