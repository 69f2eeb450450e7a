#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

#include <functional>
#include <stdexcept>
#include <string>

// A picture file that cannot be read or written. The text is the one the
// user sees in the program's error box.
class PictureErrorT : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One image read from a BMP file, or no image at all.
class PictureT {
public:
    PictureT() = default;
    explicit PictureT(QImage image) : image(std::move(image)) {}

    bool HasImage() const { return !image.isNull(); }
    const QImage &Image() const { return image; }
    void Clear() { image = QImage(); }

    // Reads a BMP file, whatever its name or content claims to be. Throws
    // PictureErrorT with "Cannot open file <full path>" when the file cannot be
    // opened or is no regular file (a folder, a FIFO, a device: never waits for
    // a writer) and "Bitmap image is not valid" when it is no complete bitmap;
    // the picture then holds no image. A picture that loads is fully defined by
    // the file: every pixel value names a colour of its palette, and the pixels
    // that a run-length stream (RLE8, RLE4) skips with a delta, an end of line
    // or an end of bitmap hold palette index 0. A stream that ends early or
    // runs past its line or the picture is no complete bitmap.
    void LoadFromFile(const std::string &path);

    // Writes the image (BMP unless another Qt format name is given). A regular
    // file, or a new one, is written through a temporary file beside it and
    // renamed into place, so a failed write leaves an existing file of that
    // name whole; the replacement keeps the old file's permission bits, a new
    // file gets 0666 less the umask. Through a symbolic link, the file it
    // names is replaced and the link stays. Anything else under that name (a
    // device, a FIFO, or a link to one) is written in place and stays what it
    // is; a FIFO without a reader fails at once instead of waiting for one.
    // Does nothing when there is no image. Throws PictureErrorT with "Cannot
    // create file <full path>" on failure, also when the reader of a FIFO goes
    // away during the write.
    void SaveToFile(const std::string &path, const char *format = "bmp") const;

    // Writes the image (in a Qt format: "bmp", "png", ...) to a device that is
    // open for writing, such as standard output, a pipe or a QBuffer, as it
    // is: no temporary file stands in between, so what a failed write wrote
    // stays written. A QFileDevice is flushed and stays open; a QFile on a pipe
    // is best opened with QIODevice::Unbuffered, so that a failed write leaves
    // no bytes for its close to try again. Does nothing when there is no image.
    // Throws PictureErrorT with "Cannot write <nameForErrors>" when the device
    // is not open for writing or a write fails, also when the reader of a pipe
    // has gone (the write does not end the program by SIGPIPE).
    void WriteTo(QIODevice &device, const char *format, const std::string &nameForErrors) const;

private:
    QImage image;
};

// A file's bytes made elsewhere (an SVG or a PDF document), saved under `path`
// as PictureT::SaveToFile saves a picture: a regular file replaced whole
// through a temporary file beside it, keeping its permission bits; a device
// or a FIFO written in place. Throws PictureErrorT with "Cannot create file
// <full path>" on failure.
void SaveBytesToFile(const QByteArray &bytes, const std::string &path);

// The bytes written to an open device as PictureT::WriteTo writes a picture.
// Throws PictureErrorT with "Cannot write <nameForErrors>" on failure.
void WriteBytesTo(QIODevice &device, const QByteArray &bytes, const std::string &nameForErrors);

// Writes a file's content onto an open device, piece by piece if it likes;
// false on any failure.
using ContentWriterT = std::function<bool(QIODevice &)>;

// The same two for a content that is written as it is made, never held whole.
void SaveContentToFile(const ContentWriterT &write, const std::string &path);
void WriteContentTo(QIODevice &device, const ContentWriterT &write, const std::string &nameForErrors);
