#include "CopiedData.h"

std::unique_ptr<QMimeData> CopiedData(const QImage &picture)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    return data;
}
