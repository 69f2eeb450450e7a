#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/Kiv_Converter_Main.h"
#include "app/UserDialogs.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Answers the window's dialogs from a script and records its messages.
class ScriptedDialogsT : public UserDialogsT {
public:
    std::deque<std::optional<QString>> fileChoices; // nullopt = Cancel
    QStringList errors;
    int nonCovered = 0;
    bool waitCursorAtNonCovered = false;
    QStringList openDialogDirs;
    std::function<void(QDialog &)> onModal;
    std::deque<std::optional<QString>> saveChoices; // nullopt = Cancel
    QStringList saveDialogPaths;
    // The answers to "save the changes first?", and the tables asked about; a
    // question without an answer fails the test and cancels.
    std::deque<SaveChangesT> saveAnswers;
    QStringList saveQuestions;
    std::deque<std::optional<int>> varCounts; // nullopt = Cancel
    // The Export dialog's answers (nullopt = Cancel), and what it was opened with.
    std::deque<std::optional<ExportChoiceT>> exportChoices;
    QStringList exportDialogPaths;
    std::vector<ExportFormatT> exportDialogFormats;
    // The scale dialog's answers (nullopt = Cancel), and its initial scales.
    std::deque<std::optional<int>> scaleChoices;
    std::vector<int> scaleDialogScales;
    // The print preview paints into a PDF file of this name, on A4 pages; no
    // name, no painting. Counts the previews.
    QString printTo;
    int previews = 0;

    std::optional<QString> ChooseTableFile(QWidget *, const QString &initialDir) override;
    void ShowError(QWidget *, const QString &text) override { errors << text; }
    void ShowNonCovered(QWidget *) override;
    void RunModal(QDialog &dialog) override;
    std::optional<QString> ChooseSaveTableFile(QWidget *, const QString &initialPath) override;
    SaveChangesT AskSaveChanges(QWidget *, const QString &tableName) override;
    std::optional<int> AskVarCount(QWidget *) override;
    std::optional<ExportChoiceT> ChooseExportFile(QWidget *, const QString &initialPath,
                                                  ExportFormatT initialFormat) override;
    std::optional<int> ChooseExportScale(QWidget *, ExportFormatT, int initialScale) override;
    void PreviewPrint(QWidget *, const std::function<void(QPrinter &)> &paint) override;
};

// Types `text` into `widget` one character at a time, as the keyboard does.
void TypeText(QWidget *widget, const QString &text);

// The dialogs of the application object's exception display, which the test
// program makes once.
ScriptedDialogsT &ApplicationDialogs();

// A fresh working folder holding the program's pictures, made the current
// folder while the test runs.
class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes `dir` a working folder with the pictures and the current folder.
    void PrepareWorkDir(const QString &dir);

    QString Path(const QString &name) const { return work.filePath(name); }
    QString WriteFile(const QString &name, const QByteArray &content) const;
    // Starts the window in the working folder and shows it (offscreen).
    TfmKiv_Main &Start();
    // The same with the installed data folder given.
    TfmKiv_Main &Start(const std::string &installedDataDir);
    // Opens a table through "Open Table".
    void Open(const QString &path);
    void Trigger(const char *actionName);
    bool Enabled(const char *actionName);
    bool ToolsEnabled();
    // The next "New from Formula" dialog gets `text` typed, `dontCareWhere`
    // as its second formula and, unless 0, `varCount` variables, and is
    // answered with OK.
    void AnswerFormula(const QString &text, int varCount = 0, const QString &dontCareWhere = {});
    QString Status();
    // What the drawing area shows.
    QImage Shown();
    // The presentation as the headless renderer draws the window's table.
    QImage Headless(const char *name);
    // The names in Recent Tables, as the menu shows them.
    QStringList RecentItems();
    // Processes events until `done` holds; false after five seconds.
    bool WaitFor(const std::function<bool()> &done);
    // Processes events for a while: long enough for a change of a watched
    // file to reload it.
    void LetTheWatchSeeChanges();

    QTemporaryDir temp;
    QDir work;
    QString previousDir;
    ScriptedDialogsT dialogs;
    std::unique_ptr<TfmKiv_Main> window;
};
