#include "app/TableDocument.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <utility>

#include "app/SetFunctionValue.h"
#include "app/WaitCursor.h"
#include "describe/MinimalNormalForms.h"
#include "describe/Presentations.h"
#include "minimise/MinimalForms.h"

namespace {

// Clears a flag however the scope ends.
struct ClearOnExitT {
    bool &flag;
    ~ClearOnExitT() { flag = false; }
};

} // namespace

TTableDocument::TTableDocument(QObject *parent) : QObject(parent)
{
    reloadDelay.setSingleShot(true);
    reloadDelay.setInterval(300);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this] { reloadDelay.start(); });
    connect(&reloadDelay, &QTimer::timeout, this, &TTableDocument::FileChanged);
    connect(&edits, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&edits, &QUndoStack::indexChanged, this, &TTableDocument::undoStateChanged);
}

// The undo stack empties itself as it goes and tells of that: nobody is to
// hear it from a document half taken apart.
TTableDocument::~TTableDocument() { edits.disconnect(this); }

void TTableDocument::StartReplacing()
{
    hasTable = false;
    // The edits were of the table before.
    edits.clear();
    emit aboutToReplaceTable();
}

LoadResultT TTableDocument::LoadTable(const QString &path) { return Load(path, false); }

void TTableDocument::Reload()
{
    if (!fileName.isEmpty())
        Load(fileName, true);
}

LoadResultT TTableDocument::Load(const QString &path, bool reloaded)
{
    fileName = QFileInfo(path).absoluteFilePath();
    name = QFileInfo(fileName).fileName();
    StartReplacing();
    {
        WaitCursorT wait;
        lastLoad = ::LoadTable(QFile::encodeName(fileName).toStdString(), table);
    }
    hasTable = !lastLoad.loadFailed;
    Watch();
    if (hasTable)
        emit loaded(reloaded);
    else
        emit loadFailed(QString::fromStdString(lastLoad.reason));
    return lastLoad;
}

void TTableDocument::SetMadeTable(TruthTableT &&made, const QString &madeName)
{
    StartReplacing();
    table = std::move(made);
    reloadDelay.stop();
    fileName.clear();
    name = madeName;
    lastLoad = {};
    hasTable = true;
    Watch();
    emit loaded(false);
}

SaveResultT TTableDocument::SaveTable(const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    // The watch would take this very write for an edit from outside.
    Unwatch();
    const SaveResultT saved = [&] {
        WaitCursorT wait;
        return ::SaveTable(QFile::encodeName(target).toStdString(), table);
    }();
    if (saved.saveFailed) {
        Watch();
        return saved;
    }
    reloadDelay.stop();
    fileName = target;
    name = QFileInfo(target).fileName();
    edits.setClean();
    Watch();
    return saved;
}

void TTableDocument::Unwatch()
{
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
}

void TTableDocument::Watch()
{
    Unwatch();
    // Editors that save by replacing the file end the watch on the old one,
    // so the path is watched anew after every load, failed or not.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        watcher.addPath(fileName);
}

void TTableDocument::FileChanged()
{
    // The search reads a copy of this table and its forms are kept for it:
    // the table stays until the search ends.
    if (searching) {
        reloadDelay.start();
        return;
    }
    if (!Modified()) {
        Reload();
        return;
    }
    // Edits are never thrown away unasked; the file is still followed.
    Watch();
    emit changedOnDiskKept();
}

void TTableDocument::SetFunctionValue(int64_t row, bool value)
{
    if (!hasTable || row < 0 || row >= table.TableRows() || table.Value(row) == value)
        return;
    edits.push(new TSetFunctionValue(table, row, value, [this](int64_t changed) { emit valueChanged(changed); }));
}

void TTableDocument::FindMinimalFormsAside(const PresentationT &presentation, bool chosen, const RunAsideT &runAside)
{
    if (table.VarCount() <= presentation.minimalFormsUpTo)
        FindMinimalFormsAside(presentation.termValue, chosen, runAside);
}

void TTableDocument::FindMinimalFormsAside(bool termValue, bool chosen, const RunAsideT &runAside)
{
    if (table.Empty() || table.VarCount() > MaxMinimalFormsVarCount)
        return;
    if (derived.HasMinimalForms(table, termValue)) {
        // Up to eight variables only a stop leaves forms unproven: chosen
        // again, they are searched for again.
        const bool stoppedBefore =
            table.VarCount() <= MaxAlwaysExactVarCount && !derived.MinimalForms(table, termValue).proven;
        if (!(chosen && stoppedBefore))
            return;
    }
    // The search reads a copy: the table stays the document's, for the
    // window to paint meanwhile.
    TruthTableT searched;
    searched.Reset(table.VarCount());
    for (int64_t w = 0; w < table.WordCount(); ++w)
        searched.SetWord(w, table.Word(w));
    MinimalFormsT forms;
    {
        searching = true;
        const ClearOnExitT searchEnds{searching};
        // A few functions of eight variables take minutes to prove: a person
        // may stop there and take the best form found, shown as not proven.
        runAside([&](std::stop_token stop, AsideProgressT &told) {
            MinimalFormsOptionsT options;
            options.stop = std::move(stop);
            options.progress = [&told](const CoverProgressT &progress) {
                told.Tell(QString::fromStdString(SearchProgressText(progress)));
            };
            forms = ::FindMinimalForms(searched, termValue, options);
        });
    }
    derived.KeepMinimalForms(searched, termValue, std::move(forms));
}
