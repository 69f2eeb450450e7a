#pragma once

#include <QImage>
#include <QMimeData>

#include <memory>

#include <QString>

// What "Edit > Copy" puts on the clipboard for the picture shown: the picture
// as an image and, beside it, the formula as plain text (when there is one).
// Every form the copy offers is added here.
std::unique_ptr<QMimeData> CopiedData(const QImage &picture, const QString &text = {});
