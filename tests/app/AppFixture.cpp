#include "AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QSettings>

std::optional<QString> ScriptedDialogsT::ChooseTableFile(QWidget *, const QString &initialDir)
{
    openDialogDirs << initialDir;
    if (fileChoices.empty())
        return std::nullopt;
    const std::optional<QString> &front = fileChoices.front();
    const QString choice = front.value_or(QString());
    const bool cancelled = !front;
    fileChoices.pop_front();
    if (cancelled)
        return std::nullopt;
    return choice;
}

void ScriptedDialogsT::ShowNonCovered(QWidget *)
{
    ++nonCovered;
    waitCursorAtNonCovered = QApplication::overrideCursor() != nullptr;
}

void ScriptedDialogsT::RunModal(QDialog &dialog)
{
    if (onModal)
        onModal(dialog);
}

std::optional<ExportChoiceT> ScriptedDialogsT::ChooseExportFile(QWidget *, const QString &initialPath,
                                                                ExportFormatT initialFormat)
{
    exportDialogPaths << initialPath;
    exportDialogFormats.push_back(initialFormat);
    if (exportChoices.empty())
        return std::nullopt;
    const std::optional<ExportChoiceT> choice = exportChoices.front();
    exportChoices.pop_front();
    return choice;
}

std::optional<int> ScriptedDialogsT::ChooseExportScale(QWidget *, ExportFormatT, int initialScale)
{
    scaleDialogScales.push_back(initialScale);
    if (scaleChoices.empty())
        return std::nullopt;
    const std::optional<int> choice = scaleChoices.front();
    scaleChoices.pop_front();
    return choice;
}

void ScriptedDialogsT::PreviewPrint(QWidget *, const std::function<void(QPrinter &)> &paint)
{
    ++previews;
    if (printTo.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    printer.setPageSize(QPageSize(QPageSize::A4));
    paint(printer);
}

void AppFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    QSettings("kiv-zerarodar", "kiv").clear();
    previousDir = QDir::currentPath();
    PrepareWorkDir(temp.filePath("work"));
}

void AppFixture::PrepareWorkDir(const QString &dir)
{
    window.reset();
    ASSERT_TRUE(QDir().mkpath(dir));
    work.setPath(dir);
    const QDir source(KIV_SOURCE_DIR);
    ASSERT_TRUE(QFile::copy(source.filePath("Oblo.bmp"), work.filePath("Oblo.bmp")));
    ASSERT_TRUE(work.mkdir("Signs"));
    for (const char *name : {"Conj", "Disj", "Equiv", "Implic", "Plus", "Pirs", "Shefer"}) {
        const QString file = QString("Signs/%1.bmp").arg(name);
        ASSERT_TRUE(QFile::copy(source.filePath(file), work.filePath(file))) << file.toStdString();
    }
    ASSERT_TRUE(QDir::setCurrent(work.path()));
}

void AppFixture::TearDown()
{
    window.reset();
    QDir::setCurrent(previousDir);
}

QString AppFixture::WriteFile(const QString &name, const QByteArray &content) const
{
    QFile f(work.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return work.filePath(name);
}

TfmKiv_Main &AppFixture::Start()
{
    window = std::make_unique<TfmKiv_Main>(dialogs);
    window->show();
    QApplication::processEvents();
    return *window;
}

TfmKiv_Main &AppFixture::Start(const std::string &installedDataDir)
{
    window = std::make_unique<TfmKiv_Main>(dialogs, installedDataDir);
    window->show();
    QApplication::processEvents();
    return *window;
}

void AppFixture::Open(const QString &path)
{
    dialogs.fileChoices.push_back(path);
    Trigger("miOpen");
}

void AppFixture::Trigger(const char *actionName)
{
    QAction *action = window->findChild<QAction *>(actionName);
    ASSERT_NE(action, nullptr) << actionName;
    action->trigger();
    QApplication::processEvents();
}

bool AppFixture::Enabled(const char *actionName)
{
    QAction *action = window->findChild<QAction *>(actionName);
    EXPECT_NE(action, nullptr) << actionName;
    return action && action->isEnabled();
}

bool AppFixture::ToolsEnabled() { return window->findChild<QMenu *>("miTools")->menuAction()->isEnabled(); }
