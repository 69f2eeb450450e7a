/*
 * Runs a program to its end and captures what it gave, and prepares the folder in which kiv-render
 * is run. SetUp fills a temporary folder with generated pictures and a small table; Run then goes
 * through RunProgram with that folder as the default working directory.
 */
#include "tests/tools/RenderFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "tests/present/PresentFixture.h"

RunT RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                const QProcessEnvironment &environment, const QByteArray &input)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    process.write(input);
    // Gives the program the end of its input; one that reads standard input to the end would
    // otherwise go on waiting.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    RunT run;
    // exitCode() has a meaning only after a normal exit, so a crash is reported as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

void RenderFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("Signs");
    PicturesT generated = TestPictures();
    generated.StartPicture.SaveToFile(Path("Oblo.bmp"));
    for (SignT sign : {SignT::Conj, SignT::Disj, SignT::Equiv, SignT::Implic, SignT::Plus, SignT::Pirs, SignT::Shefer})
        generated.Sign(sign).SaveToFile(Path(std::string("Signs/") + SignName(sign) + ".bmp"));
    // Three variables, so eight rows; F is 1 on rows 0, 2, 3 and 6 and 0 on the others.
    WriteTable("f.tab", "3 Ones 0 2 3 6");
}

std::string RenderFixture::Path(const std::string &name) const
{
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

void RenderFixture::WriteTable(const char *name, const char *text)
{
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

RunT RenderFixture::Run(const QStringList &args, const QString &workingDir, const QProcessEnvironment &environment,
                        const QByteArray &input)
{
    return RunProgram(KIV_RENDER_PATH, args, workingDir.isEmpty() ? dir.path() : workingDir, environment, input);
}
