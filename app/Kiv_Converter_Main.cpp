/*
 * Ties the table document to the window: menu items ask the dialogs and then call the document or
 * draw, and the document's signals bring the grid, the title and the view up to date. Replacing a
 * table takes two steps, DetachTable before it and ShowLoad after it. Draw carries a presentation
 * from the search for minimal forms through the drawing to its check in the status bar.
 * shownPresentation and imageWritable, with the document's state, decide in updateActions what can
 * be chosen. Steps that would lose unsaved changes ask MayReplaceTable first.
 */
#include "app/Kiv_Converter_Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <stop_token>

#include "app/About.h"
#include "app/ChangeFileExt.h"
#include "app/CompareFormula.h"
#include "app/CopiedData.h"
#include "app/DrawingArea.h"
#include "app/DrawingPrinter.h"
#include "app/HelpWindow.h"
#include "app/NewFormula.h"
#include "app/StatusTexts.h"
#include "app/ToolsActions.h"
#include "app/TruthTableGrid.h"
#include "app/UserDialogs.h"
#include "app/WaitCursor.h"
#include "app/WorkAside.h"
#include "app/ZoomActions.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "export/Export.h"
#include "export/SameFile.h"
#include "render/DrawPresentation.h"
#include "render/HeadlessHost.h"
#include "table/FormulaProgram.h"

namespace {

// The grid is as wide as its columns up to five of them; wider tables scroll.
int GridWidth(int varCount)
{
    const int cell = TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth;
    // One cell more than there are variables: 2 variables take 3 cells and 4 take 5, and from
    // there on the width stays at 5.
    return (varCount <= 4 ? varCount + 1 : 5) * cell;
}

constexpr const char *Caption = "Kiv Zerarodar";
// What the title calls a table of New Table until it is saved.
constexpr const char *UntitledName = "Untitled";

// Where the choices of the last export are kept between runs.
QSettings Settings() { return QSettings("kiv-zerarodar", "kiv"); }
constexpr const char *ExportFormatKey = "export/format";
constexpr const char *ExportScaleKey = "export/scale";

// The local file a drag carries, if it carries exactly one.
QString DraggedFile(const QMimeData *data)
{
    // No URL, several of them or one that is not a local file all give an empty string, which the
    // drag and drop handlers take as nothing to open.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}
} // namespace

// Finds the installed data from the program's own folder, which Qt knows only once the application
// object exists. The other constructor takes the folder from its caller.
TfmKiv_Main::TfmKiv_Main(UserDialogsT &dialogs, QWidget *parent)
    : TfmKiv_Main(dialogs, InstalledDataFolder(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()),
                  parent)
{
}

TfmKiv_Main::TfmKiv_Main(UserDialogsT &dialogs, const std::string &installedDataDir, QWidget *parent)
    : QMainWindow(parent), dialogs(dialogs)
{
    setObjectName("fmKiv_Main");
    setWindowTitle(Caption);
    setAcceptDrops(true);
    // With CustomizeWindowHint the title bar gets just the parts named here, so there is a
    // minimize and a close button but none to maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Each size drawn for itself: the title bar takes 16 x 16, the About box 48 x 48.
    QIcon icon(":/Icon.png");
    icon.addFile(":/Icon48.png");
    setWindowIcon(icon);
    setFont(CanvasT::TextFont());

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    sgTable = new TTruthTableGrid(central);
    sgTable->setFixedWidth(320);
    sgTable->setAccessibleName("Truth table");
    sgTable->hide();
    layout->addWidget(sgTable);

    drawingArea = new TDrawingArea(central);
    layout->addWidget(drawingArea, 1);
    setCentralWidget(central);
    setTabOrder(sgTable, drawingArea);
    surface = std::make_unique<FormulaSurfaceT>(*drawingArea, pictures, document.Table());
    // From the first drawing on there is an image to write, export, print or copy. ShowLoad takes
    // the flag back when no table is left.
    connect(drawingArea, &TDrawingArea::drawingStarted, this, [this] {
        imageWritable = true;
        updateActions();
    });
    connect(drawingArea, &TDrawingArea::nonCoveredRow, this, &TfmKiv_Main::ShowNonCovered);
    statusBar()->setObjectName("sbStatus");
    connect(sgTable, &TTruthTableGrid::currentRowChanged, this, &TfmKiv_Main::ShowRow);
    // Grid rows are one ahead of the document's: grid row 1 is table row 0. FunctionValueChanged
    // adds the 1 again on the way back.
    connect(sgTable, &TTruthTableGrid::functionValueRequested, this, [this](int64_t gridRow, RowValueT value) {
        Guarded([&] { document.SetFunctionValue(gridRow - 1, value); });
    });
    connect(&document, &TTableDocument::aboutToReplaceTable, this, &TfmKiv_Main::DetachTable);
    connect(&document, &TTableDocument::loaded, this, [this](bool reloaded) { ShowLoad(reloaded); });
    // A failed load goes the way of a fresh one: the grid is attached if the document has a table,
    // and neither the row nor the presentation is brought back.
    connect(&document, &TTableDocument::loadFailed, this, [this] { ShowLoad(false); });
    const auto editsChanged = [this] {
        ShowTitle();
        updateActions();
    };
    connect(&document, &TTableDocument::modifiedChanged, this, editsChanged);
    connect(&document, &TTableDocument::undoStateChanged, this, editsChanged);
    connect(&document, &TTableDocument::valueChanged, this, &TfmKiv_Main::FunctionValueChanged);
    connect(&document, &TTableDocument::changedOnDiskKept, this, [this] {
        statusBar()->showMessage(document.Name() +
                                 " changed on disk; the changes made here are kept (Reload Table reads the file)");
    });
    connect(&document, &TTableDocument::removedFromDiskKept, this,
            [this] { statusBar()->showMessage(document.Name() + " was removed from the disk; the table is kept"); });

    // The menus come first, since updateActions reaches into their items and the size below needs
    // the menu bar's height.
    BuildMenus();
    updateActions();
    // This one is built into the program, as the picture folders are read only in FormCreate.
    drawingArea->ShowPicture(QImage(":/StartPicture.bmp"));

    // About 696 x 480 with its frame and the status bar's height more,
    // centred on the desktop: the view beside a full-width grid is the headless
    // renderer's 364 x 424.
    resize(GridWidth(5) + HeadlessHostT::VisibleWidth,
           HeadlessHostT::VisibleHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // The menus, the grid's header and the title line of a drawing stay usable.
    setMinimumSize(GridWidth(2) + 200, 240);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Last, because it may show an error box over this window, which by then has its parts, its
    // size and its place.
    FormCreate(installedDataDir);
}

TfmKiv_Main::~TfmKiv_Main() = default;

// Items made through AddItem are guarded there; those added directly wrap their own handler in
// Guarded, apart from Exit, which only closes the window and leaves the question about changes to
// closeEvent.
void TfmKiv_Main::BuildMenus()
{
    QMenu *file = menuBar()->addMenu("&File");
    file->setObjectName("miFile1");
    miNewFormula =
        AddItem(file, "miNewFormula", "&New from Formula...", QKeySequence::New, [this] { miNewFormulaClick(); });
    miNewTable = AddItem(file, "miNewTable", "New &Table...", {}, [this] { miNewTableClick(); });
    miOpen = file->addAction("&Open Table", QKeySequence::Open, this, [this] { Guarded([this] { miOpenClick(); }); });
    miOpen->setObjectName("miOpen");
    miRecent = file->addMenu("&Recent Tables");
    miRecent->setObjectName("miRecent");
    connect(miRecent, &QMenu::aboutToShow, this, &TfmKiv_Main::miRecentAboutToShow);
    miReload =
        file->addAction("&Reload Table", QKeySequence::Refresh, this, [this] { Guarded([this] { miReloadClick(); }); });
    miReload->setObjectName("miReload");
    // It has no shortcut, as the platform's Save key belongs to Write Image below.
    miSave = AddItem(file, "miSave", "&Save Table", {}, [this] { miSaveClick(); });
    miSaveAs = AddItem(file, "miSaveAs", "Save Table &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                       [this] { miSaveAsClick(); });
    miWrite =
        file->addAction("&Write Image", QKeySequence::Save, this, [this] { Guarded([this] { miWriteClick(); }); });
    miWrite->setObjectName("miWrite");
    miExport = file->addAction("&Export...", QKeySequence(Qt::CTRL | Qt::Key_E), this,
                               [this] { Guarded([this] { miExportClick(); }); });
    miExport->setObjectName("miExport");
    miPrint = file->addAction("&Print...", QKeySequence::Print, this, [this] { Guarded([this] { miPrintClick(); }); });
    miPrint->setObjectName("miPrint");
    file->addSeparator()->setObjectName("N1");
    miExit = file->addAction("E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { miExitClick(); });
    miExit->setObjectName("miExit");

    QMenu *edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("miEdit");
    miUndo = AddItem(edit, "miUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { document.Undo(); });
    miRedo =
        AddItem(edit, "miRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { document.Redo(); });
    edit->addSeparator();
    miCopy = edit->addAction("&Copy", QKeySequence::Copy, this, [this] { Guarded([this] { miCopyClick(); }); });
    miCopy->setObjectName("miCopy");
    miCopyText = edit->addAction("Copy as &Text", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this,
                                 [this] { Guarded([this] { CopyFormula(PlainTextSyntax, "text"); }); });
    miCopyText->setObjectName("miCopyText");
    miCopyLatex =
        edit->addAction("Copy as &LaTeX", this, [this] { Guarded([this] { CopyFormula(LatexSyntax, "LaTeX"); }); });
    miCopyLatex->setObjectName("miCopyLatex");

    QMenu *view = menuBar()->addMenu("&View");
    view->setObjectName("miView");
    new TZoomActions(view, drawingArea, statusBar());
    // The context menu gets the same action objects, so enabling or disabling one in updateActions
    // counts in both places.
    drawingArea->AddContextActions({miCopy, miCopyText, miCopyLatex});
    drawingArea->AddContextActions({miExport, miPrint});

    miTools = menuBar()->addMenu("&Tools");
    miTools->setObjectName("miTools");
    // The File menu's separator is N1.
    int separators = 1;
    toolsItems = new ToolsActionsT(*miTools, separators, [this](const PresentationT &presentation) {
        Guarded([&] { Draw(presentation, true); });
        // A drawing that failed leaves the check mark where it was.
        updateActions();
    });
    miTools->addSeparator()->setObjectName("N" + QString::number(++separators));
    miCompare = AddItem(miTools, "miCompare", "Check a F&ormula...", QKeySequence(Qt::CTRL | Qt::Key_K),
                        [this] { miCompareClick(); });

    QMenu *help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    // The page of the presentation shown, if any.
    AddItem(help, "miHelp", "Kiv Zerarodar &Help", QKeySequence::HelpContents,
            [this] { ShowHelp(*this, pictures, shownPresentation ? HelpPage(*shownPresentation) : "index.html"); });
    miAbout = help->addAction("&About..", this, [this] { Guarded([this] { miAboutClick(); }); });
    miAbout->setObjectName("miAbout");
}

// A handler that throws ends where it threw, and the error is shown over this window. The caller
// goes on after Guarded, so a result set inside the handler needs a sound starting value outside
// it, as mayClose in closeEvent has.
template <typename F> void TfmKiv_Main::Guarded(F &&handler)
{
    RunShowingErrors(dialogs, this, std::forward<F>(handler));
}

template <typename F>
QAction *TfmKiv_Main::AddItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &keys, F handler)
{
    // The connection keeps a copy of the handler, so a temporary lambda will do; whatever it
    // captures by reference would have to live as long as the item.
    QAction *item = menu->addAction(text, keys, this, [this, handler] { Guarded(handler); });
    item->setObjectName(name);
    return item;
}

// Works out each state anew from the document, the presentation shown and imageWritable instead of
// adjusting it, so it can be called again at no risk of drifting. Code that changes one of these
// has to call it afterwards.
void TfmKiv_Main::updateActions()
{
    miTools->menuAction()->setEnabled(document.HasTable());
    // Its shortcut works apart from the menu.
    miCompare->setEnabled(document.HasTable());
    toolsItems->Update(document.Table(), shownPresentation);
    // A presentation on show may refuse the table as it now stands. Its formula can then not be
    // copied as text, while the picture still can.
    const bool shownApplies = shownPresentation && !PresentationRefusal(*shownPresentation, document.Table()).Refuses();
    // The image goes beside the table's file: a table made here has none yet.
    miWrite->setEnabled(imageWritable && !document.FileName().isEmpty());
    // These choose their own place, so a table made here has them too.
    miExport->setEnabled(imageWritable);
    miPrint->setEnabled(imageWritable);
    miCopy->setEnabled(imageWritable);
    miCopyText->setEnabled(shownApplies);
    miCopyLatex->setEnabled(shownApplies);
    miReload->setEnabled(!document.FileName().isEmpty());
    miRecent->menuAction()->setEnabled(!recentTables.List().isEmpty());
    miSave->setEnabled(document.HasTable());
    miSaveAs->setEnabled(document.HasTable());
    miUndo->setEnabled(document.CanUndo());
    miRedo->setEnabled(document.CanRedo());
}

void TfmKiv_Main::FormCreate(const std::string &installedDataDir)
{
    // The current folder's whole path, however long, ending in '/' so that a
    // file name may follow it: the Open and Save dialogs start there and the
    // pictures are read from it.
    workDir = QDir::currentPath();
    if (!workDir.endsWith(QLatin1Char('/')))
        workDir += QLatin1Char('/');
    // LoadPictures reports trouble as text, and an empty text means none. The window opens in
    // either case.
    const std::string error =
        LoadPictures(ChoosePictureFolders(QFile::encodeName(workDir).toStdString(), installedDataDir), pictures);
    if (!error.empty())
        dialogs.ShowError(this, ErrorDisplayText(QString::fromStdString(error)));
}

void TfmKiv_Main::miOpenClick()
{
    // Asked before the file dialog, so that unsaved changes are settled before a file is chosen
    // and Cancel ends the whole step.
    if (!MayReplaceTable())
        return;
    const std::optional<QString> chosen = dialogs.ChooseTableFile(this, workDir);
    if (!chosen)
        return;
    OpenTable(*chosen);
}

void TfmKiv_Main::OpenTable(const QString &path) { document.LoadTable(path); }

void TfmKiv_Main::ReloadTable() { document.Reload(); }

void TfmKiv_Main::ShowTitle()
{
    // The mark of changes right after the name, as Qt's windows place it.
    setWindowTitle(WindowTitle(document.HasTable() ? document.Name() : QString(), Modified(), Caption));
}

void TfmKiv_Main::miReloadClick()
{
    if (MayReplaceTable())
        ReloadTable();
}

void TfmKiv_Main::ReportLoad()
{
    ShowTitle();
    statusBar()->showMessage(LoadReport(document));
}

void TfmKiv_Main::ShowRow(int64_t gridRow) { statusBar()->showMessage(RowStatus(document.Table(), gridRow)); }

void TfmKiv_Main::miRecentAboutToShow()
{
    // Rebuilt each time the menu opens, so loads, saves and files taken off the list need not
    // touch the menu. clear() deletes the actions the menu owns.
    miRecent->clear();
    for (const QString &path : recentTables.List()) {
        // `path` is captured by value because the loop's reference is gone by the time the item is
        // chosen.
        QAction *item = miRecent->addAction(QFileInfo(path).fileName(), this,
                                            [this, path] { Guarded([this, path] { OpenRecent(path); }); });
        item->setToolTip(path);
        item->setData(path);
    }
}

void TfmKiv_Main::OpenRecent(const QString &path)
{
    // Checked before the question about unsaved changes, as a file that is gone replaces nothing.
    if (!QFileInfo::exists(path)) {
        recentTables.Remove(path);
        statusBar()->showMessage(QFileInfo(path).fileName() + " no longer exists; it is taken off Recent Tables");
        updateActions();
        return;
    }
    if (MayReplaceTable())
        OpenTable(path);
}

void TfmKiv_Main::dragEnterEvent(QDragEnterEvent *event)
{
    // Nothing is accepted while a search runs, so a drop cannot replace the table in the middle of
    // it.
    if (!document.Searching() && !DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmKiv_Main::dropEvent(QDropEvent *event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    Guarded([this, path] {
        if (MayReplaceTable())
            OpenTable(path);
    });
}

void TfmKiv_Main::closeEvent(QCloseEvent *event)
{
    // A search still has work to do on the document this window owns, so the window stays until it
    // ends.
    if (document.Searching()) {
        event->ignore();
        return;
    }
    // Starts as false: if the save throws, Guarded shows the error and the window stays open with
    // its changes.
    bool mayClose = false;
    Guarded([&] { mayClose = MayReplaceTable(); });
    if (mayClose)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

// Keeps the row and the presentation for ShowLoad, which brings them back after a reload. The grid
// holds a pointer to the document's table and is given null here, so it does not read a table that
// is being replaced. Clearing shownPresentation keeps later code from taking the old drawing for
// one of the new table.
void TfmKiv_Main::DetachTable()
{
    rowBeforeReplacing = sgTable->Row();
    shownBeforeReplacing = shownPresentation;
    shownPresentation = nullptr;
    drawingArea->SetScrollRange(0);
    drawingArea->SetScrollWidth(0);
    drawingArea->SetScrollPosition(0);
    sgTable->hide();
    sgTable->SetTable(nullptr);
}

// The grid is lent a pointer to the document's own table, which DetachTable takes back. The width
// depends on the number of variables and is set again for each table.
void TfmKiv_Main::AttachTable()
{
    sgTable->SetTable(&document.Table());
    sgTable->setFixedWidth(GridWidth(document.Table().VarCount()));
    sgTable->show();
}

void TfmKiv_Main::ShowLoad(bool reloaded)
{
    // The grid comes back before the status and the actions are worked out. The start picture
    // replaces the old drawing, and only a reload goes on to draw again.
    if (document.HasTable())
        AttachTable();
    drawingArea->ShowPicture(pictures.StartPicture.Image());
    if (!document.HasTable())
        imageWritable = false;
    else if (!document.FileName().isEmpty())
        recentTables.Add(document.FileName());
    ReportLoad();
    updateActions();
    if (!reloaded)
        return;
    // This is a grid row, so the last one equals the number of table rows: with 8 rows, grid row 8
    // still exists. If the file now has fewer rows than that, the old row is not selected.
    if (rowBeforeReplacing <= document.Table().TableRows())
        sgTable->SetCurrent(0, rowBeforeReplacing);
    // Guarded on its own, so a drawing that fails does not throw back into the document that sent
    // the signal; the load itself stands.
    if (shownBeforeReplacing)
        Guarded([this] { Draw(*shownBeforeReplacing); });
}

// True means that the table may go: there is none, it has no changes, they were saved or they were
// given up. Choosing Save still gives false when the file dialog is cancelled, and a save that
// fails throws, so the caller does not go on in that case either.
bool TfmKiv_Main::MayReplaceTable()
{
    if (!document.HasTable() || !Modified())
        return true;
    switch (dialogs.AskSaveChanges(this, document.Name())) {
    case SaveChangesT::Save: return miSaveClick();
    case SaveChangesT::Discard: return true;
    case SaveChangesT::Cancel: break;
    }
    return false;
}

void TfmKiv_Main::miNewFormulaClick()
{
    if (!MayReplaceTable())
        return;
    // The dialog lives on the stack beyond RunModal, so its formulas can be read once it has
    // closed.
    TfmNewFormula fmNewFormula(this);
    dialogs.RunModal(fmNewFormula);
    if (fmNewFormula.result() != QDialog::Accepted)
        return;
    // The new table is built apart from the document, which gets it by a move at the very end.
    // Stopping or an exception on the way leaves the present table as it was.
    TruthTableT made;
    if (!MakeFormulaTableAside(this, fmNewFormula.Formula(), made)) {
        statusBar()->showMessage("Stopped: the table of the formula was not made");
        return;
    }
    // The table keeps the first formula: it is F on every row given.
    if (const std::optional<FormulaT> where = fmNewFormula.DontCareFormula()) {
        WaitCursorT wait;
        MarkDontCares(*where, made);
    }
    const QString dontCares = fmNewFormula.DontCareText();
    document.SetMadeTable(std::move(made), "Formula: " + fmNewFormula.FormulaText() +
                                               (dontCares.isEmpty() ? "" : ", don't care where " + dontCares));
}

void TfmKiv_Main::miNewTableClick()
{
    if (!MayReplaceTable())
        return;
    const std::optional<int> varCount = dialogs.AskVarCount(this);
    if (!varCount)
        return;
    TruthTableT made;
    // An answer outside the range is brought to its nearer end: 0 makes a table of 1 variable.
    made.Reset(std::clamp(*varCount, 1, int{TruthTableT::MaxVarCount}));
    document.SetMadeTable(std::move(made), UntitledName);
}

// False comes only from a cancelled Save As. A failed write leaves SaveTableAs as an exception, so
// true means the table was written, which MayReplaceTable relies on.
bool TfmKiv_Main::miSaveClick()
{
    if (document.FileName().isEmpty())
        return miSaveAsClick();
    SaveTableAs(document.FileName());
    return true;
}

bool TfmKiv_Main::miSaveAsClick()
{
    // A table without a file starts the dialog in the working folder; any other offers its own
    // file again.
    const QString suggested = document.FileName().isEmpty() ? workDir : document.FileName();
    const std::optional<QString> chosen = dialogs.ChooseSaveTableFile(this, suggested);
    if (!chosen)
        return false;
    SaveTableAs(*chosen);
    return true;
}

void TfmKiv_Main::SaveTableAs(const QString &path)
{
    // Made absolute at once, so that the path no longer depends on the current folder.
    const QString target = QFileInfo(path).absoluteFilePath();
    // A PLA's cubes are the minimal DNF's, which may take a while to find.
    if (IsPlaPath(QFile::encodeName(target).toStdString()))
        document.FindMinimalFormsAside(true, false, SearchAside(this));
    const SaveResultT saved = document.SaveTable(target);
    // Throwing here leaves Recent Tables, the title and the status message as they were, and keeps
    // miSaveClick and miSaveAsClick from answering true.
    if (saved.saveFailed)
        throw std::runtime_error(("Cannot save " + target + ": ").toStdString() + saved.reason);
    recentTables.Add(document.FileName());
    statusBar()->showMessage("Saved " + document.Name() + ": " + TableCounts(document.Table()));
    ShowTitle();
    updateActions();
}

// `row` counts from 0 as the document does, and the grid and RowStatus want it one higher. The
// cells are updated and the row is reported first, so both happen even when no presentation is
// shown or its redrawing fails.
void TfmKiv_Main::FunctionValueChanged(int64_t row)
{
    // The marks of a check were of the function before.
    sgTable->SetMarkedRows(nullptr);
    // An undo shows the row it changes, wherever the selection was.
    sgTable->SetCurrent(sgTable->Col(), row + 1);
    sgTable->UpdateCells();
    ShowRow(row + 1);
    if (!shownPresentation)
        return;
    // The edit and the check of the picture it redrew, both.
    Guarded([this, row] {
        // Draw puts its own check in the status bar, over the row's line written above, so both
        // are joined and shown again after it.
        Draw(*shownPresentation);
        statusBar()->showMessage(RowStatus(document.Table(), row + 1) + "; " + drawnCheck);
    });
}

void TfmKiv_Main::SetCanvasPixels(CanvasT::PixelsT pixels) { surface->Canvas().SetPixels(pixels); }

void TfmKiv_Main::miWriteClick()
{
    // The image takes the table's name with another extension: "and.txt" gives "and.bmp".
    const std::string target = QFile::encodeName(ChangeFileExt(document.FileName(), ".bmp")).toStdString();
    // A table file that itself ends in .bmp would be its own target. This stops before anything is
    // written.
    if (SameExistingFile(QFile::encodeName(document.FileName()).toStdString(), target))
        throw PictureErrorT("Write Image would replace the table file itself.");
    const QSize size = drawingArea->PictureSize();
    if (size.isEmpty())
        return;
    ExportDrawing(ShownDrawing(), drawingArea->Painted(), {.format = ExportFormatT::Bmp}, target);
    statusBar()->showMessage(QString("Wrote %1 (%2 \u00d7 %3)")
                                 .arg(QFileInfo(QFile::decodeName(target.c_str())).fileName())
                                 .arg(size.width())
                                 .arg(size.height()));
}

// The reference leads either to the list the drawing area holds or to a member that the next such
// call fills anew, so use it at once and do not keep it.
const DisplayListT &TfmKiv_Main::ShownDrawing()
{
    if (const std::shared_ptr<const DisplayListT> &drawing = drawingArea->Drawing())
        return *drawing;
    shownPictureList = DisplayListT::OfPicture(drawingArea->Picture());
    return shownPictureList;
}

void TfmKiv_Main::miExportClick()
{
    QSettings settings = Settings();
    // A first run, or a stored name that is no format, falls back to PNG.
    const ExportFormatT lastFormat =
        ExportFormatOfName(settings.value(ExportFormatKey).toString().toStdString()).value_or(ExportFormatT::Png);
    // Beside the table, under its name; a table made here has neither yet.
    const QString extension = QString(".") + ExportFormatName(lastFormat);
    const QString initial = document.FileName().isEmpty() ? QDir(workDir).filePath(UntitledName) + extension
                                                          : ChangeFileExt(document.FileName(), extension);
    const std::optional<ExportChoiceT> chosen = dialogs.ChooseExportFile(this, initial, lastFormat);
    if (!chosen)
        return;
    const std::string target = QFile::encodeName(chosen->path).toStdString();
    // The extension of the chosen path decides; the dialog's filter counts only when that
    // extension names no format.
    ExportOptionsT options{.format = ExportFormatOfPath(target).value_or(chosen->filterFormat)};
    if (HasScale(options.format)) {
        // The stored number is clamped before it is offered, as a settings file can hold any
        // value, and the answer is clamped again below.
        const int lastScale = std::clamp(settings.value(ExportScaleKey, 1).toInt(), MinExportScale, MaxExportScale);
        const std::optional<int> scale = dialogs.ChooseExportScale(this, options.format, lastScale);
        if (!scale)
            return;
        options.scale = std::clamp(*scale, MinExportScale, MaxExportScale);
    }
    if (SameExistingFile(QFile::encodeName(document.FileName()).toStdString(), target))
        throw PictureErrorT("Export would replace the table file itself.");
    {
        // The block limits the wait cursor to the export itself.
        WaitCursorT wait;
        ExportDrawing(drawingArea->CroppedShown(), QImage(), options, target);
    }
    // Reached only after the export has succeeded, so a cancelled or failed one leaves the earlier
    // choices. A format without a scale leaves the stored scale for the next one that has it.
    settings.setValue(ExportFormatKey, ExportFormatName(options.format));
    if (HasScale(options.format))
        settings.setValue(ExportScaleKey, options.scale);
    statusBar()->showMessage(QString("Exported %1").arg(QFileInfo(chosen->path).fileName()));
}

void TfmKiv_Main::miPrintClick()
{
    // A copy: a reload while the preview is open draws the surface anew.
    const DisplayListT drawing = drawingArea->CroppedShown();
    const QString name = QFileInfo(document.FileName()).fileName();
    // The '&' in a menu text marks its shortcut letter and is taken out for paper. With no
    // presentation shown that part of the header is empty.
    const PrintHeaderT header{
        document.Name(), shownPresentation ? QString::fromUtf8(shownPresentation->menuText).remove('&') : QString(),
        QDate::currentDate().toString(Qt::ISODate)};
    // The callback holds the locals by reference, so PreviewPrint must be done with it when it
    // returns. It can be called again for another printer, since it changes none of them.
    dialogs.PreviewPrint(this, [&drawing, &name, &header](QPrinter &printer) {
        printer.setDocName(name);
        PrintDrawing(drawing, printer, header);
    });
}

void TfmKiv_Main::miCopyClick()
{
    // The picture and the formula's plain text go to the clipboard together; the text is empty
    // where ShownFormula gives none. release() hands the data over, as the clipboard takes
    // ownership of it.
    QApplication::clipboard()->setMimeData(
        CopiedData(drawingArea->CroppedPicture(), QString::fromStdString(ShownFormula(PlainTextSyntax))).release());
    statusBar()->showMessage("Copied the picture");
}

std::string TfmKiv_Main::ShownFormula(const TextSyntaxT &syntax) const
{
    // Millions of terms are no text to paste anywhere.
    constexpr int64_t MaxLiterals = int64_t{1} << 22;
    // Terms times variables is compared with the limit of 4,194,304 before any text is built. At
    // 10 variables, 419,430 terms make 4,194,300 and pass, while one more makes 4,194,310 and
    // gives an empty string. An empty string is also the answer without a presentation, for an
    // empty table and when WritePresentation returns false.
    const TruthTableT &table = document.Table();
    if (!shownPresentation || table.Empty() ||
        TermCount(*shownPresentation, table, document.Derived()) * table.VarCount() > MaxLiterals)
        return {};
    std::string text;
    return WritePresentation(*shownPresentation, table, document.Derived(), syntax, text) ? text : std::string();
}

void TfmKiv_Main::CopyFormula(const TextSyntaxT &syntax, const char *what)
{
    const std::string text = ShownFormula(syntax);
    // Returning here leaves the clipboard with what it held.
    if (text.empty()) {
        statusBar()->showMessage(QString("The formula is too long to copy as %1").arg(what));
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(text));
    statusBar()->showMessage(QString("Copied the formula as %1").arg(what));
}

void TfmKiv_Main::miExitClick() { close(); }

void TfmKiv_Main::miAboutClick()
{
    TfmAbout fmAbout(this);
    dialogs.RunModal(fmAbout);
}

void TfmKiv_Main::miCompareClick()
{
    // The callback refers to fmCompare inside its own initializer, which works because it is run
    // only for a check, once the dialog exists. The dialog is also the owner of the search, so
    // what the search shows belongs to it and not to the window behind.
    TfmCompare fmCompare(this, comparedText, [this, &fmCompare](const FormulaT &formula) {
        FormulaCheckedT checked;
        // If the check throws, the error is shown and `checked` keeps its default state, which
        // then goes to the grid, the status bar and the dialog in place of a result.
        Guarded([&] { checked = CheckFormulaAgainst(formula, document, SearchAside(&fmCompare)); });
        sgTable->SetMarkedRows(checked.differences);
        statusBar()->showMessage(checked.lines.join(' '));
        return checked.lines;
    });
    dialogs.RunModal(fmCompare);
    // Read after the dialog closes, however it was closed, and given to the next one as its
    // starting text.
    comparedText = fmCompare.FormulaText();
}

void TfmKiv_Main::FindMinimalFormsAside(const PresentationT &presentation, bool chosen)
{
    document.FindMinimalFormsAside(presentation, chosen, SearchAside(this));
}

// Gives the document the function it runs a search through. That function holds `owner` as a bare
// pointer, so the owner has to live until the search is over; the window itself and the dialog on
// miCompareClick's stack both do.
TTableDocument::RunAsideT TfmKiv_Main::SearchAside(QWidget *owner)
{
    return [this, owner](const AsideWorkT &work) {
        const QString before = statusBar()->currentMessage();
        statusBar()->showMessage("Searching for the minimal forms...");
        // The menus and the grid are shut for the search, so no edit or new drawing starts
        // meanwhile. Closing the window and dropping a file on it do not go through these widgets,
        // so closeEvent and dragEnterEvent ask Searching() themselves.
        menuBar()->setEnabled(false);
        centralWidget()->setEnabled(false);
        auto restore = [&] {
            menuBar()->setEnabled(true);
            centralWidget()->setEnabled(true);
            statusBar()->showMessage(before);
        };
        try {
            RunAside(owner, "Searching for the Minimal Forms",
                     "Searching for the minimal forms: %1.\nStop gives the best form found so far, not proven minimal.",
                     work);
        } catch (...) {
            // Both ways out must restore, or the window would stay disabled after an error. The
            // exception is passed on for the caller's Guarded to show.
            restore();
            throw;
        }
        restore();
    };
}

void TfmKiv_Main::Draw(const PresentationT &presentation, bool chosen)
{
    // Large tables take a while to draw.
    WaitCursorT wait;
    // Comes before the drawing because the drawing and its check both read the document's derived
    // results. An exception here leaves the view untouched.
    FindMinimalFormsAside(presentation, chosen);
    // Memory that runs out in the drawing leaves the window showing what it did.
    const TDrawingArea::ShownT before = drawingArea->Shown();
    try {
        DrawPresentation(presentation, *surface, document.Derived());
    } catch (const std::bad_alloc &) {
        // shownPresentation has not been changed yet, so it still matches the picture put back.
        drawingArea->Show(before);
        throw;
    }
    // Only the address is kept, so the presentation has to live as long as it may be shown. It is
    // set after the drawing succeeded, and updateActions below reads it for the Tools menu and the
    // text copies.
    shownPresentation = &presentation;
    drawnCheck = QString::fromStdString(
        CheckPresentation(presentation, document.Table(), document.Derived(), surface->CapReached()).Text());
    // Only this layout adds a second remark after its check, and only when there is one to make.
    if (presentation.layout == LayoutT::MdnfReport)
        if (const QString beside = MdnfBesideMinimum(document.Table(), document.Derived()); !beside.isEmpty())
            drawnCheck += ' ' + beside;
    statusBar()->showMessage(drawnCheck);
    updateActions();
}

void TfmKiv_Main::ShowNonCovered()
{
    // The box waits for the person at the screen, the drawing for the box.
    QApplication::restoreOverrideCursor();
    dialogs.ShowNonCovered(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
