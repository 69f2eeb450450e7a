// kiv-render as installed: bin/kiv-render beside share/kiv-zerarodar, started
// from folders with and without pictures of their own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "describe/Presentations.h"
#include "render/FormulaSurface.h"
#include "render/HeadlessHost.h"
#include "table/TableLoader.h"
#include "tests/present/PresentFixture.h"

namespace {

// What one run left behind. An exit code of -1 means the program did not end normally, so it
// cannot pass for one of its own codes.
struct RunT {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// PutPictures writes one file per entry, so a sign left out here would be missing from the folders
// it fills.
const SignT AllSigns[] = {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic,
                          SignT::Plus, SignT::Pirs, SignT::Shefer};

// Builds a small installation in a temporary folder and runs the program from there. The working
// folder is given for each run, since the tests turn on which folder the pictures come from: the
// working folder, or share beside bin.
class InstalledTree : public testing::Test {
protected:
    // The program is copied so that it starts from this tree and not from the build folder. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(Prefix() + "/bin"));
        ASSERT_TRUE(QFile::copy(KIV_RENDER_PATH, Prefix() + "/bin/kiv-render"));
        PutPictures(TestPictures(), Prefix() + "/share/kiv-zerarodar");
        ASSERT_TRUE(QDir().mkpath(Empty()));
        QFile table(root.filePath("f.tab"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // The text reaches the disk when `table` is destroyed at the end of SetUp, before a test
        // starts the program.
        table.write("3 Ones 0 2 3 6");
    }

    QString Prefix() const { return root.filePath("prefix"); }
    QString Empty() const { return root.filePath("empty"); }
    QString Table() const { return root.filePath("f.tab"); }

    // Lays out a picture folder as the program reads it: Oblo.bmp at the top and one bitmap per
    // sign under Signs, named by SignName.
    static void PutPictures(const PicturesT &pictures, const QString &folder)
    {
        ASSERT_TRUE(QDir().mkpath(folder + "/Signs"));
        pictures.StartPicture.SaveToFile((folder + "/Oblo.bmp").toStdString());
        for (SignT sign : AllSigns)
            pictures.Sign(sign).SaveToFile((folder + "/Signs/" + SignName(sign) + ".bmp").toStdString());
    }

    RunT Run(const QString &program, const QStringList &args, const QString &workingDir)
    {
        QProcess process;
        process.setWorkingDirectory(workingDir);
        process.start(program, args);
        // Waits up to a minute. The output is read afterwards, so it is complete once the program
        // has ended.
        process.waitForFinished(60000);
        RunT run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }
    RunT RunInstalled(const QStringList &args, const QString &workingDir)
    {
        return Run(Prefix() + "/bin/kiv-render", args, workingDir);
    }

    // DSNF of the table drawn in this process with the pictures given.
    static QImage DrawnWith(const PicturesT &pictures, const QString &tablePath)
    {
        TruthTableT table;
        EXPECT_FALSE(LoadTable(tablePath.toStdString(), table).loadFailed);
        // No trace is wanted here, just the picture. The host must outlive the surface, which
        // draws on it.
        HeadlessHostT host(nullptr);
        FormulaSurfaceT surface(host, pictures, table);
        DrawForm(surface, "DSNF");
        return host.Picture();
    }

    // Converted to RGB32 because QImage counts pictures of different formats as unequal, even when
    // their pixels look the same.
    static QImage Read(const QString &path)
    {
        PictureT picture;
        picture.LoadFromFile(path.toStdString());
        return picture.Image().convertToFormat(QImage::Format_RGB32);
    }

    // Deletes the whole tree, with the outputs written into it, when the test ends.
    QTemporaryDir root;
};

TEST_F(InstalledTree, FromAFolderWithoutPicturesItDrawsWithTheInstalledOnes)
{
    const RunT run = RunInstalled({Table(), "DSNF", "--trace", "-o", root.filePath("out.bmp")}, Empty());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\nsign Conj "), std::string::npos) << run.out;
    // Equal to a drawing with the test pictures and unlike one with none; without the second
    // comparison, a run that ignored the pictures could pass unnoticed.
    const QImage drawn = Read(root.filePath("out.bmp"));
    EXPECT_EQ(drawn, DrawnWith(TestPictures(), Table()));
    EXPECT_NE(drawn, DrawnWith(PicturesT(), Table())) << "the signs show in the picture";
}

TEST_F(InstalledTree, AMovedTreeStillFindsItsPictures)
{
    // The renamed tree keeps bin and share side by side, so the pictures must be found from where
    // the program is now, not from a path fixed earlier.
    ASSERT_TRUE(QDir().rename(Prefix(), root.filePath("moved")));
    const RunT run = Run(root.filePath("moved/bin/kiv-render"), {Table(), "DSNF", "--trace"}, Empty());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

// Each set on its own: a working folder with a start picture and no signs, or
// with signs and no start picture, loads without a warning; what it has comes
// from it, even when it does not load.
TEST_F(InstalledTree, TheWorkingFolderKeepsItsMeaningForEachSet)
{
    const QString work = root.filePath("work");
    ASSERT_TRUE(QDir().mkpath(work));
    TestPictures().StartPicture.SaveToFile((work + "/Oblo.bmp").toStdString());
    // The working folder has no Signs, so an empty error output means the signs came from the
    // installed set.
    EXPECT_EQ(RunInstalled({Table(), "DSNF", "--trace"}, work).err, "");

    ASSERT_TRUE(QFile::remove(work + "/Oblo.bmp"));
    // Solid black signs cannot be confused with the installed ones, so the picture shows which set
    // was used.
    QImage ink(12, 13, QImage::Format_RGB32);
    ink.fill(Qt::black);
    PicturesT black;
    for (PictureT *sign : {&black.SignConj, &black.SignDisj, &black.SignEquiv, &black.SignImplic, &black.SignPlus,
                           &black.SignPirs, &black.SignShefer})
        *sign = PictureT(ink);
    PutPictures(black, work);
    const RunT ownSigns = RunInstalled({Table(), "DSNF", "-o", root.filePath("own.bmp")}, work);
    EXPECT_EQ(ownSigns.err, "");
    PicturesT expected = black;
    // The expected drawing mixes the two sources: signs from the working folder, start picture
    // from the installation.
    expected.StartPicture = TestPictures().StartPicture;
    EXPECT_EQ(Read(root.filePath("own.bmp")), DrawnWith(expected, Table())) << "the working folder's signs";

    // With one sign gone the Signs folder is still the one used. The gap is reported under the
    // working folder's path and not filled from the installed signs, and the run still succeeds.
    ASSERT_TRUE(QFile::remove(work + "/Signs/Disj.bmp"));
    const RunT missing = RunInstalled({Table(), "DSNF", "--trace"}, work);
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.err, "kiv-render: warning: Cannot open file " + work.toStdString() + "/Signs/Disj.bmp\n");
}

TEST_F(InstalledTree, WorkdirMeansThatFolderAlone)
{
    // The option names the same folder the program starts in, so it alone makes the difference:
    // without it the installed pictures would be used and no warning given.
    const RunT run = RunInstalled({Table(), "DSNF", "--trace", "--workdir", Empty()}, Empty());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kiv-render: warning: Cannot open file " + Empty().toStdString() + "/Oblo.bmp\n");
}

TEST_F(InstalledTree, WithoutPicturesInEitherTheWarningNamesTheWorkingFolder)
{
    // With share removed neither place has pictures. The message must then name the working
    // folder, and missing pictures remain a warning with exit code 0.
    ASSERT_TRUE(QDir(Prefix() + "/share").removeRecursively());
    const RunT run = RunInstalled({Table(), "DSNF", "--trace"}, Empty());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kiv-render: warning: Cannot open file " + Empty().toStdString() + "/Oblo.bmp\n");
}

} // namespace
