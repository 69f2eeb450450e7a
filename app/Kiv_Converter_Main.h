#pragma once

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

#include "DisplayList.h"
#include "FormulaSurface.h"
#include "Pictures.h"
#include "RecentTables.h"
#include "TableLoader.h"
#include "TruthTable.h"

class QAction;
class QMenu;
class TDrawingArea;
class TTruthTableGrid;
class UserDialogsT;
struct PresentationT;

// The main window: menus, actions and the wiring between the table, the grid
// and the drawing area. The drawing lives in the presentations, the image and
// its scrolling in the drawing area.
class TfmKiv_Main : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers every dialog and message box of the window. The
    // pictures the working folder lacks come from the installed data folder.
    explicit TfmKiv_Main(UserDialogsT &dialogs, QWidget *parent = nullptr);
    // The same with the installed data folder given ("" for none).
    TfmKiv_Main(UserDialogsT &dialogs, const std::string &installedDataDir, QWidget *parent = nullptr);
    ~TfmKiv_Main() override;

    const QString &WorkDir() const { return workDir; }
    const QString &TableFileName() const { return tableFileName; }
    const PicturesT &Pictures() const { return pictures; }
    const TruthTableT &Table() const { return table; }

    // Reads the table named by TableFileName into the grid; true when it failed.
    bool LoadTable();
    // Opens `path` as if it had been chosen in "Open Table".
    void OpenTable(const QString &path);
    // Reads the open table's file again, keeping the selected row and
    // redrawing the presentation shown; a reload that fails is a failed load.
    void ReloadTable();
    // Draws the presentation as its Tools item does.
    void Draw(const PresentationT &presentation);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate(const std::string &installedDataDir);
    void BuildMenus();
    // The enabled state of every action, from the window's state alone.
    void updateActions();
    void miOpenClick();
    void miWriteClick();
    void miExportClick();
    void miPrintClick();
    void miCopyClick();
    void miExitClick();
    void miAboutClick();
    void miRecentAboutToShow();
    void OpenRecent(const QString &path);
    void ShowNonCovered();
    // The status bar's and the title's account of the load just done.
    void ReportLoad();
    // The selected row of the grid, spelt out.
    void ShowRow(int64_t gridRow);
    // Follows the open table's file, so a change on disk reloads it.
    void WatchTable();
    // Runs a handler; what it throws goes to the exception display.
    template <typename F> void Guarded(F &&handler);
    // How the picture shown was drawn: the surface's own list while the
    // picture is the surface, else a list of that picture alone (the start
    // picture).
    const DisplayListT &ShownDrawing();

    UserDialogsT &dialogs;
    QString workDir;
    QString tableFileName;
    PicturesT pictures;
    TruthTableT table;
    // The last load succeeded: the Tools menu is there to draw it.
    bool tableLoaded = false;
    // A presentation was drawn since the last failed load: "Write Image" has a
    // picture to write (the start picture, after a new load).
    bool imageWritable = false;
    LoadResultT lastLoad;
    // What the drawing area shows now; null for the start picture.
    const PresentationT *shownPresentation = nullptr;
    // The list ShownDrawing gives for a picture that is no drawing.
    DisplayListT shownPictureList;
    RecentTablesT recentTables;
    QFileSystemWatcher tableWatcher;
    // Editors write a file in several steps: the reload waits until they pause.
    QTimer reloadDelay;

    TTruthTableGrid *sgTable = nullptr;
    TDrawingArea *drawingArea = nullptr;
    std::unique_ptr<FormulaSurfaceT> surface;
    QMenu *miTools = nullptr;
    QMenu *miRecent = nullptr;
    QAction *miOpen = nullptr;
    QAction *miReload = nullptr;
    QAction *miWrite = nullptr;
    QAction *miExport = nullptr;
    QAction *miPrint = nullptr;
    QAction *miCopy = nullptr;
    QAction *miExit = nullptr;
    QAction *miAbout = nullptr;
};
