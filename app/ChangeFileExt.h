#pragma once

#include <QString>

// Replaces the extension of a path: everything from the last "." that comes
// after the last "/" is exchanged for `extension` (which starts with its dot);
// a name without such a dot gets `extension` appended. A dot in a folder name
// is no extension.
QString ChangeFileExt(const QString &path, const QString &extension);
