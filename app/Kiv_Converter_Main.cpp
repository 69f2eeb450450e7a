#include "app/Kiv_Converter_Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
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
#include <stdexcept>
#include <stop_token>

#include "app/About.h"
#include "app/ChangeFileExt.h"
#include "app/CopiedData.h"
#include "app/DrawingArea.h"
#include "app/DrawingPrinter.h"
#include "app/NewFormula.h"
#include "app/SetFunctionValue.h"
#include "app/TruthTableGrid.h"
#include "app/UserDialogs.h"
#include "app/WorkAside.h"
#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "export/Export.h"
#include "export/SameFile.h"
#include "render/DrawPresentation.h"
#include "render/HeadlessHost.h"
#include "table/FormulaProgram.h"
#include "table/TableLoader.h"
#include "table/TableWriter.h"

namespace {

// The wait cursor while a long command holds the window; undone however the
// command ends.
struct WaitCursorT {
    WaitCursorT() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorT() { QApplication::restoreOverrideCursor(); }
    WaitCursorT(const WaitCursorT &) = delete;
    WaitCursorT &operator=(const WaitCursorT &) = delete;
};

// The grid is as wide as its columns up to five of them; wider tables scroll.
int GridWidth(int varCount)
{
    const int cell = TTruthTableGrid::DefaultColWidth + TTruthTableGrid::GridLineWidth;
    return (varCount <= 4 ? varCount + 1 : 5) * cell;
}

constexpr const char *Caption = "Kiv - Zerarodar";
// What the title calls a table of New Table until it is saved.
constexpr const char *UntitledName = "Untitled";

// Where the choices of the last export are kept between runs.
QSettings Settings() { return QSettings("kiv-zerarodar", "kiv"); }
constexpr const char *ExportFormatKey = "export/format";
constexpr const char *ExportScaleKey = "export/scale";

QString Counted(int64_t count, const char *one, const char *many)
{
    return QString::number(count) + ' ' + (count == 1 ? one : many);
}

// The local file a drag carries, if it carries exactly one.
QString DraggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}
} // namespace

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
    sgTable->hide();
    layout->addWidget(sgTable);

    drawingArea = new TDrawingArea(central);
    layout->addWidget(drawingArea, 1);
    setCentralWidget(central);
    setTabOrder(sgTable, drawingArea);
    surface = std::make_unique<FormulaSurfaceT>(*drawingArea, pictures, table);
    connect(drawingArea, &TDrawingArea::drawingStarted, this, [this] {
        imageWritable = true;
        updateActions();
    });
    connect(drawingArea, &TDrawingArea::nonCoveredRow, this, &TfmKiv_Main::ShowNonCovered);
    reloadDelay.setSingleShot(true);
    reloadDelay.setInterval(300);
    connect(&tableWatcher, &QFileSystemWatcher::fileChanged, this, [this] { reloadDelay.start(); });
    connect(&reloadDelay, &QTimer::timeout, this, [this] { Guarded([this] { TableFileChanged(); }); });
    statusBar()->setObjectName("sbStatus");
    connect(sgTable, &TTruthTableGrid::currentRowChanged, this, &TfmKiv_Main::ShowRow);
    connect(sgTable, &TTruthTableGrid::functionValueRequested, this,
            [this](int64_t gridRow, bool value) { Guarded([&] { SetFunctionValue(gridRow, value); }); });
    const auto undoStackChanged = [this] {
        ShowTitle();
        updateActions();
    };
    connect(&undoStack, &QUndoStack::indexChanged, this, undoStackChanged);
    connect(&undoStack, &QUndoStack::cleanChanged, this, undoStackChanged);

    BuildMenus();
    updateActions();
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

    FormCreate(installedDataDir);
}

TfmKiv_Main::~TfmKiv_Main() = default;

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
    miUndo = AddItem(edit, "miUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoStack.undo(); });
    miRedo =
        AddItem(edit, "miRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { undoStack.redo(); });
    edit->addSeparator();
    miCopy = edit->addAction("&Copy", QKeySequence::Copy, this, [this] { Guarded([this] { miCopyClick(); }); });
    miCopy->setObjectName("miCopy");
    miCopyText = edit->addAction("Copy as &Text", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this,
                                 [this] { Guarded([this] { CopyFormula(PlainTextSyntax, "text"); }); });
    miCopyText->setObjectName("miCopyText");
    miCopyLatex =
        edit->addAction("Copy as &LaTeX", this, [this] { Guarded([this] { CopyFormula(LatexSyntax, "LaTeX"); }); });
    miCopyLatex->setObjectName("miCopyLatex");

    miTools = menuBar()->addMenu("&Tools");
    miTools->setObjectName("miTools");
    // The File menu's separator is N1.
    int separators = 1;
    for (const PresentationT &presentation : Presentations()) {
        if (presentation.separatorBefore)
            miTools->addSeparator()->setObjectName("N" + QString::number(++separators));
        QAction *item = miTools->addAction(QString::fromUtf8(presentation.menuText), this,
                                           [this, p = &presentation] { Guarded([this, p] { Draw(*p, true); }); });
        item->setObjectName(QString::fromUtf8(presentation.actionName));
    }

    QMenu *help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    miAbout = help->addAction("&About..", this, [this] { Guarded([this] { miAboutClick(); }); });
    miAbout->setObjectName("miAbout");
}

template <typename F> void TfmKiv_Main::Guarded(F &&handler)
{
    RunShowingErrors(dialogs, this, std::forward<F>(handler));
}

template <typename F>
QAction *TfmKiv_Main::AddItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &keys, F handler)
{
    QAction *item = menu->addAction(text, keys, this, [this, handler] { Guarded(handler); });
    item->setObjectName(name);
    return item;
}

void TfmKiv_Main::updateActions()
{
    miTools->menuAction()->setEnabled(tableLoaded);
    // The image goes beside the table's file: a table made here has none yet.
    miWrite->setEnabled(imageWritable && !tableFileName.isEmpty());
    // These choose their own place, so a table made here has them too.
    miExport->setEnabled(imageWritable);
    miPrint->setEnabled(imageWritable);
    miCopy->setEnabled(imageWritable);
    miCopyText->setEnabled(shownPresentation != nullptr);
    miCopyLatex->setEnabled(shownPresentation != nullptr);
    miReload->setEnabled(!tableFileName.isEmpty());
    miRecent->menuAction()->setEnabled(!recentTables.List().isEmpty());
    miSave->setEnabled(tableLoaded);
    miSaveAs->setEnabled(tableLoaded);
    miUndo->setEnabled(undoStack.canUndo());
    miRedo->setEnabled(undoStack.canRedo());
}

void TfmKiv_Main::FormCreate(const std::string &installedDataDir)
{
    // The full path whatever its length: a fixed buffer here once sent long
    // working folders to the root folder.
    workDir = QDir::currentPath();
    if (!workDir.endsWith(QLatin1Char('/')))
        workDir += QLatin1Char('/');
    const std::string error =
        LoadPictures(ChoosePictureFolders(QFile::encodeName(workDir).toStdString(), installedDataDir), pictures);
    if (!error.empty())
        dialogs.ShowError(this, ErrorDisplayText(QString::fromStdString(error)));
}

void TfmKiv_Main::miOpenClick()
{
    if (!MayReplaceTable())
        return;
    const std::optional<QString> chosen = dialogs.ChooseTableFile(this, workDir);
    if (!chosen)
        return;
    OpenTable(*chosen);
}

void TfmKiv_Main::OpenTable(const QString &path)
{
    tableFileName = QFileInfo(path).absoluteFilePath();
    tableName = QFileInfo(tableFileName).fileName();
    tableLoaded = !LoadTable();
    shownPresentation = nullptr;
    if (!tableLoaded)
        imageWritable = false;
    else
        recentTables.Add(tableFileName);
    ReportLoad();
    WatchTable();
    updateActions();
}

void TfmKiv_Main::ReloadTable()
{
    if (tableFileName.isEmpty())
        return;
    const int64_t row = sgTable->Row();
    const PresentationT *shown = shownPresentation;
    OpenTable(tableFileName);
    if (!tableLoaded)
        return;
    if (row <= table.TableRows())
        sgTable->SetCurrent(0, row);
    if (shown)
        Draw(*shown);
}

QString TfmKiv_Main::TableCounts() const
{
    return Counted(table.VarCount(), "variable", "variables") + ", " + Counted(table.CountValue(true), "row", "rows") +
           " with F = 1";
}

void TfmKiv_Main::ShowTitle()
{
    // The mark of changes right after the name, as Qt's windows place it.
    setWindowTitle(tableLoaded ? tableName + (Modified() ? "*" : "") + " - " + Caption : Caption);
}

void TfmKiv_Main::miReloadClick()
{
    if (MayReplaceTable())
        ReloadTable();
}

void TfmKiv_Main::ReportLoad()
{
    ShowTitle();
    if (!tableLoaded) {
        statusBar()->showMessage("Cannot load " + tableName + ": " + QString::fromStdString(lastLoad.reason));
        return;
    }
    QString read = tableName + ": " + TableCounts();
    if (!lastLoad.stoppedAt.empty())
        read += "; reading stopped at " + QString::fromStdString(lastLoad.stoppedAt);
    statusBar()->showMessage(read);
}

void TfmKiv_Main::ShowRow(int64_t gridRow) { statusBar()->showMessage(RowStatus(gridRow)); }

QString TfmKiv_Main::RowStatus(int64_t gridRow) const
{
    if (table.Empty() || gridRow < 1 || gridRow > table.TableRows())
        return {};
    QString names, values;
    for (int column = 0; column < table.VarCount(); ++column) {
        names += (column ? " " : "") + QString::fromStdString(table.CellText(column, 0));
        values += (column ? " " : "") + QString::fromStdString(table.CellText(column, gridRow));
    }
    return QString("row %1 of %2: %3 = %4, F = %5")
        .arg(gridRow)
        .arg(table.TableRows())
        .arg(names, values, QString::fromStdString(table.CellText(table.VarCount(), gridRow)));
}

void TfmKiv_Main::WatchTable()
{
    if (!tableWatcher.files().isEmpty())
        tableWatcher.removePaths(tableWatcher.files());
    // Editors that save by replacing the file end the watch on the old one,
    // so the path is watched anew after every load, failed or not.
    if (!tableFileName.isEmpty() && QFileInfo::exists(tableFileName))
        tableWatcher.addPath(tableFileName);
}

void TfmKiv_Main::miRecentAboutToShow()
{
    miRecent->clear();
    for (const QString &path : recentTables.List()) {
        QAction *item = miRecent->addAction(QFileInfo(path).fileName(), this,
                                            [this, path] { Guarded([this, path] { OpenRecent(path); }); });
        item->setToolTip(path);
        item->setData(path);
    }
}

void TfmKiv_Main::OpenRecent(const QString &path)
{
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
    if (!searching && !DraggedFile(event->mimeData()).isEmpty())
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
    if (searching) {
        event->ignore();
        return;
    }
    bool mayClose = false;
    Guarded([&] { mayClose = MayReplaceTable(); });
    if (mayClose)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void TfmKiv_Main::DetachTable()
{
    drawingArea->SetScrollRange(0);
    drawingArea->SetScrollWidth(0);
    drawingArea->SetScrollPosition(0);
    sgTable->hide();
    sgTable->SetTable(nullptr);
    // The edits were of the table before.
    undoStack.clear();
}

void TfmKiv_Main::AttachTable()
{
    sgTable->SetTable(&table);
    sgTable->setFixedWidth(GridWidth(table.VarCount()));
    sgTable->show();
}

bool TfmKiv_Main::LoadTable()
{
    DetachTable();
    lastLoad = [this] {
        WaitCursorT wait;
        return ::LoadTable(QFile::encodeName(tableFileName).toStdString(), table);
    }();

    if (!lastLoad.loadFailed)
        AttachTable();
    drawingArea->ShowPicture(pictures.StartPicture.Image());
    return lastLoad.loadFailed;
}

bool TfmKiv_Main::MayReplaceTable()
{
    if (!tableLoaded || !Modified())
        return true;
    switch (dialogs.AskSaveChanges(this, tableName)) {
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
    TfmNewFormula fmNewFormula(this);
    dialogs.RunModal(fmNewFormula);
    if (fmNewFormula.result() != QDialog::Accepted)
        return;
    TruthTableT made;
    {
        WaitCursorT wait;
        EvaluateFormula(fmNewFormula.Formula(), made);
    }
    ShowMadeTable(std::move(made), "Formula: " + fmNewFormula.FormulaText());
}

void TfmKiv_Main::miNewTableClick()
{
    if (!MayReplaceTable())
        return;
    const std::optional<int> varCount = dialogs.AskVarCount(this);
    if (!varCount)
        return;
    TruthTableT made;
    made.Reset(std::clamp(*varCount, 1, int{TruthTableT::MaxVarCount}));
    ShowMadeTable(std::move(made), UntitledName);
}

void TfmKiv_Main::ShowMadeTable(TruthTableT &&made, const QString &name)
{
    DetachTable();
    table = std::move(made);
    reloadDelay.stop();
    tableFileName.clear();
    tableName = name;
    lastLoad = {};
    tableLoaded = true;
    shownPresentation = nullptr;
    AttachTable();
    drawingArea->ShowPicture(pictures.StartPicture.Image());
    ReportLoad();
    WatchTable();
    updateActions();
}

bool TfmKiv_Main::miSaveClick()
{
    if (tableFileName.isEmpty())
        return miSaveAsClick();
    SaveTableAs(tableFileName);
    return true;
}

bool TfmKiv_Main::miSaveAsClick()
{
    const QString suggested = tableFileName.isEmpty() ? workDir : tableFileName;
    const std::optional<QString> chosen = dialogs.ChooseSaveTableFile(this, suggested);
    if (!chosen)
        return false;
    SaveTableAs(*chosen);
    return true;
}

void TfmKiv_Main::SaveTableAs(const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    // The watch would take this very write for an edit from outside.
    if (!tableWatcher.files().isEmpty())
        tableWatcher.removePaths(tableWatcher.files());
    const SaveResultT saved = [&] {
        WaitCursorT wait;
        return SaveTable(QFile::encodeName(target).toStdString(), table);
    }();
    if (saved.saveFailed) {
        WatchTable();
        throw std::runtime_error(("Cannot save " + target + ": ").toStdString() + saved.reason);
    }
    reloadDelay.stop();
    tableFileName = target;
    tableName = QFileInfo(target).fileName();
    recentTables.Add(tableFileName);
    undoStack.setClean();
    statusBar()->showMessage("Saved " + tableName + ": " + TableCounts());
    WatchTable();
    ShowTitle();
    updateActions();
}

void TfmKiv_Main::TableFileChanged()
{
    if (searching) {
        reloadDelay.start();
        return;
    }
    if (!Modified()) {
        ReloadTable();
        return;
    }
    // Edits are never thrown away unasked; the file is still followed.
    WatchTable();
    statusBar()->showMessage(tableName +
                             " changed on disk; the changes made here are kept (Reload Table reads the file)");
}

void TfmKiv_Main::SetFunctionValue(int64_t gridRow, bool value)
{
    if (!tableLoaded || gridRow < 1 || gridRow > table.TableRows() || table.Value(gridRow - 1) == value)
        return;
    undoStack.push(
        new TSetFunctionValue(table, gridRow - 1, value, [this](int64_t row) { FunctionValueChanged(row); }));
}

void TfmKiv_Main::FunctionValueChanged(int64_t row)
{
    // An undo shows the row it changes, wherever the selection was.
    sgTable->SetCurrent(sgTable->Col(), row + 1);
    sgTable->UpdateCells();
    ShowRow(row + 1);
    if (!shownPresentation)
        return;
    // The edit and the check of the picture it redrew, both.
    Guarded([this, row] {
        Draw(*shownPresentation);
        statusBar()->showMessage(RowStatus(row + 1) + "; " + drawnCheck);
    });
}

void TfmKiv_Main::SetCanvasPixels(CanvasT::PixelsT pixels) { surface->Canvas().SetPixels(pixels); }

void TfmKiv_Main::miWriteClick()
{
    const std::string target = QFile::encodeName(ChangeFileExt(tableFileName, ".bmp")).toStdString();
    if (SameExistingFile(QFile::encodeName(tableFileName).toStdString(), target))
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
    const ExportFormatT lastFormat =
        ExportFormatOfName(settings.value(ExportFormatKey).toString().toStdString()).value_or(ExportFormatT::Png);
    // Beside the table, under its name; a table made here has neither yet.
    const QString extension = QString(".") + ExportFormatName(lastFormat);
    const QString initial = tableFileName.isEmpty() ? QDir(workDir).filePath(UntitledName) + extension
                                                    : ChangeFileExt(tableFileName, extension);
    const std::optional<ExportChoiceT> chosen = dialogs.ChooseExportFile(this, initial, lastFormat);
    if (!chosen)
        return;
    const std::string target = QFile::encodeName(chosen->path).toStdString();
    ExportOptionsT options{.format = ExportFormatOfPath(target).value_or(chosen->filterFormat)};
    if (HasScale(options.format)) {
        const int lastScale = std::clamp(settings.value(ExportScaleKey, 1).toInt(), MinExportScale, MaxExportScale);
        const std::optional<int> scale = dialogs.ChooseExportScale(this, options.format, lastScale);
        if (!scale)
            return;
        options.scale = std::clamp(*scale, MinExportScale, MaxExportScale);
    }
    if (SameExistingFile(QFile::encodeName(tableFileName).toStdString(), target))
        throw PictureErrorT("Export would replace the table file itself.");
    {
        WaitCursorT wait;
        ExportDrawing(ShownDrawing(), drawingArea->Painted(), options, target);
    }
    settings.setValue(ExportFormatKey, ExportFormatName(options.format));
    if (HasScale(options.format))
        settings.setValue(ExportScaleKey, options.scale);
    statusBar()->showMessage(QString("Exported %1").arg(QFileInfo(chosen->path).fileName()));
}

void TfmKiv_Main::miPrintClick()
{
    // A copy: a reload while the preview is open draws the surface anew.
    const DisplayListT drawing = ShownDrawing();
    const QString name = QFileInfo(tableFileName).fileName();
    dialogs.PreviewPrint(this, [&drawing, &name](QPrinter &printer) {
        printer.setDocName(name);
        PrintDrawing(drawing, printer);
    });
}

void TfmKiv_Main::miCopyClick()
{
    QApplication::clipboard()->setMimeData(
        CopiedData(drawingArea->Picture(), QString::fromStdString(ShownFormula(PlainTextSyntax))).release());
    statusBar()->showMessage("Copied the picture");
}

std::string TfmKiv_Main::ShownFormula(const TextSyntaxT &syntax) const
{
    // Millions of terms are no text to paste anywhere.
    constexpr int64_t MaxLiterals = int64_t{1} << 22;
    if (!shownPresentation || table.Empty() ||
        table.CountValue(shownPresentation->termValue) * table.VarCount() > MaxLiterals)
        return {};
    std::string text;
    return WritePresentation(*shownPresentation, table, derived, syntax, text) ? text : std::string();
}

void TfmKiv_Main::CopyFormula(const TextSyntaxT &syntax, const char *what)
{
    const std::string text = ShownFormula(syntax);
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

void TfmKiv_Main::FindMinimalFormsAside(const PresentationT &presentation, bool chosen)
{
    if (table.Empty() || table.VarCount() > presentation.minimalFormsUpTo)
        return;
    if (derived.HasMinimalForms(table, presentation.termValue)) {
        // Up to eight variables only a stop leaves forms unproven: chosen
        // again, they are searched for again.
        const bool stoppedBefore =
            table.VarCount() <= MaxAlwaysExactVarCount && !derived.MinimalForms(table, presentation.termValue).proven;
        if (!(chosen && stoppedBefore))
            return;
    }
    const QString before = statusBar()->currentMessage();
    statusBar()->showMessage("Searching for the minimal forms...");
    const bool termValue = presentation.termValue;
    // The search reads a copy: the window's table stays the window's.
    TruthTableT searched;
    searched.Reset(table.VarCount());
    for (int64_t w = 0; w < table.WordCount(); ++w)
        searched.SetWord(w, table.Word(w));
    MinimalFormsT forms;
    searching = true;
    menuBar()->setEnabled(false);
    centralWidget()->setEnabled(false);
    // A few functions of eight variables take minutes to prove: a person may
    // stop there and take the best form found, shown as not proven.
    auto restore = [&] {
        searching = false;
        menuBar()->setEnabled(true);
        centralWidget()->setEnabled(true);
        statusBar()->showMessage(before);
    };
    try {
        RunAside(this, "Searching for the Minimal Forms",
                 "Searching for the minimal forms: %1 s.\nStop gives the best form found so far, not proven minimal.",
                 [&](std::stop_token stop) {
                     MinimalFormsOptionsT options;
                     options.stop = std::move(stop);
                     forms = FindMinimalForms(searched, termValue, options);
                 });
    } catch (...) {
        restore();
        throw;
    }
    restore();
    derived.KeepMinimalForms(searched, termValue, std::move(forms));
}

void TfmKiv_Main::Draw(const PresentationT &presentation, bool chosen)
{
    // Large tables take a while to draw.
    WaitCursorT wait;
    FindMinimalFormsAside(presentation, chosen);
    DrawPresentation(presentation, *surface, derived);
    shownPresentation = &presentation;
    drawnCheck = QString::fromStdString(CheckPresentation(presentation, table, derived, surface->CapReached()).Text());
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
