#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "PresentFixture.h"
#include "Presentations.h"
#include "TableLoader.h"

namespace {

struct RunT {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class KivRender : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir("Signs");
        PicturesT generated = TestPictures();
        generated.StartPicture.SaveToFile(Path("Oblo.bmp"));
        for (SignT sign :
             {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic, SignT::Plus, SignT::Pirs, SignT::Shefer})
            generated.Sign(sign).SaveToFile(Path(std::string("Signs/") + SignName(sign) + ".bmp"));
        WriteTable("f.tab", "3 Ones 0 2 3 6");
    }

    std::string Path(const std::string &name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    void WriteTable(const char *name, const char *text)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    RunT Run(const QStringList &args, const QString &workingDir = QString())
    {
        QProcess process;
        process.setWorkingDirectory(workingDir.isEmpty() ? dir.path() : workingDir);
        process.start(KIV_RENDER_PATH, args);
        process.waitForFinished(60000);
        RunT run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    // The same presentation drawn in this process, with the same table file and pictures.
    void DrawHere(DrawPresentationT draw, TraceT &trace, QImage &image)
    {
        TruthTableT table;
        ASSERT_FALSE(LoadTable(Path("f.tab"), table).loadFailed);
        PicturesT pictures;
        ASSERT_EQ(LoadPictures(dir.path().toStdString(), pictures), "");
        HeadlessHostT host(&trace);
        FormulaSurfaceT surface(host, pictures, table);
        surface.Canvas().SetTrace(&trace);
        draw(surface);
        image = host.Picture();
    }

    QTemporaryDir dir;
};

class KivRenderForm : public KivRender, public testing::WithParamInterface<PresentationT> {};

TEST_P(KivRenderForm, WritesTheTraceAndThePictureOfThePresentation)
{
    TraceT trace;
    QImage image;
    DrawHere(GetParam().draw, trace, image);

    const RunT run =
        Run({"f.tab", QString::fromUtf8(GetParam().name), "--trace", "-o", "out.bmp", "--workdir", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, trace.Text());
    PictureT written;
    written.LoadFromFile(Path("out.bmp"));
    EXPECT_EQ(written.Image().convertToFormat(QImage::Format_RGB32), image);
}

INSTANTIATE_TEST_SUITE_P(Forms, KivRenderForm, testing::ValuesIn(Presentations()), [](const auto &info) {
    std::string name(info.param.name);
    std::erase(name, '-');
    return name;
});

TEST_F(KivRender, WritesPngWhenTheNameSaysSo)
{
    const RunT run = Run({"f.tab", "KSNF", "-o", "out.PNG"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    QFile file(dir.filePath("out.PNG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("\x89PNG"));
}

TEST_F(KivRender, TableThatDoesNotLoadNamesFileAndReason)
{
    WriteTable("rows.tab", "3 Ones 9");
    TruthTableT table;
    const LoadResultT result = LoadTable(Path("rows.tab"), table);
    ASSERT_TRUE(result.loadFailed);
    const RunT run = Run({"rows.tab", "DSNF", "--trace"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "rows.tab: " + result.reason + "\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(KivRender, MissingPicturesAreAWarningAndTheDrawingGoesOn)
{
    QTemporaryDir empty;
    const RunT run = Run({Path("f.tab").c_str(), "DSNF", "--trace"}, empty.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("kiv-render: warning: Cannot open file " + empty.filePath("Oblo.bmp").toStdString() + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\nsign Conj "), std::string::npos);
}

TEST_F(KivRender, OutputThatCannotBeWrittenFails)
{
    const RunT run = Run({"f.tab", "DSNF", "-o", "f.tab/out.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("kiv-render: Cannot create file " + Path("f.tab/out.bmp")), std::string::npos) << run.err;
}

TEST_F(KivRender, HelpDocumentsTheUsageAndEveryForm)
{
    const RunT run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: kiv-render TABLE FORM [-o OUT] [--trace] [--workdir DIR]\n")) << run.out;
    EXPECT_NE(run.out.find("\nFORM is one of DSNF, PSNF, KSNF, APSNF, ISNF-1, ISNF-2, Webb, MDNF.\n"),
              std::string::npos)
        << run.out;
}

struct UsageCaseT {
    const char *name;
    QStringList args;
    friend void PrintTo(const UsageCaseT &value, std::ostream *os) { *os << value.name; }
};

class KivRenderUsage : public KivRender, public testing::WithParamInterface<UsageCaseT> {};

TEST_P(KivRenderUsage, BadUsagePrintsTheUsage)
{
    const RunT run = Run(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Usage: kiv-render"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, KivRenderUsage,
                         testing::Values(UsageCaseT{"NoArguments", {}}, UsageCaseT{"NoForm", {"f.tab", "--trace"}},
                                         UsageCaseT{"ExtraArgument", {"f.tab", "DSNF", "extra", "--trace"}},
                                         UsageCaseT{"UnknownForm", {"f.tab", "dsnf", "--trace"}},
                                         UsageCaseT{"NothingToWrite", {"f.tab", "DSNF"}},
                                         UsageCaseT{"OutputWithoutName", {"f.tab", "DSNF", "-o"}},
                                         UsageCaseT{"WorkdirWithoutName", {"f.tab", "DSNF", "--trace", "--workdir"}},
                                         UsageCaseT{"UnknownOption", {"f.tab", "DSNF", "--trace", "--bogus"}}),
                         [](const auto &info) { return info.param.name; });

} // namespace
