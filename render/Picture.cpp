#include "render/Picture.h"

#include "render/BmpLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

// The file a save replaces: a symbolic link's target, so that the link stays.
std::string ReplacedFile(const std::string &path)
{
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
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

// The mode a newly created file gets from the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes the content to a temporary file beside `path` and renames it over
// `path`, so a failed write leaves an old file whole. Names are the file
// system's bytes, taken as they are: no text encoding stands between.
bool ReplaceFile(const ContentWriterT &write, const std::string &path, mode_t mode)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // A file system without modes refuses; the picture is written all the same.
    fchmod(fd, mode);
    QFile file;
    bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    if (!written)
        close(fd);
    written = written && WriteContent(write, file) && fsync(fd) == 0;
    file.close();
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

// Writes the content onto the open descriptor of a device or a FIFO, which it
// closes. It was opened without blocking so that a FIFO without a reader fails
// at once; the writes themselves must wait for a slow reader. Unbuffered, so
// that after a failed write no bytes are left for the close to try again.
bool WriteInPlace(const ContentWriterT &write, int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    QFile file;
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
        !file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return false;
    }
    return WriteContent(write, file);
}

// A file's content saved under `path`, as PictureT::SaveToFile says.
void SaveFile(const ContentWriterT &write, const std::string &path)
{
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
            if (!WriteInPlace(write, fd))
                throw PictureErrorT(failure);
            return;
        }
        // It became a regular file in the meantime, and is replaced as one.
        close(fd);
    }
    // The replaced file keeps its permission bits (a 0444 file stays 0444);
    // set-user-ID and the like are no right of a file rewritten by whoever
    // saves it. A file that its owner may not write is not replaced.
    if (exists && access(path.c_str(), W_OK) != 0)
        throw PictureErrorT(failure);
    if (!ReplaceFile(write, ReplacedFile(path), exists ? target.st_mode & 0777 : NewFileMode()))
        throw PictureErrorT(failure);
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
