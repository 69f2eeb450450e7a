#include "Picture.h"

#include "BmpLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FullPath(const std::string &path)
{
    return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

// Opens `path` for reading into `file` when it is a regular file. A FIFO or a
// device is refused: opening a FIFO without a writer, or reading it, would
// block the program for good. O_NONBLOCK makes the open itself return at once,
// and the type comes from the open descriptor, so the file cannot be swapped
// between the check and the read.
bool OpenRegularFile(const std::string &path, QFile &file)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return false;
    }
    return true;
}

} // namespace

void PictureT::LoadFromFile(const std::string &path)
{
    image = QImage();
    QFile file;
    if (!OpenRegularFile(path, file))
        throw PictureErrorT("Cannot open file " + FullPath(path).toStdString());
    const std::optional<BmpLayoutT> layout = BmpLayoutT::Of(file);
    if (!layout)
        throw PictureErrorT("Bitmap image is not valid");
    QImage read;
    if (layout->RunLength()) {
        read = layout->DecodeRunLength(file);
    } else if (layout->QtReadDefinesEveryPixel(file.size())) {
        // The format is forced: a PNG or JPEG named .bmp is no bitmap. Qt's
        // allocation limit stays in force, so a header declaring a huge size
        // fails before any memory is taken.
        QImageReader reader(&file, "bmp");
        reader.setAutoDetectImageFormat(false);
        read = reader.read();
    }
    if (read.isNull() || !PaletteIndicesValid(read))
        throw PictureErrorT("Bitmap image is not valid");
    image = std::move(read);
}

void PictureT::SaveToFile(const std::string &path, const char *format) const
{
    if (image.isNull())
        return;
    QSaveFile file(QString::fromStdString(path));
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, format);
        written = writer.write(image);
        if (written)
            written = file.commit();
        else
            file.cancelWriting();
    }
    if (!written)
        throw PictureErrorT("Cannot create file " + FullPath(path).toStdString());
}
