// A picture that loads must be defined by its file alone. kiv-render draws a
// formula with a hostile sign picture twice, with the C library filling fresh
// heap blocks differently each time; every pixel that came from the heap
// instead of the file would show as a difference between the two drawings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include "tests/present/BmpBytes.h"
#include "tests/present/PresentFixture.h"
#include "tests/tools/RenderFixture.h"

namespace {

constexpr int signSize = 13;

QByteArray Codes(std::initializer_list<int> bytes)
{
    QByteArray codes;
    for (int byte : bytes)
        codes.append(static_cast<char>(byte));
    return codes;
}

BmpBytesT Sign(int bitCount, uint32_t compression, const QByteArray &pixels, int colours)
{
    BmpBytesT bmp;
    bmp.width = signSize;
    bmp.height = signSize;
    bmp.bitCount = static_cast<uint16_t>(bitCount);
    bmp.compression = compression;
    for (int i = 0; i < colours; ++i)
        bmp.palette.append(qRgb(40 + 50 * i % 200, 200 - 30 * i % 180, 90 + 17 * i % 160));
    bmp.pixels = pixels;
    return bmp;
}

// A bottom line of 3 pixels, a delta 4 right and 5 up, 6 pixels, and the end
// of the bitmap: the rest of the picture is skipped.
QByteArray SkippingStream() { return Codes({3, 1, 0, 2, 4, 5, 6, 2, 0, 1}); }

// The same picture without compression, the skipped pixels at index 0.
QByteArray SkippingStreamUnpacked()
{
    QList<int> values(signSize * signSize, 0);
    auto at = [&](int x, int lineFromBottom) -> int & {
        return values[(signSize - 1 - lineFromBottom) * signSize + x];
    };
    for (int x = 0; x < 3; ++x)
        at(x, 0) = 1;
    for (int x = 7; x < 13; ++x)
        at(x, 5) = 2;
    return Sign(8, 0, PixelRows(signSize, signSize, 8, values), 4).Bytes();
}

struct HostileSignT {
    const char *name;
    std::function<QByteArray()> bytes;
    // What the drawing must equal: the one without the sign (a refused picture
    // is a warning and the drawing goes on without it), or the one with these
    // bytes as the sign.
    std::function<QByteArray()> same;
    friend void PrintTo(const HostileSignT &value, std::ostream *os) { *os << value.name; }
};

class PictureHeap : public RenderFixture, public testing::WithParamInterface<HostileSignT> {
protected:
    void PutConj(const QByteArray &bytes)
    {
        QFile file(dir.filePath("Signs/Conj.bmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The BMP file kiv-render writes of DSNF, which draws the Conj sign in
    // every term, with the heap's fresh blocks filled from `perturb`.
    QByteArray Drawing(const QString &perturb)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MALLOC_PERTURB_", perturb);
        environment.insert("MALLOC_CHECK_", "3");
        const QString out = dir.filePath("out-" + perturb + ".bmp");
        QFile::remove(out);
        const RunT run = Run({"f.tab", "DSNF", "-o", out, "--workdir", dir.path()}, QString(), environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(PictureHeap, TheDrawingDependsOnTheFileAlone)
{
    PutConj(GetParam().bytes());
    const QByteArray plain = Drawing("0");
    const QByteArray perturbed = Drawing("165");
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_TRUE(plain == perturbed) << "the drawing changes with the heap's contents";

    if (GetParam().same)
        PutConj(GetParam().same());
    else
        ASSERT_TRUE(QFile::remove(dir.filePath("Signs/Conj.bmp")));
    EXPECT_TRUE(plain == Drawing("0")) << (GetParam().same ? "the sign is not its defined picture"
                                                           : "the refused sign is drawn");
}

INSTANTIATE_TEST_SUITE_P(
    Signs, PictureHeap,
    testing::Values(
        HostileSignT{"ValuesPastTheColourTable",
                     [] { return Sign(8, 0, PixelRows(signSize, signSize, 8, QList<int>(169, 255)), 2).Bytes(); },
                     nullptr},
        HostileSignT{"FourBitValuesPastTheColourTable",
                     [] { return Sign(4, 0, PixelRows(signSize, signSize, 4, QList<int>(169, 14)), 3).Bytes(); },
                     nullptr},
        HostileSignT{"RunLengthStreamThatEndsEarly",
                     [] {
                         return Sign(8, 1, Codes({13, 1, 0, 0}), 2).Bytes();
                     },
                     nullptr},
        HostileSignT{"FourBitRunLengthStreamThatEndsEarly",
                     [] {
                         return Sign(4, 2, Codes({13, 0x11, 0, 0, 13, 0x11}), 2).Bytes();
                     },
                     nullptr},
        HostileSignT{"RunLengthStreamThatRunsPastItsLine",
                     [] {
                         return Sign(8, 1, Codes({200, 1, 0, 1}), 2).Bytes();
                     },
                     nullptr},
        // The reader takes the rows from the colour table's end, one row short.
        HostileSignT{"PixelOffsetInsideTheHeaders",
                     [] {
                         BmpBytesT bmp = Sign(8, 0, PixelRows(signSize, signSize, 8, QList<int>(169, 1)), 256);
                         bmp.pixels.chop(16);
                         bmp.pixelOffset = 0;
                         return bmp.Bytes();
                     },
                     nullptr},
        HostileSignT{"RunLengthStreamThatSkipsPixels", [] { return Sign(8, 1, SkippingStream(), 4).Bytes(); },
                     SkippingStreamUnpacked}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
