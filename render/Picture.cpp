#include "render/Picture.h"

#include "render/BmpLayout.h"
#include "table/io/AtomicReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FullPath(const std::string &path)
{
    return QDir::cleanPath(QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath());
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

ContentWriterT ImageWriter(const QImage &image, const char *format)
{
    return [&image, format](QIODevice &device) { return QImageWriter(&device, format).write(image); };
}

ContentWriterT BytesWriter(const QByteArray &bytes)
{
    return [&bytes](QIODevice &device) {
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 written = device.write(bytes.constData() + done, bytes.size() - done);
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    };
}

// Writes the content to an open device and flushes it; false on any failure.
bool WriteContent(const ContentWriterT &write, QIODevice &device)
{
    const PipeSignalBlockT pipeSignalBlocked;
    if (!write(device))
        return false;
    auto *file = qobject_cast<QFileDevice *>(&device);
    return !file || (file->flush() && file->error() == QFileDevice::NoError);
}

// Writes the content onto a descriptor that AtomicReplace opened and closes.
// In place the file is unbuffered, so that after a failed write no bytes are
// left for a later flush to try again.
bool WriteToDescriptor(const ContentWriterT &write, int fd, WrittenFileT into)
{
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (into == WrittenFileT::InPlace)
        mode |= QIODevice::Unbuffered;
    QFile file;
    return file.open(fd, mode, QFileDevice::DontCloseHandle) && WriteContent(write, file);
}

// A file's content saved under `path`, as PictureT::SaveToFile says; every
// failure is told the same way.
void SaveFile(const ContentWriterT &write, const std::string &path)
{
    const ReplaceResultT replaced = AtomicReplace(
        path, [&write](int fd, WrittenFileT into) { return WriteToDescriptor(write, fd, into); },
        NonRegularTargetT::WriteInPlace);
    if (replaced.Failed())
        throw PictureErrorT("Cannot create file " + FullPath(path).toStdString());
}

void WriteToDevice(const ContentWriterT &write, QIODevice &device, const std::string &nameForErrors)
{
    if (!device.isWritable() || !WriteContent(write, device))
        throw PictureErrorT("Cannot write " + nameForErrors);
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
    if (!image.isNull())
        SaveFile(ImageWriter(image, format), path);
}

void PictureT::WriteTo(QIODevice &device, const char *format, const std::string &nameForErrors) const
{
    if (!image.isNull())
        WriteToDevice(ImageWriter(image, format), device, nameForErrors);
}

void SaveBytesToFile(const QByteArray &bytes, const std::string &path) { SaveFile(BytesWriter(bytes), path); }

void WriteBytesTo(QIODevice &device, const QByteArray &bytes, const std::string &nameForErrors)
{
    WriteToDevice(BytesWriter(bytes), device, nameForErrors);
}

void SaveContentToFile(const ContentWriterT &write, const std::string &path) { SaveFile(write, path); }

void WriteContentTo(QIODevice &device, const ContentWriterT &write, const std::string &nameForErrors)
{
    WriteToDevice(write, device, nameForErrors);
}
