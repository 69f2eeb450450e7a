#pragma once

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/RecentTables.h"
#include "app/TableDocument.h"
#include "describe/DerivedResults.h"
#include "describe/TextWriter.h"
#include "render/DisplayList.h"
#include "render/FormulaSurface.h"
#include "render/Pictures.h"
#include "table/TruthTable.h"

class QAction;
class QMenu;
class TDrawingArea;
class TTruthTableGrid;
class ToolsActionsT;
class UserDialogsT;
struct PresentationT;

// The main window: menus, actions, dialogs and the status bar, and the wiring
// between the table document, the grid and the drawing area. The table, its
// file and its edits live in the document, the drawing in the presentations,
// the image and its scrolling in the drawing area.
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
    const QString &TableFileName() const { return document.FileName(); }
    const PicturesT &Pictures() const { return pictures; }
    const TruthTableT &Table() const { return document.Table(); }
    DerivedResultsT &Derived() { return document.Derived(); }

    // Opens `path` as if it had been chosen in "Open Table".
    void OpenTable(const QString &path);
    // Reads the open table's file again, keeping the selected row and
    // redrawing the presentation shown, as a change on disk does; a reload
    // that fails is a failed load.
    void ReloadTable();
    // Draws the presentation as its Tools item does; `chosen`: because a
    // person chose it there.
    void Draw(const PresentationT &presentation, bool chosen = false);
    // Has the document find the minimal forms that the presentation shows
    // (TTableDocument::FindMinimalFormsAside) on another thread, the window
    // painting but taking no input meanwhile. A long search gets a modal
    // dialog that can stop it.
    void FindMinimalFormsAside(const PresentationT &presentation, bool chosen);
    // How the document's searches run aside: the window paints, takes no
    // input and says it searches; past a moment `owner` gets the dialog
    // that can stop the search.
    TTableDocument::RunAsideT SearchAside(QWidget *owner);
    // How the drawings from the next on take their pixels: drawn from their
    // lists where they are shown (the window's own way), or painted whole as
    // they are drawn, for benchmarks to set the two side by side.
    void SetCanvasPixels(CanvasT::PixelsT pixels);
    // The table has changes that are not saved.
    bool Modified() const { return document.Modified(); }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const std::string &installedDataDir);
    void BuildMenus();
    // An item of `menu` whose handler runs Guarded.
    template <typename F>
    QAction *AddItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &keys, F handler);
    // The enabled state of every action, from the state of the window and
    // its document alone.
    void updateActions();
    void miOpenClick();
    void miReloadClick();
    void miNewFormulaClick();
    void miNewTableClick();
    // Both return false when no file was written because the name was not given.
    bool miSaveClick();
    bool miSaveAsClick();
    void SaveTableAs(const QString &path);
    // Whether the table may be replaced or the window closed: it has no
    // changes, or they were saved or discarded when asked.
    bool MayReplaceTable();
    // The grid and the drawing area let go of the table the document is
    // about to replace; what a reload keeps is noted.
    void DetachTable();
    // Shows the table the document holds after a load, good or failed, or a
    // table made here; a reload gets its row and its drawing back.
    void ShowLoad(bool reloaded);
    void AttachTable();
    // Shows an edit of the table row just done or undone.
    void FunctionValueChanged(int64_t row);
    // The table's name, marked while it has changes, and the program's.
    void ShowTitle();
    void miWriteClick();
    void miExportClick();
    void miPrintClick();
    void miCopyClick();
    // The formula of the presentation shown, written in `syntax`; empty when
    // none is shown or it is too long to be worth copying.
    std::string ShownFormula(const TextSyntaxT &syntax) const;
    void CopyFormula(const TextSyntaxT &syntax, const char *what);
    void miExitClick();
    void miAboutClick();
    // "Check a Formula": the dialog, each check's lines on the status bar and
    // the rows where the formula differs marked in the grid until the next
    // edit or load.
    void miCompareClick();
    void miRecentAboutToShow();
    void OpenRecent(const QString &path);
    void ShowNonCovered();
    // The status bar's and the title's account of the load just done.
    void ReportLoad();
    // The selected row of the grid, spelt out.
    void ShowRow(int64_t gridRow);
    // Runs a handler; what it throws goes to the exception display.
    template <typename F> void Guarded(F &&handler);
    // How the picture shown was drawn: the surface's own list while the
    // picture is the surface, else a list of that picture alone (the start
    // picture).
    const DisplayListT &ShownDrawing();

    UserDialogsT &dialogs;
    QString workDir;
    PicturesT pictures;
    // Declared before the surface, which draws its table.
    TTableDocument document;
    // A presentation was drawn since the last failed load: "Write Image" has a
    // picture to write (the start picture, after a new load).
    bool imageWritable = false;
    // What the drawing area shows now; null for the start picture.
    const PresentationT *shownPresentation = nullptr;
    // What a reload gives back: the grid's row and the presentation shown
    // when the table was let go of.
    int64_t rowBeforeReplacing = 0;
    const PresentationT *shownBeforeReplacing = nullptr;
    // What the check of the last drawing said.
    QString drawnCheck;
    // The list ShownDrawing gives for a picture that is no drawing.
    DisplayListT shownPictureList;
    RecentTablesT recentTables;
    // The formula last checked, for the next Check a Formula to start from.
    QString comparedText;

    TTruthTableGrid *sgTable = nullptr;
    TDrawingArea *drawingArea = nullptr;
    std::unique_ptr<FormulaSurfaceT> surface;
    QMenu *miTools = nullptr;
    // The Tools items of the presentations.
    ToolsActionsT *toolsItems = nullptr;
    QMenu *miRecent = nullptr;
    QAction *miOpen = nullptr;
    QAction *miNewFormula = nullptr;
    QAction *miNewTable = nullptr;
    QAction *miSave = nullptr;
    QAction *miSaveAs = nullptr;
    QAction *miUndo = nullptr;
    QAction *miRedo = nullptr;
    QAction *miReload = nullptr;
    QAction *miWrite = nullptr;
    QAction *miExport = nullptr;
    QAction *miPrint = nullptr;
    QAction *miCopy = nullptr;
    QAction *miCopyText = nullptr;
    QAction *miCopyLatex = nullptr;
    QAction *miExit = nullptr;
    QAction *miAbout = nullptr;
    QAction *miCompare = nullptr;
};
