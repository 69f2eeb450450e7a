/*
 * Fills one clipboard object with the picture and leaves the text format out when the text is
 * empty.
 */
#include "app/CopiedData.h"

std::unique_ptr<QMimeData> CopiedData(const QImage &picture, const QString &text)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    if (!text.isEmpty())
        data->setText(text);
    return data;
}
