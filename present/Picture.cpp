#include "Picture.h"

#include "BmpLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <csignal>

#include <fcntl.h>
#include <pthread.h>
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

// Writing to a pipe or a FIFO whose reader has gone raises SIGPIPE, which
// would end the program; while it is blocked the write fails with EPIPE and the
// failure is reported like any other. A SIGPIPE raised meanwhile is taken off
// before the mask is restored, so that it does not arrive late.
class PipeSignalBlockT {
public:
    PipeSignalBlockT()
    {
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t pending;
        wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    }
    ~PipeSignalBlockT()
    {
        sigset_t pending;
        if (!wasPending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipeSignal, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    PipeSignalBlockT(const PipeSignalBlockT &) = delete;
    PipeSignalBlockT &operator=(const PipeSignalBlockT &) = delete;

private:
    sigset_t pipeSignal{};
    sigset_t previous{};
    bool wasPending = false;
};

// Writes the image to an open device and flushes it; false on any failure.
bool WriteImage(const QImage &image, QIODevice &device, const char *format)
{
    const PipeSignalBlockT pipeSignalBlocked;
    QImageWriter writer(&device, format);
    if (!writer.write(image))
        return false;
    auto *file = qobject_cast<QFileDevice *>(&device);
    return !file || (file->flush() && file->error() == QFileDevice::NoError);
}

// Writes the image onto the open descriptor of a device or a FIFO, which it
// closes. It was opened without blocking so that a FIFO without a reader fails
// at once; the writes themselves must wait for a slow reader. Unbuffered, so
// that after a failed write no bytes are left for the close to try again.
bool WriteInPlace(const QImage &image, int fd, const char *format)
{
    const int flags = fcntl(fd, F_GETFL);
    QFile file;
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
        !file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return false;
    }
    return WriteImage(image, file, format);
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
    const std::string failure = "Cannot create file " + FullPath(path).toStdString();
    // Renaming a file over a device or a FIFO would put a regular file in its
    // place (as root, over /dev/null), so those are written in place.
    struct stat target {};
    const bool exists = stat(path.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            throw PictureErrorT(failure);
        if (fstat(fd, &target) != 0) {
            close(fd);
            throw PictureErrorT(failure);
        }
        if (!S_ISREG(target.st_mode)) {
            if (!WriteInPlace(image, fd, format))
                throw PictureErrorT(failure);
            return;
        }
        // It became a regular file in the meantime, and is replaced as one.
        close(fd);
    }
    QSaveFile file(QString::fromStdString(path));
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        // QSaveFile gives the new file the old one's permissions with the
        // owner's write right added (0444 comes back 0644); the file keeps
        // its own. Permission bits only: set-user-ID and the like are no
        // right of a file rewritten by whoever saves it. A file system
        // without modes refuses, and the picture is written all the same.
        if (exists)
            fchmod(file.handle(), target.st_mode & 0777);
        written = WriteImage(image, file, format);
        if (written)
            written = file.commit();
        else
            file.cancelWriting();
    }
    if (!written)
        throw PictureErrorT(failure);
}

void PictureT::WriteTo(QIODevice &device, const char *format, const std::string &nameForErrors) const
{
    if (image.isNull())
        return;
    if (!device.isWritable() || !WriteImage(image, device, format))
        throw PictureErrorT("Cannot write " + nameForErrors);
}
