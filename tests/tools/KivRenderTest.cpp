#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <unistd.h>

#include "describe/Presentations.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/PlaReader.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"
#include "tests/tools/RenderFixture.h"

namespace {

// The formula whose table the presentations that take only a table made
// from a formula draw.
const char *const Typed = "¬(X1 ∧ ¬X2) ↓ X3 ↓ ¬¬(X2 ≡ X3)";

class KivRender : public RenderFixture {
protected:
    // What kiv-render reads for the presentation: the table file f.tab, or
    // the formula when the presentation does not apply to the file's table.
    QStringList Source(const PresentationT &presentation)
    {
        return Refused(presentation) ? QStringList{"--formula", QString::fromUtf8(Typed)} : QStringList{"f.tab"};
    }
    // The same table, made in this process.
    TruthTableT TableFor(const PresentationT &presentation)
    {
        TruthTableT table;
        EXPECT_FALSE(LoadTable(Path("f.tab"), table).loadFailed);
        if (PresentationRefusal(presentation, table).Refuses())
            MakeFormulaTable(ParseFormula(Typed).formula, table);
        return table;
    }
    bool Refused(const PresentationT &presentation)
    {
        TruthTableT table;
        EXPECT_FALSE(LoadTable(Path("f.tab"), table).loadFailed);
        return PresentationRefusal(presentation, table).Refuses();
    }
    // The same presentation drawn in this process, with the same table and pictures.
    void DrawHere(const PresentationT &presentation, TraceT &trace, QImage &image)
    {
        const TruthTableT table = TableFor(presentation);
        PicturesT pictures;
        ASSERT_EQ(LoadPictures(dir.path().toStdString(), pictures), "");
        HeadlessHostT host(&trace);
        FormulaSurfaceT surface(host, pictures, table);
        surface.Canvas().SetTrace(&trace);
        DrawForm(surface, presentation);
        image = host.Picture();
    }
};

class KivRenderForm : public KivRender, public testing::WithParamInterface<PresentationT> {};

TEST_P(KivRenderForm, WritesTheTraceAndThePictureOfThePresentation)
{
    TraceT trace;
    QImage image;
    DrawHere(GetParam(), trace, image);

    const RunT run = Run(Source(GetParam()) + QStringList{QString::fromUtf8(GetParam().name), "--trace", "-o",
                                                          "out.bmp", "--workdir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, trace.Text());
    PictureT written;
    written.LoadFromFile(Path("out.bmp"));
    EXPECT_EQ(written.Image().convertToFormat(QImage::Format_RGB32), image);
}

INSTANTIATE_TEST_SUITE_P(Forms, KivRenderForm, testing::ValuesIn(Presentations()), [](const auto &testCase) {
    std::string name(testCase.param.name);
    std::erase(name, '-');
    return name;
});

TEST_F(KivRender, WritesPngWhenTheNameSaysSo)
{
    // The suffix is in capitals on purpose: the format must be found whatever the case of the
    // extension.
    const RunT run = Run({"f.tab", "KSNF", "-o", "out.PNG"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    QFile file(dir.filePath("out.PNG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The hex escape ends at the P, which is no hex digit, so the literal is the four bytes 89 50
    // 4E 47 that begin a PNG file.
    EXPECT_EQ(file.read(4), QByteArray("\x89PNG"));
}

TEST_F(KivRender, TableThatDoesNotLoadNamesFileAndReason)
{
    // Three variables give the rows 0 to 7, so row 9 does not exist and the load must fail.
    WriteTable("rows.tab", "3 Ones 9");
    TruthTableT table;
    const LoadResultT result = LoadTable(Path("rows.tab"), table);
    ASSERT_TRUE(result.loadFailed);
    const RunT run = Run({"rows.tab", "DSNF", "--trace"});
    EXPECT_EQ(run.exitCode, 1);
    // The reason is taken from the library's own load of the file, so a new wording there does not
    // break this test. The message starts with the table's name as given, without the program's
    // name.
    EXPECT_EQ(run.err, "rows.tab: " + result.reason + "\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(KivRender, MissingPicturesAreAWarningAndTheDrawingGoesOn)
{
    QTemporaryDir empty;
    // The program runs in an empty folder and gets no --workdir, so it finds no pictures there.
    // The table therefore needs its full path.
    const RunT run = Run({Path("f.tab").c_str(), "DSNF", "--trace"}, empty.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("kiv-render: warning: Cannot open file " + empty.filePath("Oblo.bmp").toStdString() + "\n"),
              std::string::npos)
        << run.err;
    // The sign operation is traced even though its picture did not load: the trace records what is
    // drawn, not whether a bitmap was there for it.
    EXPECT_NE(run.out.find("\nsign Conj "), std::string::npos);
}

TEST_F(KivRender, OutputThatCannotBeWrittenFails)
{
    // f.tab is a regular file, so no file can be created below it. This fails for any user, while
    // a folder without write permission would not stop root.
    const RunT run = Run({"f.tab", "DSNF", "-o", "f.tab/out.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("kiv-render: Cannot create file " + Path("f.tab/out.bmp")), std::string::npos) << run.err;
}

TEST_F(KivRender, HelpDocumentsTheUsageAndEveryForm)
{
    const RunT run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: kiv-render [OPTIONS] [--] TABLE FORM\n")) << run.out;
    EXPECT_NE(run.out.find("\nFORM is one of DSNF, PSNF, KSNF, APSNF, ISNF-1, ISNF-2, Webb, MDNF, MinDNF, MinCNF, "
                           "KMap, PrimeChart, ANF, Properties, Formula.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("the others all (up to 30):\n  MDNF 16, MinDNF 12, MinCNF 12, KMap 6, PrimeChart 8.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Formula takes\nonly the table of --formula"), std::string::npos) << run.out;
}

TEST_F(KivRender, TheEndOfOptionsLetsATableNameBeginWithADash)
{
    WriteTable("-f.tab", "3 Ones 0 2 3 6");
    const RunT plain = Run({"f.tab", "KSNF", "--trace"});
    // With -- in front, -f.tab is taken as TABLE. Without it the argument would be refused as an
    // unknown option. The file holds the same table as f.tab, so the two traces must be equal.
    const RunT dashed = Run({"--trace", "--", "-f.tab", "KSNF"});
    EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
    EXPECT_EQ(dashed.out, plain.out);
}

// -o - writes the picture's bytes to standard output, BMP unless --format says
// otherwise; --format also overrides the name's suffix.
TEST_F(KivRender, WritesThePictureToStandardOutputInTheFormatAsked)
{
    // The file written here is the reference for the bytes that come through standard output
    // below.
    ASSERT_EQ(Run({"f.tab", "DSNF", "-o", "out.bmp"}).exitCode, 0);
    QFile written(dir.filePath("out.bmp"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const RunT bmp = Run({"f.tab", "DSNF", "-o", "-"});
    EXPECT_EQ(bmp.exitCode, 0) << bmp.err;
    // fromStdString keeps the length of the string, so the zero bytes of the BMP do not cut the
    // comparison short.
    EXPECT_EQ(QByteArray::fromStdString(bmp.out), written.readAll());

    const RunT png = Run({"f.tab", "DSNF", "-o", "-", "--format", "png"});
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_TRUE(png.out.starts_with("\x89PNG"));
    // The name says PNG and the option says BMP. The option must win, so the file begins with BM.
    EXPECT_EQ(Run({"f.tab", "DSNF", "-o", "named.png", "--format", "bmp"}).exitCode, 0);
    QFile named(dir.filePath("named.png"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    EXPECT_EQ(named.read(2), QByteArray("BM"));
}

// A PNG on standard output holds the picture's pixels, and at a larger scale
// the bytes of the file of that scale; a PNG that cannot be written is a
// failure with its reason, on standard output as in a file.
TEST_F(KivRender, WritesPngToStandardOutputAndFailsWhenItCannot)
{
    TraceT trace;
    QImage image;
    DrawHere(*FindPresentation("ISNF-2"), trace, image);
    const RunT atOne = Run({"f.tab", "ISNF-2", "-o", "-", "--format", "png"});
    ASSERT_EQ(atOne.exitCode, 0) << atOne.err;
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(atOne.out), "png").convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
    for (const char *scale : {"2", "4"}) {
        const RunT scaled = Run({"f.tab", "ISNF-2", "-o", "-", "--format", "png", "--scale", scale});
        ASSERT_EQ(scaled.exitCode, 0) << scaled.err;
        ASSERT_EQ(Run({"f.tab", "ISNF-2", "-o", "scaled.png", "--scale", scale}).exitCode, 0);
        QFile file(dir.filePath("scaled.png"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray::fromStdString(scaled.out), file.readAll()) << "scale " << scale;
        EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(scaled.out), "png").size(), image.size() * (*scale - '0'));
    }

    struct FailureCaseT {
        QString redirect;
        QStringList args;
        std::string err;
    };
    const FailureCaseT failures[] = {
        {" >/dev/full", {"-o", "-", "--format", "png"}, "kiv-render: Cannot write standard output\n"},
        {" >/dev/full", {"-o", "-", "--format", "png", "--scale", "3"}, "kiv-render: Cannot write standard output\n"},
        {"", {"-o", "/dev/full", "--format", "png"}, "kiv-render: Cannot create file /dev/full\n"},
        {"", {"-o", "/dev/full", "--format", "png", "--scale", "2"}, "kiv-render: Cannot create file /dev/full\n"},
    };
    for (const FailureCaseT &c : failures) {
        const QStringList shell{"-c", "exec \"$0\" \"$@\"" + c.redirect, KIV_RENDER_PATH, "f.tab", "ISNF-2"};
        const RunT run = RunProgram("/bin/sh", shell + c.args, dir.path());
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}

// --text and --latex write what the presentation writes, and nothing else.
TEST_F(KivRender, WritesTheFormulaAsTextOrLatex)
{
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        const TruthTableT table = TableFor(presentation);
        for (const auto &[option, syntax] :
             {std::pair{"--text", &PlainTextSyntax}, std::pair{"--latex", &LatexSyntax}}) {
            std::string expected;
            ASSERT_TRUE(WriteForm(presentation, table, *syntax, expected));
            const RunT run = Run(Source(presentation) + QStringList{QString::fromUtf8(presentation.name), option});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, expected);
            EXPECT_EQ(run.err, "");
        }
    }
}

// --check writes what the window's status bar says after the drawing.
TEST_F(KivRender, ChecksTheFormulaDrawn)
{
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        const TruthTableT table = TableFor(presentation);
        const RunT run = Run(Source(presentation) + QStringList{QString::fromUtf8(presentation.name), "--check"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, CheckForm(presentation, table).Text() + "\n");
        EXPECT_TRUE(run.out.starts_with("Checked: ")) << run.out;
    }
    WriteTable("large.tab", "17 Ones 3");
    const RunT large = Run({"large.tab", "DSNF", "--check"});
    EXPECT_EQ(large.exitCode, 0);
    EXPECT_EQ(large.out, "Not checked: too large.\n");
    // The picture is written beside the check.
    const RunT both = Run({"f.tab", "MinDNF", "--check", "-o", "min.png"});
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out, "Checked: equal to F on all 8 rows.\n");
    EXPECT_TRUE(QFile::exists(dir.filePath("min.png")));
}

// A form that does not apply to the table draws, writes and saves nothing.
TEST_F(KivRender, AFormThatDoesNotApplyToTheTableIsAFailure)
{
    ASSERT_TRUE(Refused(*FindPresentation("Formula")));
    for (const QStringList &what :
         {QStringList{"--text"}, QStringList{"--latex"}, QStringList{"--check"}, QStringList{"--trace"},
          QStringList{"-o", "out.png"}, QStringList{"--save-table", "saved.tab", "-o", "out.svg"}}) {
        SCOPED_TRACE(what.join(" ").toStdString());
        const RunT run = Run(QStringList{"f.tab", "Formula"} + what);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kiv-render: the table has no formula\n");
        EXPECT_TRUE(QDir(dir.path()).entryList({"out.*", "saved.tab"}).isEmpty());
    }
    // The same formula's table, saved and read back, is a table file.
    ASSERT_EQ(Run({"--formula", "X1 | X2", "--save-table", "made.tab"}).exitCode, 0);
    EXPECT_EQ(Run({"made.tab", "Formula", "--check"}).exitCode, 1);
    const RunT typed = Run({"--formula", "X1 | X2", "Formula", "--check"});
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_EQ(typed.out, "Checked: equal to F on all 4 rows.\n");
}

// TABLE - is standard input; where reading stopped early is a warning.
TEST_F(KivRender, ReadsTheTableFromStandardInput)
{
    const RunT fromFile = Run({"f.tab", "MDNF", "--trace"});
    // The table ends before the word "and". Counting from 1, the last row number, 6, is byte 14,
    // the space after it 15 and the a is 16, which is the position in the warning.
    const RunT fromInput = Run({"-", "MDNF", "--trace"}, QString(), QProcessEnvironment::systemEnvironment(),
                               "3 Ones 0 2 3 6 and the rest");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
    EXPECT_EQ(fromInput.err, "kiv-render: warning: -: reading stopped at byte 16\n");
    WriteTable("early.tab", "3 Ones 0 2 3 6 and the rest");
    // The same text from a file is reported by line, column and word, while standard input gives
    // the byte alone.
    EXPECT_EQ(Run({"early.tab", "MDNF", "--trace"}).err,
              "kiv-render: warning: early.tab: reading stopped at line 1, column 16: \"and\"\n");
}

// A file name is bytes: one that is no UTF-8 is written under those bytes.
TEST_F(KivRender, WritesUnderTheNamesBytes)
{
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The shell's printf makes the name, since a QString argument cannot carry the lone byte FF:
    // octal 377 is 255, which does not occur in UTF-8.
    process.start("/bin/sh", {"-c", "exec \"$0\" f.tab DSNF -o \"$(printf 'out\\377.bmp')\"", KIV_RENDER_PATH});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const std::string name = Path("out") + "\xff.bmp";
    // access() takes the name as bytes. QFile would encode a QString first and could not ask for
    // this name.
    EXPECT_EQ(access(name.c_str(), F_OK), 0);
    // U+FFFD is what decoding puts in the place of a bad byte. A file of that name would show that
    // the path had been through a lossy conversion.
    EXPECT_FALSE(QFile::exists(dir.filePath("out\uFFFD.bmp")));
}

// The table file is never its own picture, whatever path names it.
TEST_F(KivRender, RefusesToWriteThePictureOverTheTable)
{
    WriteTable("x.bmp", "2 All 0 1 1 0");
    // The link leads from link.bmp to x.bmp.
    ASSERT_TRUE(QFile::link(dir.filePath("x.bmp"), dir.filePath("link.bmp")));
    // The three cases are the same name, another spelling of the path, and a table reached through
    // a link. Comparing the strings would catch the first alone.
    for (const QStringList &args :
         {QStringList{"x.bmp", "DSNF", "-o", "x.bmp"}, QStringList{"x.bmp", "DSNF", "-o", "./x.bmp"},
          QStringList{"link.bmp", "DSNF", "-o", "x.bmp"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const RunT run = Run(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "kiv-render: Write Image would replace the table file itself.\n");
        QFile table(dir.filePath("x.bmp"));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        // The content is read back because a refusal that came after the output was opened would
        // already have emptied the table.
        EXPECT_EQ(table.readAll(), QByteArray("2 All 0 1 1 0"));
    }
}

TEST_F(KivRender, StandardErrorHoldsOnlyItsOwnMessages)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable Qt has something to remark on at start, so the run shows that the
    // program keeps such notes off standard error. With it set, the test could pass without
    // proving that.
    environment.remove("XDG_RUNTIME_DIR");
    const RunT run = Run({"f.tab", "MDNF", "--trace", "--workdir", dir.path()}, QString(), environment);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

#if !defined(__SANITIZE_ADDRESS__)
// Under a limit on the address space that leaves room for a small drawing but
// not for a picture of 65,536 px in one piece or a column of 2^30 rows, BMP
// and PNG files of that height are written whole: they need no such picture,
// as they are drawn a band at a time. A picture past the cap on a surface's
// pixels, and the column, are each a failure with its reason, never a crash
// or a success without a picture.
TEST_F(KivRender, MemoryThatRunsOutIsAFailureWithItsReason)
{
    // ulimit -v counts in KiB and applies to the shell itself. The limit stays in force across
    // exec, so it holds for kiv-render and not for the test process.
    auto limited = [&](int kib, const QStringList &args) {
        const QStringList shell{"-c", "ulimit -v " + QString::number(kib) + "; exec \"$0\" \"$@\"", KIV_RENDER_PATH};
        return RunProgram("/bin/sh", shell + args, dir.path());
    };
    // How much address space the program needs just to start depends on the system's libraries, so
    // it is measured: from 64 MiB up in steps of 16 MiB, stopping at the first limit under which a
    // small drawing succeeds, or at 1 GiB.
    int enough = 0;
    for (int kib = 64 * 1024; kib <= 1024 * 1024 && enough == 0; kib += 16 * 1024)
        if (limited(kib, {"f.tab", "DSNF", "-o", "small.bmp"}).exitCode == 0)
            enough = kib;
    ASSERT_GT(enough, 0) << "kiv-render did not run under 1 GiB";
    // Forty more MiB: a picture 65,536 px tall needs ninety at least, the
    // column of 2^30 rows 128.
    const int limit = enough + 40 * 1024;

    // Twenty variables give 1,048,576 rows, and no row is listed as a zero, so the formula is very
    // long.
    WriteTable("tall.tab", "20 Zeroes");
    const RunT tooLarge = limited(limit, {"tall.tab", "DSNF", "-o", "tall.bmp", "--scale", "3"});
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_TRUE(tooLarge.err.starts_with("kiv-render: Not enough memory for a picture of ")) << tooLarge.err;
    // At scale 3 the height is 3 times 65,536, which is 196,608. The width is left open.
    EXPECT_TRUE(tooLarge.err.ends_with(" x 196608 pixels\n")) << tooLarge.err;
    // The refusal must come without a file left behind. The next run writes the same name, so this
    // has to be checked first.
    EXPECT_FALSE(QFile::exists(dir.filePath("tall.bmp")));

    const RunT banded = limited(limit, {"tall.tab", "DSNF", "-o", "tall.bmp"});
    EXPECT_EQ(banded.exitCode, 0) << banded.err;
    // Too large for the test to read back through Qt's image reader: the
    // headers say how large the file is and how tall its picture.
    QFile written(dir.filePath("tall.bmp"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // In a BMP file the size of the file is at byte 2, the width at 18 and the height at 22, four
    // bytes each, so 26 bytes reach to the end of the height.
    const QByteArray headers = written.read(26);
    ASSERT_EQ(headers.size(), 26);
    const auto field = [&](int at) { return qFromLittleEndian<quint32>(headers.constData() + at); };
    EXPECT_TRUE(headers.startsWith("BM"));
    EXPECT_EQ(field(2), written.size());
    EXPECT_EQ(field(22), 65536u);

    const RunT png = limited(limit, {"tall.tab", "DSNF", "-o", "tall.png"});
    EXPECT_EQ(png.exitCode, 0) << png.err;
    // IHDR, big-endian: the width, the height, 8 bits of RGB.
    QFile pngFile(dir.filePath("tall.png"));
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    // The PNG signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and
    // checksum 4.
    const QByteArray header = pngFile.read(33);
    ASSERT_EQ(header.size(), 33);
    // The length 16 is given because the literal holds zero bytes, at the first of which it would
    // otherwise end.
    EXPECT_EQ(header.left(16), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    // The width must be the one in the BMP header read above, as both files hold the same drawing.
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 16), field(18));
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 20), 65536u);
    EXPECT_EQ(header.mid(24, 2), QByteArray("\x08\x02", 2));
    // The file is complete: it ends with the IEND chunk.
    ASSERT_TRUE(pngFile.seek(pngFile.size() - 8));
    // The last eight bytes are the type and the checksum of the final chunk. IEND has no data, so
    // its checksum is the same in each PNG file.
    EXPECT_EQ(pngFile.read(8), QByteArray("IEND\xae\x42\x60\x82"));

    WriteTable("wide.tab", "30 Ones 5");
    // Here the table itself does not fit, so the failure is reported while loading, under the
    // table's name and before any drawing.
    const RunT wide = limited(limit, {"wide.tab", "DSNF", "-o", "wide.bmp"});
    EXPECT_EQ(wide.exitCode, 1);
    EXPECT_EQ(wide.err, "wide.tab: not enough memory for the table\n");
}
#endif

struct UsageCaseT {
    const char *name;
    QStringList args;
    // gtest finds this function by argument-dependent lookup and prints the case's name in its
    // messages instead of the bytes of the struct.
    friend void PrintTo(const UsageCaseT &value, std::ostream *os) { *os << value.name; }
};

class KivRenderUsage : public KivRender, public testing::WithParamInterface<UsageCaseT> {};

TEST_P(KivRenderUsage, BadUsagePrintsTheUsage)
{
    const RunT run = Run(GetParam().args);
    // Status 2 is kept for bad usage, apart from the 1 of a run that failed. The usage goes to
    // standard error, so standard output stays empty.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Usage: kiv-render"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KivRenderUsage,
    testing::Values(UsageCaseT{"NoArguments", {}}, UsageCaseT{"NoForm", {"f.tab", "--trace"}},
                    UsageCaseT{"ExtraArgument", {"f.tab", "DSNF", "extra", "--trace"}},
                    UsageCaseT{"UnknownForm", {"f.tab", "dsnf", "--trace"}},
                    UsageCaseT{"NothingToWrite", {"f.tab", "DSNF"}},
                    UsageCaseT{"OutputWithoutName", {"f.tab", "DSNF", "-o"}},
                    UsageCaseT{"WorkdirWithoutName", {"f.tab", "DSNF", "--trace", "--workdir"}},
                    UsageCaseT{"UnknownOption", {"f.tab", "DSNF", "--trace", "--bogus"}},
                    UsageCaseT{"OptionAfterTheEndOfOptions", {"--trace", "--", "f.tab", "DSNF", "-o"}},
                    UsageCaseT{"PictureAndTraceBothToStandardOutput", {"f.tab", "DSNF", "-o", "-", "--trace"}},
                    UsageCaseT{"UnknownFormat", {"f.tab", "DSNF", "-o", "x.gif", "--format", "gif"}},
                    UsageCaseT{"FormatWithoutName", {"f.tab", "DSNF", "-o", "x", "--format"}},
                    UsageCaseT{"TextAndTrace", {"f.tab", "DSNF", "--text", "--trace"}},
                    UsageCaseT{"TextAndLatex", {"f.tab", "DSNF", "--text", "--latex"}},
                    UsageCaseT{"CheckAndTrace", {"f.tab", "DSNF", "--check", "--trace"}},
                    UsageCaseT{"CheckAndText", {"f.tab", "DSNF", "--check", "--text"}}),
    [](const auto &testCase) { return testCase.param.name; });

} // namespace

namespace {

std::string RowValues(const TruthTableT &table)
{
    std::string f;
    for (int64_t r = 0; r < table.TableRows(); ++r)
        f += "01-"[static_cast<int>(table.RowValue(r))];
    return f;
}

std::string FileText(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A table file with don't-cares goes to a PLA and back, by the names' ending.
TEST_F(KivRender, ReadsAndWritesPla)
{
    // Segment a of a seven-segment display over the BCD digits.
    WriteTable("bcd.tab", "4 Ones 0 2 3 5 6 7 8 9 DontCares 10 11 12 13 14 15");
    const RunT saved = Run({"--save-table", "bcd.pla", "bcd.tab"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const std::string pla = FileText(Path("bcd.pla"));
    EXPECT_EQ(pla.rfind(".i 4\n.o 1\n.ilb X1 X2 X3 X4\n.ob F\n.type fd\n", 0), 0u) << pla;
    EXPECT_NE(pla.find("1111 -\n.e\n"), std::string::npos) << pla;
    TruthTableT table;
    ASSERT_FALSE(LoadPla(Path("bcd.pla"), table).loadFailed);
    EXPECT_EQ(RowValues(table), "1011011111------");

    // Read as a PLA, with its names, and written back as a table file and a PLA.
    WriteTable("named.PLA", ".i 2\n.o 1\n.ilb a b\n.ob g\n.type fr\n11 1\n00 0\n");
    ASSERT_EQ(Run({"--save-table", "named.tab", "named.PLA"}).exitCode, 0);
    EXPECT_EQ(FileText(Path("named.tab")), "2 All\n0 - - 1\n");
    ASSERT_EQ(Run({"--save-table", "again.pla", "named.PLA"}).exitCode, 0);
    EXPECT_EQ(FileText(Path("again.pla")), ".i 2\n.o 1\n.ilb a b\n.ob g\n.type fd\n.p 3\n1- 1\n01 -\n10 -\n.e\n");
    const RunT drawn = Run({"named.PLA", "DSNF", "--text"});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;

    WriteTable("two.pla", ".i 2\n.o 2\n11 10\n");
    const RunT refused = Run({"two.pla", "DSNF", "--text"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "two.pla: line 2: 2 outputs; only a PLA of one output (.o 1) can be read as a truth table\n");
}

} // namespace
