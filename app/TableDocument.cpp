#include "app/TableDocument.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>
#include <sys/stat.h>

#include <utility>

#include "app/SetFunctionValue.h"
#include "app/WaitCursor.h"
#include "describe/MinimalNormalForms.h"
#include "describe/PlaCubes.h"
#include "describe/Presentations.h"
#include "minimise/MinimalForms.h"
#include "table/PlaWriter.h"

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
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        fileTouched = true;
        reloadDelay.start();
    });
    // Whatever becomes of the name (removed, made again, a link replaced) is
    // seen in its folder.
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, [this] { reloadDelay.start(); });
    connect(&reloadDelay, &QTimer::timeout, this, &TTableDocument::FileChanged);
    connect(&edits, &QUndoStack::cleanChanged, this, [this] { emit modifiedChanged(Modified()); });
    connect(&edits, &QUndoStack::indexChanged, this, &TTableDocument::undoStateChanged);
}

// The undo stack empties itself as it goes and tells of that: nobody is to
// hear it from a document half taken apart.
TTableDocument::~TTableDocument() { edits.disconnect(this); }

void TTableDocument::StartReplacing()
{
    hasTable = false;
    // The edits were of the table before.
    SetRemovedFromDisk(false);
    edits.clear();
    emit aboutToReplaceTable();
}

void TTableDocument::SetRemovedFromDisk(bool removed)
{
    const bool wasModified = Modified();
    removedFromDisk = removed;
    if (Modified() != wasModified)
        emit modifiedChanged(Modified());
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
        const std::string local = QFile::encodeName(fileName).toStdString();
        plaNames = {};
        lastLoad = IsPlaPath(local) ? LoadPla(local, table, &plaNames) : ::LoadTable(local, table);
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
    plaNames = {};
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
        const std::string local = QFile::encodeName(target).toStdString();
        if (!IsPlaPath(local))
            return ::SaveTable(local, table);
        const std::optional<std::vector<PlaCubeT>> cubes = PlaOnCubes(table, derived);
        return SavePla(local, table, cubes ? &*cubes : nullptr, plaNames);
    }();
    if (saved.saveFailed) {
        Watch();
        return saved;
    }
    reloadDelay.stop();
    fileName = target;
    name = QFileInfo(target).fileName();
    SetRemovedFromDisk(false);
    edits.setClean();
    Watch();
    return saved;
}

TTableDocument::DiskStateT TTableDocument::DiskStateOf(const QString &path)
{
    DiskStateT state;
    if (path.isEmpty())
        return state;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat link {};
    if (lstat(encoded.constData(), &link) == 0) {
        state.linkInode = link.st_ino;
        state.linkModifiedNs = int64_t{link.st_mtim.tv_sec} * 1'000'000'000 + link.st_mtim.tv_nsec;
    }
    struct stat target {};
    if (stat(encoded.constData(), &target) != 0)
        return state;
    state.exists = true;
    state.regular = S_ISREG(target.st_mode);
    state.device = target.st_dev;
    state.inode = target.st_ino;
    state.size = target.st_size;
    state.modifiedNs = int64_t{target.st_mtim.tv_sec} * 1'000'000'000 + target.st_mtim.tv_nsec;
    return state;
}

void TTableDocument::Unwatch()
{
    const QStringList watched = watcher.files() + watcher.directories();
    if (!watched.isEmpty())
        watcher.removePaths(watched);
}

void TTableDocument::Watch()
{
    Unwatch();
    fileTouched = false;
    watchedState = DiskStateOf(fileName);
    if (fileName.isEmpty())
        return;
    // Editors that save by replacing the file end the watch on the old one,
    // so the path is watched anew after every load, failed or not. The
    // folder is watched too, so that a file gone, or a folder or a FIFO in
    // its place, is followed until a table is there again.
    const QFileInfo info(fileName);
    QStringList paths{info.absolutePath()};
    if (watchedState.regular)
        paths << fileName;
    if (info.isSymLink() && watchedState.exists)
        paths << QFileInfo(info.canonicalFilePath()).absolutePath();
    paths.removeDuplicates();
    watcher.addPaths(paths);
}

void TTableDocument::FileChanged()
{
    // The search reads a copy of this table and its forms are kept for it:
    // the table stays until the search ends.
    if (searching) {
        reloadDelay.start();
        return;
    }
    if (fileName.isEmpty())
        return;
    const DiskStateT now = DiskStateOf(fileName);
    // Another file of the folder changed.
    if (!std::exchange(fileTouched, false) && now == watchedState)
        return;
    if (!now.regular) {
        // The table here may be the only copy now: it stays, to be saved.
        Watch();
        if (hasTable) {
            SetRemovedFromDisk(true);
            emit removedFromDiskKept();
        }
        return;
    }
    if (!edits.isClean()) {
        // Edits are never thrown away unasked; the file is still followed.
        Watch();
        emit changedOnDiskKept();
        return;
    }
    Reload();
}

void TTableDocument::SetFunctionValue(int64_t row, RowValueT value)
{
    if (!hasTable || row < 0 || row >= table.TableRows() || table.RowValue(row) == value)
        return;
    auto edit =
        std::make_unique<TSetFunctionValue>(table, row, value, [this](int64_t changed) { emit valueChanged(changed); });
    // The stack does the edit first and takes it only when that succeeds.
    edits.push(edit.get());
    edit.release();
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
    for (int64_t w = 0; w < table.WordCount(); ++w) {
        searched.SetWord(w, table.Word(w));
        if (table.HasDontCares())
            searched.SetDontCareWord(w, table.DontCareWord(w));
    }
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
