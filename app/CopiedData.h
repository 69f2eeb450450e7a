#pragma once

#include <QImage>
#include <QMimeData>

#include <memory>

// What "Edit > Copy" puts on the clipboard for the picture shown: the picture
// as an image. Every form the copy offers is added here, so that one more (the
// formula as plain text) joins it in this one place.
std::unique_ptr<QMimeData> CopiedData(const QImage &picture);
