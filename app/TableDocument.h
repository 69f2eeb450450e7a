#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <stop_token>

#include "app/WorkAside.h"
#include "describe/DerivedResults.h"
#include "table/PlaReader.h"
#include "table/TableLoader.h"
#include "table/TableWriter.h"
#include "table/TruthTable.h"

struct PresentationT;

// The table the window shows, apart from any widget: the table itself, the
// file it was read from or saved to, the edits of its function column and
// whether they are saved, the watch of its file, and the results the drawings
// derive from it. The table object stays the same for the document's life,
// its contents replaced by every load, so whoever draws it may keep a
// reference. Loading and saving show the wait cursor: either may take seconds
// for a large table, whoever started them.
class TTableDocument : public QObject {
    Q_OBJECT
public:
    // How work that may take long is run: `work` on another thread, given a
    // stop that the person may ask for and a place to tell its progress;
    // what it throws is thrown again.
    using RunAsideT = std::function<void(const AsideWorkT &work)>;

    explicit TTableDocument(QObject *parent = nullptr);
    ~TTableDocument() override;

    const TruthTableT &Table() const { return table; }
    // The minimal forms and whatever else the drawings derive from the table:
    // a cache, which asking fills, so a const document hands it out too.
    DerivedResultsT &Derived() const { return derived; }
    // The file's absolute path; empty for a table made here and before the
    // first load.
    const QString &FileName() const { return fileName; }
    // What the title calls the table: its file's name, or what made it.
    const QString &Name() const { return name; }
    // The last load succeeded, or a table was made: there is a table to show.
    bool HasTable() const { return hasTable; }
    // What the last load said; empty for a table made here.
    const LoadResultT &LastLoad() const { return lastLoad; }
    // The table has edits that are not saved, or its file left the disk and
    // the table here is the only copy.
    bool Modified() const { return !edits.isClean() || removedFromDisk; }
    // The file was removed or moved away, or is no table file now (a
    // folder, a FIFO): the table stays, and comes back when a table file
    // is there again.
    bool RemovedFromDisk() const { return removedFromDisk; }
    bool CanUndo() const { return edits.canUndo(); }
    bool CanRedo() const { return edits.canRedo(); }
    // A search of FindMinimalFormsAside runs: a change of the file on disk waits
    // until it ends.
    bool Searching() const { return searching; }

    // Reads the file at `path` (made absolute) in place of the table, its
    // edits forgotten; a name ending in .pla is read as a PLA. Emits aboutToReplaceTable, then loaded or loadFailed;
    // a failed load leaves no table but keeps the name, so Reload may try
    // again. The file is followed on disk either way.
    LoadResultT LoadTable(const QString &path);
    // Reads the file again, as LoadTable does, emitting loaded(true) when it
    // reads; nothing without a file name. What it said is LastLoad().
    void Reload();
    // Shows a table made here, not read from a file, as a good load shows one;
    // it has no file until it is saved. Emits aboutToReplaceTable, then
    // loaded(false).
    void SetMadeTable(TruthTableT &&made, const QString &madeName);
    // Writes the table to `path` (made absolute), as a PLA for a name ending
    // in .pla: its ON-set the first minimal DNF that Derived() finds (so a
    // caller finds it aside first) or, past the minimal forms, minterms.
    // When it was written the
    // document is that file's, unmodified, and follows it; when not, the
    // file name, the name and the edits are as they were.
    SaveResultT SaveTable(const QString &path);

    // F of table row `row` becomes `value` (0, 1 or a don't-care), undoably;
    // nothing without a table, for a row outside it, or when F is `value`
    // already. The first don't-care of a table may throw std::bad_alloc,
    // leaving everything as it was.
    void SetFunctionValue(int64_t row, RowValueT value);
    void Undo() { edits.undo(); }
    void Redo() { edits.redo(); }

    // Makes the minimal forms the presentation shows known, unless they are
    // or it shows none for this table: a copy of the table is searched
    // through `runAside` and the forms found kept in Derived(). Forms that a
    // stop left unproven are searched for again when the presentation is
    // `chosen` again (by a person, not a redraw), and otherwise kept. Without
    // a search `runAside` is not called.
    void FindMinimalFormsAside(const PresentationT &presentation, bool chosen, const RunAsideT &runAside);
    // The same for the minimal DNF (termValue true) or CNF of a table of up
    // to MaxMinimalFormsVarCount variables, whoever asks for them: `chosen`
    // when a person asked.
    void FindMinimalFormsAside(bool termValue, bool chosen, const RunAsideT &runAside);

signals:
    // The table is about to be replaced: whoever shows it lets go of it.
    void aboutToReplaceTable();
    // A load succeeded or a table was made. `reloaded`: the same file was
    // read again (Reload, or a change on disk), so a view may keep its place.
    void loaded(bool reloaded);
    // A load failed, for the reason given; there is no table.
    void loadFailed(const QString &reason);
    // Modified() changed: an edit, an undo or redo, a save or a load.
    void modifiedChanged(bool modified);
    // CanUndo() or CanRedo() may have changed.
    void undoStateChanged();
    // F of table row `row` changed by an edit, an undo or a redo. Emitted
    // from within the undo stack, which expects no exception: a receiver
    // must not throw.
    void valueChanged(int64_t row);
    // The file changed on disk while the table had edits: they are kept, and
    // the file is still followed.
    void changedOnDiskKept();
    // The file left the disk, or is no table file now: the table is kept,
    // marked modified, and the file's name is followed for its return.
    void removedFromDiskKept();

private:
    // What the file's name leads to on disk, to tell a change of the file
    // from a change of another file in its folder.
    struct DiskStateT {
        bool exists = false;
        // A regular file, through any links.
        bool regular = false;
        // Of the name itself (a link) and of what it leads to.
        uint64_t linkInode = 0;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        int64_t linkModifiedNs = 0;

        bool operator==(const DiskStateT &) const = default;
    };
    static DiskStateT DiskStateOf(const QString &path);

    // Follows the file and its folder (and a link's target's folder), so a
    // change on disk reloads it, even while no file is there.
    void Watch();
    void Unwatch();
    // A change of the file, or of its folder, once the writing paused.
    void FileChanged();
    // RemovedFromDisk() becomes `removed`; Modified() changes are told.
    void SetRemovedFromDisk(bool removed);
    // Forgets the edits and tells that the table is about to be replaced.
    void StartReplacing();
    LoadResultT Load(const QString &path, bool reloaded);

    TruthTableT table;
    mutable DerivedResultsT derived;
    QString fileName;
    QString name;
    bool hasTable = false;
    bool searching = false;
    LoadResultT lastLoad;
    bool removedFromDisk = false;
    // The names the PLA read last gave its inputs and output, written back
    // to a PLA; none for a table file or a table made here.
    PlaNamesT plaNames;
    QFileSystemWatcher watcher;
    // What the file was when it was last watched, and whether the watch of
    // the file itself (not only of its folder) saw a change since.
    DiskStateT watchedState;
    bool fileTouched = false;
    // Editors write a file in several steps: the reload waits until they pause.
    QTimer reloadDelay;
    // The edits of F since the table was loaded or made; clean where it was
    // saved. They refer to `table`, so they are declared after it.
    QUndoStack edits;
};
