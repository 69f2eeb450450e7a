/*
 * Runs the program's main window in a temporary folder and plays its user. SetUp fills the folder
 * and makes it current, Start builds the window, and the helpers that look into the window need
 * Start to have run. A file, count or save question takes the next answer from the front of its
 * queue, so a test queues answers before it triggers the action that asks. TearDown drops the
 * window and then restores the earlier current folder.
 */
#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>

#include "app/ImageView.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "render/DrawPresentation.h"
#include "render/HeadlessHost.h"

std::optional<QString> ScriptedDialogsT::ChooseTableFile(QWidget *, const QString &initialDir)
{
    openDialogDirs << initialDir;
    if (fileChoices.empty())
        return std::nullopt;
    // A reference into the queue: the text and the cancel mark are both taken from it before
    // pop_front destroys the entry.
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
    // Qt gives null when no override cursor is set, so this notes whether one was in force at the
    // moment of the message.
    waitCursorAtNonCovered = QApplication::overrideCursor() != nullptr;
}

void ScriptedDialogsT::RunModal(QDialog &dialog)
{
    // The dialog is not executed: the call returns as soon as the callback does, and without a
    // callback at once.
    if (onModal)
        onModal(dialog);
}

std::optional<QString> ScriptedDialogsT::ChooseSaveTableFile(QWidget *, const QString &initialPath)
{
    saveDialogPaths << initialPath;
    if (saveChoices.empty())
        return std::nullopt;
    const std::optional<QString> choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}

SaveChangesT ScriptedDialogsT::AskSaveChanges(QWidget *, const QString &tableName)
{
    saveQuestions << tableName;
    if (saveAnswers.empty()) {
        // Fails the test without leaving the function, which still has to return an answer.
        ADD_FAILURE() << "asked unexpectedly to save " << tableName.toStdString();
        return SaveChangesT::Cancel;
    }
    const SaveChangesT answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogsT::AskVarCount(QWidget *)
{
    if (varCounts.empty())
        return std::nullopt;
    const std::optional<int> count = varCounts.front();
    varCounts.pop_front();
    return count;
}

void TypeText(QWidget *widget, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A character beyond the first 65536 takes two QChars and must arrive in one key event.
        // For a letter followed by such a pair, the events start at index 0 with length 1 and at
        // index 1 with length 2.
        const int length = text[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &press);
        i += length - 1;
    }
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
    // Counted before the name is looked at, so a preview that paints nothing counts too.
    ++previews;
    if (printTo.isEmpty())
        return;
    // The format, file and page size are set before painting begins, since the painter works on
    // the page it finds then.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printTo);
    printer.setPageSize(QPageSize(QPageSize::A4));
    paint(printer);
}

void AppFixture::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    // Empties this settings store, so that nothing an earlier test left in it reaches the next.
    QSettings("kiv-zerarodar", "kiv").clear();
    // Has to be read before PrepareWorkDir changes the current folder, or TearDown would return to
    // the wrong one.
    previousDir = QDir::currentPath();
    PrepareWorkDir(temp.filePath("work"));
}

void AppFixture::PrepareWorkDir(const QString &dir)
{
    // No window lives through the change of folder; a test calls Start again afterwards. The
    // folder must not hold the pictures or Signs yet: QFile::copy does not overwrite and mkdir
    // fails on a folder that exists, and either ends the preparation with a failure.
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
    // The window goes while its folder is still current. The temporary folder itself is deleted
    // later, with the fixture, when it is no longer the current one.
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
    // On a second Start the new window is built before the assignment destroys the old one, so for
    // a moment both exist.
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
    // The path joins the end of the queue: an answer left over from before would be taken first.
    dialogs.fileChoices.push_back(path);
    Trigger("miOpen");
}

void AppFixture::Trigger(const char *actionName)
{
    QAction *action = window->findChild<QAction *>(actionName);
    // Leaves only this method when the action is missing; the calling test goes on with the
    // failure recorded.
    ASSERT_NE(action, nullptr) << actionName;
    action->trigger();
    // Handles what the action queued, so that the caller sees its effects.
    QApplication::processEvents();
}

bool AppFixture::Enabled(const char *actionName)
{
    QAction *action = window->findChild<QAction *>(actionName);
    // EXPECT rather than ASSERT, which cannot be used in a method that returns a value; a missing
    // action is reported and counts as disabled.
    EXPECT_NE(action, nullptr) << actionName;
    return action && action->isEnabled();
}

bool AppFixture::ToolsEnabled() { return window->findChild<QMenu *>("miTools")->menuAction()->isEnabled(); }

void AppFixture::AnswerFormula(const QString &text, int varCount, const QString &dontCareWhere)
{
    // The arguments are captured by value because the callback runs after this method has
    // returned. It stays in place until replaced, and any other dialog that meets it fails the
    // test.
    dialogs.onModal = [text, varCount, dontCareWhere](QDialog &dialog) {
        auto *editor = dialog.findChild<QLineEdit *>("edFormula");
        auto *dontCares = dialog.findChild<QLineEdit *>("edDontCare");
        auto *vars = dialog.findChild<QSpinBox *>("seVars");
        auto *ok = dialog.findChild<QPushButton *>("OKButton");
        ASSERT_TRUE(editor && dontCares && vars && ok)
            << "not the formula dialog: " << dialog.objectName().toStdString();
        dialog.show();
        TypeText(editor, text);
        TypeText(dontCares, dontCareWhere);
        // Zero leaves the spin box at the value the dialog gave it.
        if (varCount != 0)
            vars->setValue(varCount);
        ASSERT_TRUE(ok->isEnabled()) << text.toStdString();
        ok->click();
    };
}

QString AppFixture::Status() { return window->statusBar()->currentMessage(); }

QImage AppFixture::Shown() { return window->findChild<TImageView *>("imView")->Picture(); }

QImage AppFixture::Headless(const char *name)
{
    // Painted as it is drawn: the window's, drawn from the list, is set
    // beside pixels of another making.
    HeadlessHostT host;
    FormulaSurfaceT surface(host, window->Pictures(), window->Table(), CanvasT::PixelsT::Eager);
    // The window's minimal forms: a stopped search is not searched again here.
    DrawPresentation(*FindPresentation(name), surface, window->Derived());
    return host.Picture();
}

bool AppFixture::WaitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock, so one that already holds returns at once, and one
    // fulfilled by the last round of events still counts.
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void AppFixture::LetTheWatchSeeChanges()
{
    // Runs its full time whatever happens, unlike WaitFor; 1500 ms is five times the window's
    // delay.
    QElapsedTimer timer;
    timer.start();
    // The window waits 300 ms after a change before it reloads.
    while (timer.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList AppFixture::RecentItems()
{
    auto *recent = window->findChild<QMenu *>("miRecent");
    // Sends the menu's signal without opening it, so that whatever answers the signal has run
    // before the items are read.
    QMetaObject::invokeMethod(recent, "aboutToShow");
    QStringList names;
    for (const QAction *item : recent->actions())
        names << item->text();
    return names;
}
