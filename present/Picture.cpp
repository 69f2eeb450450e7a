#include "Picture.h"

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

uint32_t Le32(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
}

uint16_t Le16(const QByteArray &bytes, int at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Qt's BMP reader accepts a file that ends inside its pixel rows and leaves the
// missing rows undefined. For the uncompressed layouts the file's size must
// cover every row; anything else is left to the reader.
bool PixelRowsComplete(QFile &file)
{
    const QByteArray head = file.peek(54);
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M')
        return true;
    const int64_t offBits = Le32(head, 10);
    const uint32_t infoSize = Le32(head, 14);
    int64_t width = 0;
    int64_t height = 0;
    int64_t bitCount = 0;
    uint32_t compression = 0;
    if (infoSize == 12) {
        width = Le16(head, 18);
        height = Le16(head, 20);
        bitCount = Le16(head, 24);
    } else if (infoSize >= 40 && head.size() >= 34) {
        width = static_cast<int32_t>(Le32(head, 18));
        height = static_cast<int32_t>(Le32(head, 22));
        bitCount = Le16(head, 28);
        compression = Le32(head, 30);
    } else {
        return true;
    }
    constexpr uint32_t biRgb = 0, biBitfields = 3, biAlphaBitfields = 6;
    if (compression != biRgb && compression != biBitfields && compression != biAlphaBitfields)
        return true;
    if (width <= 0 || bitCount <= 0)
        return true;
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const int64_t rows = height < 0 ? -height : height;
    return file.size() >= offBits + rowBytes * rows;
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
    if (!PixelRowsComplete(file))
        throw PictureErrorT("Bitmap image is not valid");
    // The format is forced: a PNG or JPEG named .bmp is no bitmap. Qt's
    // allocation limit stays in force, so a header declaring a huge size fails
    // before any memory is taken.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage read = reader.read();
    if (read.isNull())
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
