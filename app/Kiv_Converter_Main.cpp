#include "Kiv_Converter_Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

#include "About.h"
#include "ChangeFileExt.h"
#include "CopiedData.h"
#include "DrawingArea.h"
#include "DrawingPrinter.h"
#include "Export.h"
#include "HeadlessHost.h"
#include "Presentations.h"
#include "SameFile.h"
#include "TableLoader.h"
#include "TruthTableGrid.h"
#include "UserDialogs.h"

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
    connect(&reloadDelay, &QTimer::timeout, this, [this] { Guarded([this] { ReloadTable(); }); });
    statusBar()->setObjectName("sbStatus");
    connect(sgTable, &TTruthTableGrid::currentRowChanged, this, &TfmKiv_Main::ShowRow);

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
    miOpen = file->addAction("&Open Table", QKeySequence::Open, this, [this] { Guarded([this] { miOpenClick(); }); });
    miOpen->setObjectName("miOpen");
    miRecent = file->addMenu("&Recent Tables");
    miRecent->setObjectName("miRecent");
    connect(miRecent, &QMenu::aboutToShow, this, &TfmKiv_Main::miRecentAboutToShow);
    miReload =
        file->addAction("&Reload Table", QKeySequence::Refresh, this, [this] { Guarded([this] { ReloadTable(); }); });
    miReload->setObjectName("miReload");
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
    miCopy = edit->addAction("&Copy", QKeySequence::Copy, this, [this] { Guarded([this] { miCopyClick(); }); });
    miCopy->setObjectName("miCopy");

    miTools = menuBar()->addMenu("&Tools");
    miTools->setObjectName("miTools");
    for (const PresentationT &presentation : Presentations()) {
        QAction *item = miTools->addAction(QString::fromUtf8(presentation.menuText), this,
                                           [this, p = &presentation] { Guarded([this, p] { Draw(*p); }); });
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

void TfmKiv_Main::updateActions()
{
    miTools->menuAction()->setEnabled(tableLoaded);
    miWrite->setEnabled(imageWritable);
    // What "Write Image" writes, these write too.
    miExport->setEnabled(imageWritable);
    miPrint->setEnabled(imageWritable);
    miCopy->setEnabled(imageWritable);
    miReload->setEnabled(!tableFileName.isEmpty());
    miRecent->menuAction()->setEnabled(!recentTables.List().isEmpty());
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
    const std::optional<QString> chosen = dialogs.ChooseTableFile(this, workDir);
    if (!chosen)
        return;
    OpenTable(*chosen);
}

void TfmKiv_Main::OpenTable(const QString &path)
{
    tableFileName = QFileInfo(path).absoluteFilePath();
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

void TfmKiv_Main::ReportLoad()
{
    const QString name = QFileInfo(tableFileName).fileName();
    if (!tableLoaded) {
        setWindowTitle(Caption);
        statusBar()->showMessage("Cannot load " + name + ": " + QString::fromStdString(lastLoad.reason));
        return;
    }
    setWindowTitle(name + " - " + Caption);
    QString read = name + ": " + Counted(table.VarCount(), "variable", "variables") + ", " +
                   Counted(table.CountValue(true), "row", "rows") + " with F = 1";
    if (!lastLoad.stoppedAt.empty())
        read += "; reading stopped at " + QString::fromStdString(lastLoad.stoppedAt);
    statusBar()->showMessage(read);
}

void TfmKiv_Main::ShowRow(int64_t gridRow)
{
    if (table.Empty() || gridRow < 1 || gridRow > table.TableRows())
        return;
    QString names, values;
    for (int column = 0; column < table.VarCount(); ++column) {
        names += (column ? " " : "") + QString::fromStdString(table.CellText(column, 0));
        values += (column ? " " : "") + QString::fromStdString(table.CellText(column, gridRow));
    }
    statusBar()->showMessage(
        QString("row %1 of %2: %3 = %4, F = %5")
            .arg(gridRow)
            .arg(table.TableRows())
            .arg(names, values, QString::fromStdString(table.CellText(table.VarCount(), gridRow))));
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
    OpenTable(path);
}

void TfmKiv_Main::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DraggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmKiv_Main::dropEvent(QDropEvent *event)
{
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    Guarded([this, path] { OpenTable(path); });
}

bool TfmKiv_Main::LoadTable()
{
    drawingArea->SetScrollRange(0);
    drawingArea->SetScrollWidth(0);
    drawingArea->SetScrollPosition(0);
    sgTable->hide();
    sgTable->SetTable(nullptr);

    lastLoad = [this] {
        WaitCursorT wait;
        return ::LoadTable(QFile::encodeName(tableFileName).toStdString(), table);
    }();

    if (!lastLoad.loadFailed) {
        sgTable->SetTable(&table);
        sgTable->setFixedWidth(GridWidth(table.VarCount()));
        sgTable->show();
    }
    drawingArea->ShowPicture(pictures.StartPicture.Image());
    return lastLoad.loadFailed;
}

void TfmKiv_Main::miWriteClick()
{
    const std::string target = QFile::encodeName(ChangeFileExt(tableFileName, ".bmp")).toStdString();
    if (SameExistingFile(QFile::encodeName(tableFileName).toStdString(), target))
        throw PictureErrorT("Write Image would replace the table file itself.");
    const PictureT picture(drawingArea->Picture());
    picture.SaveToFile(target);
    if (picture.HasImage())
        statusBar()->showMessage(QString("Wrote %1 (%2 \u00d7 %3)")
                                     .arg(QFileInfo(QFile::decodeName(target.c_str())).fileName())
                                     .arg(picture.Image().width())
                                     .arg(picture.Image().height()));
}

const DisplayListT &TfmKiv_Main::ShownDrawing()
{
    const QImage &shown = drawingArea->Picture();
    CanvasT &canvas = surface->Canvas();
    // The area keeps a shallow copy of the surface it was handed; the next
    // drawing detaches the surface from it.
    if (!shown.isNull() && shown.cacheKey() == canvas.Image().cacheKey())
        return canvas.DisplayList();
    shownPictureList = DisplayListT::OfPicture(shown);
    return shownPictureList;
}

void TfmKiv_Main::miExportClick()
{
    QSettings settings = Settings();
    const ExportFormatT lastFormat =
        ExportFormatOfName(settings.value(ExportFormatKey).toString().toStdString()).value_or(ExportFormatT::Png);
    const QString initial = ChangeFileExt(tableFileName, QString(".") + ExportFormatName(lastFormat));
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
        ExportDrawing(ShownDrawing(), drawingArea->Picture(), options, target);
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
    QApplication::clipboard()->setMimeData(CopiedData(drawingArea->Picture()).release());
    statusBar()->showMessage("Copied the picture");
}

void TfmKiv_Main::miExitClick() { close(); }

void TfmKiv_Main::miAboutClick()
{
    TfmAbout fmAbout(this);
    dialogs.RunModal(fmAbout);
}

void TfmKiv_Main::Draw(const PresentationT &presentation)
{
    // Large tables take a while to draw.
    WaitCursorT wait;
    presentation.draw(*surface);
    shownPresentation = &presentation;
}

void TfmKiv_Main::ShowNonCovered()
{
    // The box waits for the person at the screen, the drawing for the box.
    QApplication::restoreOverrideCursor();
    dialogs.ShowNonCovered(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
