#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

// What a run of a program gave.
struct RunT {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` to its end in `workingDir`, with `input` on its standard input.
RunT RunProgram(const QString &program, const QStringList &args, const QString &workingDir,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                const QByteArray &input = {});

// A fresh folder with the test pictures (Oblo.bmp, Signs/*.bmp) and the table
// f.tab, in which kiv-render runs.
class RenderFixture : public testing::Test {
protected:
    void SetUp() override;

    std::string Path(const std::string &name) const;
    void WriteTable(const char *name, const char *text);
    // kiv-render, in the fixture's folder unless another is given.
    RunT Run(const QStringList &args, const QString &workingDir = QString(),
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
             const QByteArray &input = {});

    QTemporaryDir dir;
};
