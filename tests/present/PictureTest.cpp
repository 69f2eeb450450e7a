/*
 * Checks how pictures are loaded from bitmap files, saved to files and written to open devices,
 * mostly through real files, FIFOs, pipes and device nodes. Fixture tests work in a temporary
 * folder made afresh for each test: a file is built there from Qt's encoder or from hand-made
 * bytes, the call runs, and its thrown text is compared with the exact message. An empty text
 * stands for success throughout. Expected pixels come from generated images or from Qt's own
 * reader, and saves are also checked for what they leave on disk: old content, modes, links and
 * stray files. Some tests change state of the whole process (effective user, umask, file size
 * limit, current folder), and it has to be put back before the next test runs.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/Picture.h"
#include "render/Pictures.h"
#include "tests/present/BmpBytes.h"

namespace {

// The three channels grow at different rates, so shifted rows, swapped axes or swapped channels
// change the picture. Pixel (3, 2), for example, is red 21, green 22, blue 5.
QImage Sample(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return image;
}

// Qt's own encoding serves both as input for loads and as the exact bytes a save is expected to
// produce.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The file is closed when the function returns, so the bytes are on disk for the call under test.
// The ASSERT macros need a void function, and a failure in them leaves this helper, not the test
// that called it.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file is there.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites four bytes in place, in the host's byte order. The array must already reach to at +
// 4, because nothing is grown here.
void PutLe32(QByteArray &bytes, int at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// QImage's comparison treats images of different formats as unequal. Bringing both to RGB32 lets
// an indexed image match a true-colour one with the same visible pixels.
bool SamePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The text of the PictureErrorT that `action` throws, "" when it throws none.
std::string ErrorOf(const std::function<void()> &action)
{
    try {
        // Other exception types are not caught here, so they surface as a test failure instead of
        // passing for an error text.
        action();
    } catch (const PictureErrorT &error) {
        return error.what();
    }
    return {};
}

// Root passes every permission check, so the cases about rights run with an
// ordinary user's rights for the moment of the call.
std::string ErrorWithoutRootRights(const std::function<void()> &action)
{
    const bool root = geteuid() == 0;
    // The group has to change first: once the effective user is no longer root, the process may
    // not change its group. The text returned on failure matches no expected message, so the
    // calling test fails.
    if (root && (setegid(65534) != 0 || seteuid(65534) != 0))
        return "cannot drop root rights";
    // ErrorOf turns a thrown PictureErrorT into text, so the rights are given back below even when
    // the call fails.
    const std::string error = ErrorOf(action);
    // Here the user comes first, since root's rights are needed to take the group back. Going on
    // with the wrong rights would spoil the tests that follow, hence the abort.
    if (root && (seteuid(0) != 0 || setegid(0) != 0))
        std::abort();
    return error;
}

// Gives each test a folder of its own, which QTemporaryDir deletes with its content when the
// fixture is destroyed.
class PictureFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A QTemporaryDir is open to its owner alone. With mode 0755 the user that
        // ErrorWithoutRootRights switches to can enter it, so a refusal comes from the file or
        // folder under test and not from this one.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    // The relative path case moves the process into the temporary folder. Moving back happens
    // here, before the destructor deletes that folder.
    void TearDown() override { QDir::setCurrent(startDir); }

    std::string Path(const char *name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
    // Taken while the fixture is constructed, before a test body can change the current folder.
    QString startDir = QDir::currentPath();
};

// One way for a load to fail, with the kind of message it must give.
struct LoadFailureT {
    // Also becomes part of the test's name, so it must stay unique after its punctuation is
    // replaced by underscores.
    const char *name;
    // Makes the file (or not) and returns the path to load.
    std::function<std::string(const QString &dir)> make;
    // The message expected for true names pic.bmp in the test folder, so a case that sets this has
    // to use that file name.
    bool cannotOpen; // otherwise: no valid bitmap
    bool asOrdinaryUser = false;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const LoadFailureT &value, std::ostream *os) { *os << value.name; }
};

class PictureLoadFailure : public PictureFixture, public testing::WithParamInterface<LoadFailureT> {};

TEST_P(PictureLoadFailure, ThrowsTheProgramsTextAndHoldsNoImage)
{
    const LoadFailureT &failure = GetParam();
    // The file is made with the full rights of the process; the rights are dropped later, for the
    // load alone.
    const std::string path = failure.make(dir.path());
    // Starting with an image makes the last check meaningful: a failed load must drop the picture
    // held before, not merely fail to set one.
    PictureT picture(Sample(4, 4));
    const std::string error = failure.asOrdinaryUser ? ErrorWithoutRootRights([&] { picture.LoadFromFile(path); })
                                                     : ErrorOf([&] { picture.LoadFromFile(path); });
    // The absolute path is expected even where the load was given the bare name pic.bmp, as in the
    // relative path case.
    if (failure.cannotOpen)
        EXPECT_EQ(error, "Cannot open file " + QDir(dir.path()).absoluteFilePath("pic.bmp").toStdString());
    else
        EXPECT_EQ(error, "Bitmap image is not valid");
    EXPECT_FALSE(picture.HasImage());
}

const LoadFailureT loadFailures[] = {
    {"missing file", [](const QString &dir) { return (dir + "/pic.bmp").toStdString(); }, true},
    {"relative path",
     [](const QString &dir) {
         // The file is not created, so this load fails as the missing file does, but the message
         // has to show the full path.
         QDir::setCurrent(dir);
         return std::string("pic.bmp");
     },
     true},
    {"folder",
     [](const QString &dir) {
         // The name exists, yet a folder counts as something that cannot be opened, not as a
         // broken bitmap.
         QDir(dir).mkdir("pic.bmp");
         return (dir + "/pic.bmp").toStdString();
     },
     true},
    {"no permission",
     [](const QString &dir) {
         // The content is a good bitmap, so the missing read permission is the one thing that can
         // make the load fail.
         WriteBytes(dir + "/pic.bmp", Encoded(Sample(8, 8), "BMP"));
         QFile::setPermissions(dir + "/pic.bmp", QFileDevice::Permissions());
         return (dir + "/pic.bmp").toStdString();
     },
     true, true},
    {"device",
     [](const QString &dir) {
         // Reading /dev/null gives no bytes, just like the empty file in the next case, but the
         // expected message differs: a device is refused as a file that cannot be opened.
         QFile::link("/dev/null", dir + "/pic.bmp");
         return (dir + "/pic.bmp").toStdString();
     },
     true},
    {"empty file",
     [](const QString &dir) {
         WriteBytes(dir + "/pic.bmp", QByteArray());
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    {"PNG named .bmp",
     [](const QString &dir) {
         // The content decides and not the name; ReadsBitmapsWhateverTheirName checks the opposite
         // pairing, a bitmap named .png.
         WriteBytes(dir + "/pic.bmp", Encoded(Sample(8, 8), "PNG"));
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    {"truncated in the pixel rows",
     [](const QString &dir) {
         const QByteArray bmp = Encoded(Sample(40, 30), "BMP");
         // Qt writes RGB32 images with 24 bits a pixel, so a row of 40 takes 120 bytes, a multiple
         // of four that needs no padding. The byte cut off therefore belongs to a pixel.
         WriteBytes(dir + "/pic.bmp", bmp.left(bmp.size() - 1));
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    {"truncated 8-bit bitmap",
     [](const QString &dir) {
         const QByteArray bmp = Encoded(Sample(40, 30).convertToFormat(QImage::Format_Indexed8), "BMP");
         // The cut falls inside the pixel rows. With 256 colours the headers and the table take 54
         // + 1024 = 1078 bytes and the rows 40 * 30 = 1200, so 1139 of 2278 bytes remain; a
         // smaller table moves the cut further into the rows.
         WriteBytes(dir + "/pic.bmp", bmp.left(bmp.size() / 2));
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    {"truncated in the header",
     [](const QString &dir) {
         // Twenty bytes hold the 14-byte file header and the first 6 bytes of the info header, so
         // even the width is incomplete.
         WriteBytes(dir + "/pic.bmp", Encoded(Sample(8, 8), "BMP").left(20));
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    // The row check multiplies a row's bytes by the rows: 2^64 and more.
    {"size past 64 bits",
     [](const QString &dir) {
         // A 24-bit row of 2^31 - 1 pixels takes about 3 * 2^31 bytes, and that many rows about 3
         // * 2^62, which is more than a signed 64-bit number holds. The file supplies 64 bytes of
         // pixels.
         BmpBytesT bmp;
         bmp.width = 0x7fffffff;
         bmp.height = 0x7fffffff;
         bmp.bitCount = 24;
         bmp.pixels = QByteArray(64, '\x7f');
         WriteBytes(dir + "/pic.bmp", bmp.Bytes());
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    // An offset before the colour table: the reader takes the rows from the
    // table's end, and there the file is one row short.
    {"pixel offset inside the headers",
     [](const QString &dir) {
         BmpBytesT bmp;
         bmp.width = 40;
         bmp.height = 30;
         for (int i = 0; i < 256; ++i)
             bmp.palette.append(qRgb(i, 255 - i, i / 2));
         // Rows of 40 one-byte pixels need no padding, so 30 rows would take 1200 bytes; these are
         // 1160.
         bmp.pixels = QByteArray(40 * 29, '\x05');
         bmp.pixelOffset = 0;
         WriteBytes(dir + "/pic.bmp", bmp.Bytes());
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    // A header size the reader does not know, read as the old 12-byte header;
    // from 108 bytes on it also takes colour masks that it never read.
    {"unknown header of 200 bytes",
     [](const QString &dir) {
         QByteArray bmp("BM");
         // File size 230, a reserved zero, pixel offset 214 and header size 200. The offset is the
         // 14-byte file header plus the 200-byte info header.
         for (uint32_t value : {214u + 16u, 0u, 214u, 200u})
             bmp.append(reinterpret_cast<const char *>(&value), 4);
         // Width 2, height 2, one plane and 32 bits a pixel, each in 16 bits as the 12-byte header
         // lays them out.
         for (uint16_t value : {uint16_t{2}, uint16_t{2}, uint16_t{1}, uint16_t{32}})
             bmp.append(reinterpret_cast<const char *>(&value), 2);
         // The array is 2 + 16 + 8 = 26 bytes long at this point, so 188 zeros fill it up to the
         // pixel offset. The 16 bytes after that are 2 * 2 pixels of 4 bytes.
         bmp.append(QByteArray(214 - bmp.size(), '\0'));
         bmp.append(QByteArray(16, '\x40'));
         WriteBytes(dir + "/pic.bmp", bmp);
         return (dir + "/pic.bmp").toStdString();
     },
     false},
    // Run-length coded, so only the reader's allocation limit stands between
    // the header and 10^10 pixels.
    {"huge declared size",
     [](const QString &dir) {
         QByteArray bmp = Encoded(Sample(8, 8).convertToFormat(QImage::Format_Indexed8), "BMP");
         // Offsets 18, 22 and 30 are the width, height and compression fields of a bitmap with the
         // 40-byte info header; compression 1 is RLE8. The pixel data stays that of the 8 by 8
         // image.
         PutLe32(bmp, 18, 100000);
         PutLe32(bmp, 22, 100000);
         PutLe32(bmp, 30, 1);
         WriteBytes(dir + "/pic.bmp", bmp);
         return (dir + "/pic.bmp").toStdString();
     },
     false},
};

// GoogleTest accepts only letters, digits and underscores in these names, so "PNG named .bmp"
// becomes PNG_named__bmp. The cast to unsigned char is needed because isalnum is undefined for
// negative values.
INSTANTIATE_TEST_SUITE_P(Cases, PictureLoadFailure, testing::ValuesIn(loadFailures), [](const auto &testCase) {
    std::string name = testCase.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// A FIFO without a writer blocks an ordinary open, and one with a silent
// writer blocks the read, so the window would never appear.
TEST_F(PictureFixture, AFifoFailsAtOnceWithoutBlocking)
{
    const std::string path = Path("pic.bmp");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The load runs on a thread of its own, so that a blocked one shows up as a timeout and does
    // not hang the test program.
    auto loading = std::async(std::launch::async, [&] { return ErrorOf([&] { PictureT().LoadFromFile(path); }); });
    if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the load blocks on the FIFO";
        // A writer that comes and goes lets a blocked open or read return.
        const int writer = open(path.c_str(), O_WRONLY);
        close(writer);
    }
    EXPECT_EQ(loading.get(), "Cannot open file " + path);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The load must leave the FIFO where it was, not remove or replace it.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(PictureFixture, ReadsBitmapsWhateverTheirName)
{
    // Widths 21 and 13 give rows of 63 and 13 bytes, which the format pads to 64 and 16, so
    // skipping the padding is tested as well.
    const QImage colour = Sample(21, 9);
    const QImage indexed = Sample(13, 5).convertToFormat(QImage::Format_Indexed8);
    WriteBytes(dir.filePath("colour.bmp"), Encoded(colour, "BMP"));
    WriteBytes(dir.filePath("indexed.png"), Encoded(indexed, "BMP"));
    PictureT picture;
    picture.LoadFromFile(Path("colour.bmp"));
    EXPECT_TRUE(SamePixels(picture.Image(), colour));
    // The same object loads a second file, so the new image has to take the place of the first
    // one.
    picture.LoadFromFile(Path("indexed.png"));
    EXPECT_TRUE(SamePixels(picture.Image(), indexed));
}

// A bitmap whose colour table is shorter than its bit count allows.
struct ShortPaletteT {
    int bitCount;
    QList<QRgb> palette;
    int pastTheTable; // a pixel value with no colour in the palette
    friend void PrintTo(const ShortPaletteT &value, std::ostream *os) { *os << value.bitCount << " bits"; }
};

class PictureShortPalette : public PictureFixture, public testing::WithParamInterface<ShortPaletteT> {};

// Drawing a pixel value past the colour table reads whatever lies behind the
// table, so such a picture is refused; values inside a short table are good.
TEST_P(PictureShortPalette, LoadsValuesInsideTheTableAndRefusesOnePastIt)
{
    const ShortPaletteT &param = GetParam();
    constexpr int width = 7, height = 3;
    QList<int> values(width * height);
    // The values cycle through the table and stay inside it: with three colours they run 0, 1, 2,
    // 0 and so on across the rows.
    for (int i = 0; i < values.size(); ++i)
        values[i] = static_cast<int>(i % param.palette.size());
    BmpBytesT bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = static_cast<uint16_t>(param.bitCount);
    bmp.palette = param.palette;
    bmp.pixels = PixelRows(width, height, param.bitCount, values);
    WriteBytes(dir.filePath("good.bmp"), bmp.Bytes());
    // The two files differ in this one value. Index 7 + 4 = 11 is pixel (4, 1), in the middle of
    // the picture, so checking just the first or last row would miss it.
    values[width + 4] = param.pastTheTable;
    bmp.pixels = PixelRows(width, height, param.bitCount, values);
    WriteBytes(dir.filePath("bad.bmp"), bmp.Bytes());

    PictureT picture;
    picture.LoadFromFile(Path("good.bmp"));
    ASSERT_TRUE(picture.HasImage());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(picture.Image().pixel(x, y), param.palette[(y * width + x) % param.palette.size()])
                << x << "," << y;
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(Path("bad.bmp")); }), "Bitmap image is not valid");
    EXPECT_FALSE(picture.HasImage());
}

// The bad value is the largest each bit count can hold: 255, 15 and 1. The one-colour table for 1
// bit leaves 0 as its single good value.
INSTANTIATE_TEST_SUITE_P(Cases, PictureShortPalette,
                         testing::Values(ShortPaletteT{8, {qRgb(10, 20, 30), qRgb(200, 100, 0)}, 255},
                                         ShortPaletteT{4, {qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 0, 255)}, 15},
                                         ShortPaletteT{1, {qRgb(10, 20, 30)}, 1}),
                         [](const auto &testCase) { return std::to_string(testCase.param.bitCount) + "Bits"; });

// Qt's own reading of a file: what the pictures that were good before must
// still read as.
QImage ReadByQt(const QString &path)
{
    QImageReader reader(path, "bmp");
    // With detection off Qt uses the named format alone, whatever the content looks like. A file
    // it cannot read gives a null image, which the callers check for.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QList<QRgb> Colours(int count)
{
    QList<QRgb> colours;
    // Up to 16 entries red and green stay within 0 to 255 without wrapping, so each index has a
    // colour of its own; entry 15 is (235, 55, 131). A wrong index therefore shows as a wrong
    // colour.
    for (int i = 0; i < count; ++i)
        colours.append(qRgb(10 + 15 * i, 250 - 13 * i, (i * 77) % 256));
    return colours;
}

// Taking ints allows codes such as 0xbc in the braces, which would be a narrowing error for a
// signed char.
QByteArray Codes(std::initializer_list<int> bytes)
{
    QByteArray codes;
    for (int byte : bytes)
        codes.append(static_cast<char>(byte));
    return codes;
}

// A run-length coded file: RLE8 for 8 bits, RLE4 for 4.
QByteArray RunLengthFile(int bitCount, int width, int height, const QByteArray &stream, int colours = 16)
{
    BmpBytesT bmp;
    bmp.width = width;
    // A negative height passes through unchanged and marks a file whose rows are stored top down.
    bmp.height = height;
    bmp.bitCount = static_cast<uint16_t>(bitCount);
    bmp.compression = bitCount == 8 ? 1 : 2;
    bmp.palette = Colours(colours);
    // The stream is handed on as given, with no end code or padding added here, so the broken
    // cases can end wherever they like.
    bmp.pixels = stream;
    return bmp.Bytes();
}

TEST_F(PictureFixture, TheProgramsPicturesReadAsQtReadsThem)
{
    // KIV_SOURCE_DIR has to be defined by the build as the folder that holds Oblo.bmp and Signs.
    const QDir source(KIV_SOURCE_DIR);
    QStringList names{"Oblo.bmp"};
    for (const QString &sign : QDir(source.filePath("Signs")).entryList({"*.bmp"}, QDir::Files))
        names.append("Signs/" + sign);
    // Oblo.bmp and seven signs. Without this count a missing or empty Signs folder would give an
    // empty list, and the loop would pass after a single picture.
    ASSERT_EQ(names.size(), 8);
    for (const QString &name : names) {
        PictureT picture;
        picture.LoadFromFile(source.filePath(name).toStdString());
        const QImage qt = ReadByQt(source.filePath(name));
        ASSERT_FALSE(qt.isNull()) << name.toStdString();
        EXPECT_EQ(picture.Image(), qt) << name.toStdString();
        // QImage's comparison ignores the resolution, so it is checked on its own.
        EXPECT_EQ(picture.Image().dotsPerMeterX(), qt.dotsPerMeterX()) << name.toStdString();
        EXPECT_EQ(picture.Image().dotsPerMeterY(), qt.dotsPerMeterY()) << name.toStdString();
    }
}

// Shared by the streams that must load and those that must be refused.
struct RunLengthCaseT {
    const char *name;
    int bitCount;
    int width;
    int height;
    QByteArray stream;
    // Table length; two of the broken cases shorten it to 2 so that a value in the stream lies
    // past its end.
    int colours = 16;
    friend void PrintTo(const RunLengthCaseT &value, std::ostream *os) { *os << value.name; }
};

std::string CaseName(const testing::TestParamInfo<RunLengthCaseT> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class PictureCompleteRunLength : public PictureFixture, public testing::WithParamInterface<RunLengthCaseT> {};

// Streams that write every pixel: the decoding of our own gives Qt's image,
// colour table and resolution.
TEST_P(PictureCompleteRunLength, ReadsAsQtReadsIt)
{
    const RunLengthCaseT &param = GetParam();
    WriteBytes(dir.filePath("pic.bmp"), RunLengthFile(param.bitCount, param.width, param.height, param.stream));
    const QImage qt = ReadByQt(dir.filePath("pic.bmp"));
    // A stream Qt cannot read itself would leave nothing to compare with, so a mistake in the test
    // data stops here.
    ASSERT_FALSE(qt.isNull());
    PictureT picture;
    picture.LoadFromFile(Path("pic.bmp"));
    EXPECT_EQ(picture.Image(), qt);
    EXPECT_EQ(picture.Image().dotsPerMeterX(), qt.dotsPerMeterX());
    EXPECT_EQ(picture.Image().dotsPerMeterY(), qt.dotsPerMeterY());
}

// In the first stream 5, 7 is a run of five sevens and 0, 0 ends the line; 0, 5 announces five
// literal values, padded to an even length; then 2, 9 and three literals fill the last line. RLE4
// packs two pixels into a byte: the run 5, 0x12 gives 1, 2, 1, 2, 1. Four literals take two bytes
// there, so no padding follows them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCompleteRunLength,
    testing::Values(
        // Runs, an absolute group of odd length with its padding byte, an end of bitmap.
        RunLengthCaseT{"RLE8", 8, 5, 3,
                       Codes({5, 7, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 2, 9, 0, 3, 6, 7, 8, 0, 0, 1})},
        RunLengthCaseT{"RLE8 top down", 8, 5, -3,
                       Codes({5, 7, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 2, 9, 0, 3, 6, 7, 8, 0, 0, 1})},
        // The reader stops after the last line's end of line.
        RunLengthCaseT{"RLE8 without end of bitmap", 8, 5, 3,
                       Codes({5, 7, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 2, 9, 0, 3, 6, 7, 8, 0, 0, 0})},
        RunLengthCaseT{"RLE8 one line", 8, 3, 1, Codes({3, 12, 0, 1})},
        RunLengthCaseT{"RLE4", 4, 5, 3,
                       Codes({5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 2, 0xbc, 0, 3, 0xde, 0xf0, 0, 1})},
        RunLengthCaseT{"RLE4 top down", 4, 5, -3,
                       Codes({5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 2, 0xbc, 0, 3, 0xde, 0xf0, 0, 1})},
        RunLengthCaseT{"RLE4 absolute of four", 4, 4, 2, Codes({0, 4, 0x9a, 0xbc, 0, 0, 4, 0x5f, 0, 1})}),
    CaseName);

// Pixel values top row first.
QImage IndexedImage(int width, int height, const QList<QRgb> &colours, const QList<int> &values)
{
    QImage image(width, height, QImage::Format_Indexed8);
    // The table has to be set before the pixels, because setPixel refuses an index that has no
    // entry in it.
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, values[y * width + x]);
    return image;
}

// A delta, an end of line before the line's end and an end of bitmap before
// the last line skip pixels; those hold the first colour, whatever the heap
// held before.
TEST_F(PictureFixture, PixelsARunLengthStreamSkipsHoldTheFirstColour)
{
    // Bottom line: 2 pixels, a delta 1 right and 1 up, 2 pixels, end of line;
    // a line left out by a second end of line; 1 pixel and end of bitmap.
    const QByteArray rle8 = Codes({2, 3, 0, 2, 1, 1, 2, 4, 0, 0, 0, 0, 1, 5, 0, 1});
    // The same moves in RLE4. Both halves of 0x33 and 0x44 are equal, so alternating between them
    // repeats one value, and the single pixel from 0x50 uses the high half, 5.
    const QByteArray rle4 = Codes({2, 0x33, 0, 2, 1, 1, 2, 0x44, 0, 0, 0, 0, 1, 0x50, 0, 1});
    const QList<int> expected{
        5, 0, 0, 0, 0, // the line after the end of bitmap
        0, 0, 0, 0, 0, // the line ended at once
        0, 0, 0, 4, 4, // the delta's landing
        3, 3, 0, 0, 0, // the bottom line, ended after 2 pixels by the delta
    };
    for (const auto &[bitCount, stream] : {std::pair{8, rle8}, std::pair{4, rle4}}) {
        WriteBytes(dir.filePath("pic.bmp"), RunLengthFile(bitCount, 5, 4, stream));
        PictureT picture;
        picture.LoadFromFile(Path("pic.bmp"));
        EXPECT_EQ(picture.Image(), IndexedImage(5, 4, Colours(16), expected)) << bitCount << " bits";
    }
}

class PictureBrokenRunLength : public PictureFixture, public testing::WithParamInterface<RunLengthCaseT> {};

TEST_P(PictureBrokenRunLength, IsNoValidBitmap)
{
    const RunLengthCaseT &param = GetParam();
    WriteBytes(dir.filePath("pic.bmp"),
               RunLengthFile(param.bitCount, param.width, param.height, param.stream, param.colours));
    // As with the other load failures, an image held beforehand must be gone afterwards.
    PictureT picture(Sample(4, 4));
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(Path("pic.bmp")); }), "Bitmap image is not valid");
    EXPECT_FALSE(picture.HasImage());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureBrokenRunLength,
    testing::Values(
        RunLengthCaseT{"RLE8 ends after the first line", 8, 5, 3, Codes({5, 7, 0, 0})},
        RunLengthCaseT{"RLE8 ends inside an escape", 8, 5, 3, Codes({5, 7, 0})},
        RunLengthCaseT{"RLE8 ends inside a run", 8, 5, 3, Codes({5, 7, 0, 0, 5})},
        RunLengthCaseT{"RLE8 absolute group cut short", 8, 5, 3, Codes({0, 5, 1, 2})},
        RunLengthCaseT{"RLE8 absolute group without its padding", 8, 3, 1, Codes({0, 3, 1, 2, 3})},
        RunLengthCaseT{"RLE8 delta cut short", 8, 5, 3, Codes({0, 2, 1})},
        RunLengthCaseT{"RLE8 run past the line end", 8, 5, 3, Codes({6, 7, 0, 1})},
        RunLengthCaseT{"RLE8 run past the line end after pixels", 8, 5, 3, Codes({5, 7, 0, 0, 3, 1, 3, 2, 0, 1})},
        RunLengthCaseT{"RLE8 absolute group past the line end", 8, 5, 3, Codes({2, 1, 0, 4, 1, 2, 3, 4, 0, 1})},
        RunLengthCaseT{"RLE8 delta past the right edge", 8, 5, 3, Codes({0, 2, 6, 0, 0, 1})},
        RunLengthCaseT{"RLE8 delta past the top", 8, 5, 3, Codes({0, 2, 0, 3, 0, 1})},
        RunLengthCaseT{"RLE8 value past the colour table", 8, 5, 1, Codes({5, 9, 0, 1}), 2},
        RunLengthCaseT{"RLE4 ends after the first line", 4, 5, 3, Codes({5, 0x12, 0, 0})},
        RunLengthCaseT{"RLE4 absolute group cut short", 4, 5, 3, Codes({0, 5, 0x12})},
        RunLengthCaseT{"RLE4 run past the line end", 4, 5, 3, Codes({6, 0x12, 0, 1})},
        RunLengthCaseT{"RLE4 delta past the top", 4, 5, 3, Codes({0, 2, 0, 5, 0, 1})},
        RunLengthCaseT{"RLE4 value past the colour table", 4, 5, 1, Codes({5, 0x1f, 0, 1}), 2}),
    CaseName);

TEST_F(PictureFixture, SaveReplacesAFileAndReadsBack)
{
    WriteBytes(dir.filePath("out.bmp"), "old content");
    const QImage image = Sample(30, 17);
    PictureT(image).SaveToFile(Path("out.bmp"));
    PictureT back;
    back.LoadFromFile(Path("out.bmp"));
    EXPECT_EQ(back.Image().size(), image.size());
    EXPECT_TRUE(SamePixels(back.Image(), image));
    // The folder must hold the saved file and nothing else, so a temporary file left by the
    // replacement would fail here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.bmp"});
}

TEST_F(PictureFixture, SaveWithoutImageWritesNothing)
{
    // Saving an empty picture is a quiet no-op: it must neither truncate an existing file nor
    // create a new one.
    WriteBytes(dir.filePath("out.bmp"), "old content");
    PictureT().SaveToFile(Path("out.bmp"));
    PictureT().SaveToFile(Path("new.bmp"));
    EXPECT_EQ(ReadBytes(dir.filePath("out.bmp")), "old content");
    EXPECT_FALSE(QFile::exists(dir.filePath("new.bmp")));
}

TEST_F(PictureFixture, SaveIntoAPathUnderAFileFails)
{
    // No file can be created below a regular file, whoever runs the test, so rights need not be
    // dropped here.
    WriteBytes(dir.filePath("plain"), "a file, not a folder");
    const std::string target = Path("plain") + "/out.bmp";
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(5, 5)).SaveToFile(target); }), "Cannot create file " + target);
}

TEST_F(PictureFixture, FailedSaveIntoAnUnwritableFolderKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString target = dir.filePath("locked/out.bmp");
    const QByteArray old = Encoded(Sample(6, 6), "BMP");
    WriteBytes(target, old);
    // Mode 0555 forbids creating or renaming entries in the folder. An ordinary owner could still
    // write to the old file itself, so the expected failure means that the save depends on the
    // folder and does not overwrite in place.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const std::string error =
        ErrorWithoutRootRights([&] { PictureT(Sample(50, 50)).SaveToFile(target.toStdString()); });
    // Write permission returns before the checks, so that an ordinary user's QTemporaryDir can
    // delete the folder's content.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(error, "Cannot create file " + target.toStdString());
    EXPECT_EQ(ReadBytes(target), old);
}

// A write that fails half-way (here at the file size limit) must not leave a
// cut-off file in place of the old one, nor a temporary file beside it.
TEST_F(PictureFixture, SaveThatFailsWhileWritingKeepsTheOldFile)
{
    const QString target = dir.filePath("out.bmp");
    const QByteArray old = Encoded(Sample(6, 6), "BMP");
    WriteBytes(target, old);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    rlimit small = saved;
    // The new picture needs 54 + 200 * 600 = 120054 bytes, so the limit strikes after writing has
    // begun. The old file of 174 bytes lies well below it.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the save can report. This has to be in place before the limit is.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = ErrorOf([&] { PictureT(Sample(200, 200)).SaveToFile(target.toStdString()); });
    // Limit and handler are restored before the checks, as the limit would also apply to test
    // output written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, "Cannot create file " + target.toStdString());
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.bmp"});
}

struct stat StatusOf(const std::string &path, bool followLinks = true)
{
    struct stat status {};
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the zeroed status is returned, which matches no file type. With followLinks false a
    // symbolic link is described itself and not what it points to.
    EXPECT_EQ(followLinks ? stat(path.c_str(), &status) : lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A device keeps being the device: writing replaces nothing.
TEST_F(PictureFixture, SaveOntoADeviceWritesInPlace)
{
    const struct stat before = StatusOf("/dev/null");
    ASSERT_TRUE(S_ISCHR(before.st_mode));
    EXPECT_EQ(ErrorOf([] { PictureT(Sample(30, 17)).SaveToFile("/dev/null"); }), "");
    const struct stat after = StatusOf("/dev/null");
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same device numbers and the same inode show that the node was kept; a new node put in
    // its place would have another inode.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// /dev/full takes no byte: the write fails, and the device stays.
TEST_F(PictureFixture, SaveOntoADeviceThatRefusesTheBytesFails)
{
    const struct stat before = StatusOf("/dev/full");
    ASSERT_TRUE(S_ISCHR(before.st_mode));
    EXPECT_EQ(ErrorOf([] { PictureT(Sample(30, 17)).SaveToFile("/dev/full"); }), "Cannot create file /dev/full");
    const struct stat after = StatusOf("/dev/full");
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// No reader: the save fails at once rather than waiting for one, and the FIFO
// stays a FIFO, also when it is reached through a symbolic link.
TEST_F(PictureFixture, SaveOntoAFifoWithoutAReaderFailsAndKeepsIt)
{
    const std::string fifo = Path("out.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // current one.
    ASSERT_TRUE(QFile::link("out.bmp", dir.filePath("link.bmp")));
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(30, 17)).SaveToFile(fifo); }), "Cannot create file " + fifo);
    // The message names the path the caller gave, here the link and not the FIFO behind it.
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(30, 17)).SaveToFile(Path("link.bmp")); }),
              "Cannot create file " + Path("link.bmp"));
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(Path("link.bmp"), false).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath("link.bmp")), dir.filePath("out.bmp"));
}

// The picture goes through the FIFO to its reader, more of it than the pipe
// holds at once, and the FIFO stays.
TEST_F(PictureFixture, SaveOntoAFifoWithAReaderWritesThrough)
{
    const std::string fifo = Path("out.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A non-blocking open for reading succeeds with no writer present. A plain open would wait
    // here for the save, which starts further down.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QImage image = Sample(200, 200);
    auto saving = std::async(std::launch::async, [&] { return ErrorOf([&] { PictureT(image).SaveToFile(fifo); }); });
    QByteArray received;
    auto drain = [&] {
        char buffer[65536];
        ssize_t count = 0;
        // The loop ends on an empty pipe (-1) as well as on a missing writer (0), so finishing one
        // drain does not mean that the picture is complete.
        while ((count = read(reader, buffer, sizeof buffer)) > 0)
            received.append(buffer, count);
    };
    // Waiting and reading take turns: the 120054 bytes exceed the usual pipe capacity of 65536, so
    // the save cannot finish unless somebody reads meanwhile.
    while (saving.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        drain();
    // Bytes written between the last drain and the end of the save are still in the pipe and are
    // collected here.
    drain();
    close(reader);
    EXPECT_EQ(saving.get(), "");
    EXPECT_TRUE(received == Encoded(image, "BMP"));
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
}

// A reader that goes away mid-way is a failed write, not the end of the
// program by SIGPIPE.
TEST_F(PictureFixture, SaveOntoAFifoWhoseReaderLeavesFails)
{
    const std::string fifo = Path("out.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Far more than a pipe holds, so the writer is still at it when the reader leaves.
    const QImage image = Sample(400, 400);
    auto saving = std::async(std::launch::async, [&] { return ErrorOf([&] { PictureT(image).SaveToFile(fifo); }); });
    pollfd first{reader, POLLIN, 0};
    // Waits up to 30 seconds for the first bytes. Closing the reader before the save has opened
    // the FIFO would test the case without a reader instead.
    EXPECT_EQ(poll(&first, 1, 30000), 1) << "nothing was written";
    close(reader);
    EXPECT_EQ(saving.get(), "Cannot create file " + fifo);
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
}

TEST_F(PictureFixture, SaveKeepsThePermissionsOfTheFileItReplaces)
{
    // With 0444 the old file cannot be opened for writing by an ordinary user, yet the save has to
    // succeed and leave the new file read-only too.
    for (const mode_t mode : {0444, 0640, 0751}) {
        WriteBytes(dir.filePath("out.bmp"), "old content");
        ASSERT_EQ(chmod(Path("out.bmp").c_str(), mode), 0);
        PictureT(Sample(30, 17)).SaveToFile(Path("out.bmp"));
        // The mask strips the file type from st_mode and keeps the permission bits with set-user,
        // set-group and sticky.
        EXPECT_EQ(StatusOf(Path("out.bmp")).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_TRUE(ReadBytes(dir.filePath("out.bmp")) == Encoded(Sample(30, 17), "BMP"));
        // The next round writes the old content anew, which an ordinary user could not do over the
        // read-only file of the first round.
        QFile::remove(dir.filePath("out.bmp"));
    }
}

TEST_F(PictureFixture, SaveThroughASymlinkKeepsThePermissionsOfTheFileItNames)
{
    WriteBytes(dir.filePath("target.bmp"), "old content");
    ASSERT_EQ(chmod(Path("target.bmp").c_str(), 0444), 0);
    ASSERT_TRUE(QFile::link("target.bmp", dir.filePath("link.bmp")));
    PictureT(Sample(30, 17)).SaveToFile(Path("link.bmp"));
    // The mode is read from the file behind the link, since the link has a mode of its own that
    // says nothing about the target.
    EXPECT_EQ(StatusOf(Path("target.bmp")).st_mode & 07777, 0444u);
}

TEST_F(PictureFixture, SaveGivesANewFileTheUmasksMode)
{
    // The umask belongs to the whole process, so it is restored right after the save. A new file
    // gets 0666 without the bits of 027, which is 0640.
    const mode_t mask = umask(027);
    PictureT(Sample(30, 17)).SaveToFile(Path("new.bmp"));
    umask(mask);
    EXPECT_EQ(StatusOf(Path("new.bmp")).st_mode & 07777, 0640u);
}

// Through a symbolic link the file it names gets the picture; the link stays.
TEST_F(PictureFixture, SaveThroughASymlinkReplacesTheFileItNames)
{
    WriteBytes(dir.filePath("target.bmp"), "old content");
    ASSERT_TRUE(QFile::link("target.bmp", dir.filePath("link.bmp")));
    const QImage image = Sample(30, 17);
    PictureT(image).SaveToFile(Path("link.bmp"));
    EXPECT_TRUE(S_ISLNK(StatusOf(Path("link.bmp"), false).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath("link.bmp")), dir.filePath("target.bmp"));
    EXPECT_TRUE(ReadBytes(dir.filePath("target.bmp")) == Encoded(image, "BMP"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), (QStringList{"link.bmp", "target.bmp"}));
}

TEST(PictureWriteTo, WritesTheBytesOfTheFormatToTheDevice)
{
    const QImage image = Sample(30, 17);
    for (const char *format : {"bmp", "png"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        // Bytes already written must survive: the picture goes in at the device's current
        // position, not at its start.
        buffer.write("head ");
        PictureT(image).WriteTo(buffer, format, "buffer");
        // The device belongs to the caller, so WriteTo must leave it open.
        EXPECT_TRUE(buffer.isOpen());
        EXPECT_TRUE(bytes == "head " + Encoded(image, format)) << format;
    }
}

TEST(PictureWriteTo, WithoutImageWritesNothing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_EQ(ErrorOf([&] { PictureT().WriteTo(buffer, "bmp", "buffer"); }), "");
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(PictureWriteTo, ADeviceNotOpenForWritingFails)
{
    QByteArray bytes("unchanged");
    QBuffer buffer(&bytes);
    // The buffer has not been opened at all here; the second call finds it open for reading only.
    // Both give the same message, which ends in the name passed as the third argument.
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(5, 5)).WriteTo(buffer, "bmp", "the buffer"); }), "Cannot write the buffer");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(5, 5)).WriteTo(buffer, "bmp", "the buffer"); }), "Cannot write the buffer");
    EXPECT_EQ(bytes, "unchanged");
}

// Standard output in a pipeline: a reader that takes its time, and the picture
// larger than the pipe holds.
TEST(PictureWriteTo, WritesThroughAPipe)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    QByteArray received;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t count = 0;
        // read returns 0 once the write end is closed, and that is what ends this thread.
        while ((count = read(ends[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, count);
        close(ends[0]);
    });
    const QImage image = Sample(200, 200);
    std::string error;
    {
        QFile out;
        ASSERT_TRUE(out.open(ends[1], QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
        error = ErrorOf([&] { PictureT(image).WriteTo(out, "bmp", "standard output"); });
    }
    // The thread fills received without a lock, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(error, "");
    EXPECT_TRUE(received == Encoded(image, "BMP"));
}

TEST(PictureWriteTo, APipeWithoutReaderFailsWithoutEndingTheProgram)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With the read end closed, a write raises SIGPIPE, which by default ends the process, and
    // fails with EPIPE if the signal is held off or ignored.
    close(ends[0]);
    QFile out;
    ASSERT_TRUE(out.open(ends[1], QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(ErrorOf([&] { PictureT(Sample(30, 17)).WriteTo(out, "bmp", "standard output"); }),
              "Cannot write standard output");
    sigset_t pending;
    ASSERT_EQ(sigpending(&pending), 0);
    // A SIGPIPE blocked during the write but left pending would strike as soon as it is unblocked,
    // so none may remain.
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "a SIGPIPE is left pending";
}

// Bytes made elsewhere (an SVG or PDF document) are saved the way pictures
// are: the same replacement, the same modes, the same failures.
TEST_F(PictureFixture, SavedBytesReplaceAFileWholeKeepingItsMode)
{
    // The old content is longer than the new, so overwriting without truncation would leave a
    // visible tail.
    WriteBytes(dir.filePath("out.svg"), "old content, longer than the new");
    ASSERT_EQ(chmod(Path("out.svg").c_str(), 0640), 0);
    SaveBytesToFile("<svg/>", Path("out.svg"));
    EXPECT_EQ(ReadBytes(dir.filePath("out.svg")), "<svg/>");
    EXPECT_EQ(StatusOf(Path("out.svg")).st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.svg"});
}

TEST_F(PictureFixture, SavedBytesFailAsPicturesDo)
{
    WriteBytes(dir.filePath("plain"), "a file, not a folder");
    EXPECT_EQ(ErrorOf([&] { SaveBytesToFile("x", Path("plain") + "/out.pdf"); }),
              "Cannot create file " + Path("plain") + "/out.pdf");
    EXPECT_EQ(ErrorOf([] { SaveBytesToFile("x", "/dev/full"); }), "Cannot create file /dev/full");
    // The third failure is a FIFO with no reader: as with pictures, the save has to fail at once
    // and leave the FIFO in place.
    const std::string fifo = Path("out.pdf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(ErrorOf([&] { SaveBytesToFile("x", fifo); }), "Cannot create file " + fifo);
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
}

TEST(WriteBytesTo, WritesTheBytesAfterWhatTheDeviceHolds)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    buffer.write("head ");
    // The length is given because the data contains a zero byte, where a plain C string would end.
    // The 14 bytes are 8 for the PDF mark, the zero, 4 for the tail and the literal's closing
    // zero; with the 5 bytes of the head that makes 19.
    WriteBytesTo(buffer, QByteArray("%PDF-1.4\0tail", 14), "buffer");
    EXPECT_EQ(bytes, QByteArray("head %PDF-1.4\0tail", 19));
    EXPECT_TRUE(buffer.isOpen());
}

TEST(WriteBytesTo, ADeviceNotOpenForWritingOrAGonePipeFails)
{
    QByteArray bytes("unchanged");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(ErrorOf([&] { WriteBytesTo(buffer, "x", "the buffer"); }), "Cannot write the buffer");
    EXPECT_EQ(bytes, "unchanged");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    QFile out;
    ASSERT_TRUE(out.open(ends[1], QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
    // The read end is already closed, so the size does not matter for the failure: the first write
    // finds no reader.
    EXPECT_EQ(ErrorOf([&] { WriteBytesTo(out, QByteArray(100000, 'x'), "standard output"); }),
              "Cannot write standard output");
    sigset_t pending;
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "a SIGPIPE is left pending";
}

// Builds the folder layout that LoadPictures reads: a start picture and a Signs folder with seven
// signs.
class PicturesFixture : public PictureFixture {
protected:
    void Put(const QString &name, QRgb colour)
    {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(colour);
        // Signs is created even when only the start picture is put, which is why the last test has
        // to remove it again.
        QDir(dir.path()).mkpath("Signs");
        WriteBytes(dir.filePath(name), Encoded(image, "BMP"));
    }
    void PutAll()
    {
        Put("Oblo.bmp", qRgb(1, 1, 1));
        // Each sign gets its own shade of red, from 10 for Conj to 16 for Shefer, so a picture
        // loaded into the wrong place is noticed.
        int shade = 10;
        for (const char *sign : {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"})
            Put(QString("Signs/%1.bmp").arg(sign), qRgb(shade++, 0, 0));
    }
    // The flags stand in loading order, the start picture first, so a load that stops early shows
    // as a row of true followed by false.
    static std::vector<bool> Loaded(const PicturesT &p)
    {
        return {p.StartPicture.HasImage(), p.SignConj.HasImage(), p.SignDisj.HasImage(), p.SignEquiv.HasImage(),
                p.SignImplic.HasImage(),   p.SignPlus.HasImage(), p.SignPirs.HasImage(), p.SignShefer.HasImage()};
    }
};

TEST_F(PicturesFixture, LoadsAllPicturesInTheirPlaces)
{
    PutAll();
    PicturesT pictures;
    EXPECT_EQ(LoadPictures(dir.path().toStdString(), pictures), "");
    EXPECT_EQ(Loaded(pictures), std::vector<bool>(8, true));
    EXPECT_EQ(pictures.StartPicture.Image().pixel(0, 0), qRgb(1, 1, 1));
    int shade = 10;
    // The order must match the one in PutAll, because the shade is counted up in step with it.
    for (SignT sign : {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic, SignT::Plus, SignT::Pirs, SignT::Shefer})
        EXPECT_EQ(pictures.Sign(sign).Image().pixel(0, 0), qRgb(shade++, 0, 0)) << SignName(sign);
}

TEST_F(PicturesFixture, StopsAtTheFirstFailureAndLeavesTheRestEmpty)
{
    PutAll();
    // Equiv is the fourth picture loaded, after the start picture, Conj and Disj, hence three true
    // flags and five false ones.
    WriteBytes(dir.filePath("Signs/Equiv.bmp"), "no bitmap");
    // All eight start with an image, so the false flags prove that the later pictures were emptied
    // and not just left alone.
    PicturesT pictures = {PictureT(Sample(2, 2)), PictureT(Sample(2, 2)), PictureT(Sample(2, 2)),
                          PictureT(Sample(2, 2)), PictureT(Sample(2, 2)), PictureT(Sample(2, 2)),
                          PictureT(Sample(2, 2)), PictureT(Sample(2, 2))};
    // The folder is given with a trailing slash here, and the path in the message must still have
    // a single one. The path is put in front because the bitmap message, unlike the one about
    // opening, does not contain it.
    EXPECT_EQ(LoadPictures(dir.path().toStdString() + "/", pictures),
              dir.filePath("Signs/Equiv.bmp").toStdString() + ": Bitmap image is not valid");
    EXPECT_EQ(Loaded(pictures), (std::vector<bool>{true, true, true, false, false, false, false, false}));
}

TEST_F(PicturesFixture, WithoutTheStartPictureNoSignIsLoaded)
{
    PutAll();
    // The signs are intact, so the empty flags come from stopping at the start picture.
    QFile::remove(dir.filePath("Oblo.bmp"));
    PicturesT pictures;
    EXPECT_EQ(LoadPictures(dir.path().toStdString(), pictures),
              "Cannot open file " + dir.filePath("Oblo.bmp").toStdString());
    EXPECT_EQ(Loaded(pictures), std::vector<bool>(8, false));
}

TEST_F(PicturesFixture, WithoutTheSignsFolderTheMessageNamesConj)
{
    Put("Oblo.bmp", qRgb(1, 1, 1));
    // rmdir removes the folder because it is empty. Conj is the first sign to be loaded, so its
    // path is the one reported.
    QDir(dir.path()).rmdir("Signs");
    PicturesT pictures;
    EXPECT_EQ(LoadPictures(dir.path().toStdString(), pictures),
              "Cannot open file " + dir.filePath("Signs/Conj.bmp").toStdString());
}

} // namespace
