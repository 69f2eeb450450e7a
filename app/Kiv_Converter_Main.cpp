#include "Kiv_Converter_Main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <exception>

#include "About.h"
#include "ChangeFileExt.h"
#include "HeadlessHost.h"
#include "ImageView.h"
#include "Presentations.h"
#include "TableLoader.h"
#include "TruthTableGrid.h"
#include "UserDialogs.h"

namespace {
UserDialogsT realDialogs;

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
} // namespace

TfmKiv_Main::TfmKiv_Main(UserDialogsT *d, QWidget *parent) : QMainWindow(parent), dialogs(d ? d : &realDialogs)
{
    setObjectName("fmKiv_Main");
    setWindowTitle("Kiv - Zerarodar");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(":/Icon.png"));
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    setFont(font);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    sgTable = new TTruthTableGrid(central);
    sgTable->setFixedWidth(320);
    sgTable->hide();
    layout->addWidget(sgTable);

    sbScroll = new QScrollArea(central);
    sbScroll->setObjectName("sbScroll");
    sbScroll->setFrameShape(QFrame::NoFrame);
    sbScroll->setWidgetResizable(true);
    sbScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    imView = new TImageView;
    sbScroll->setWidget(imView);
    layout->addWidget(sbScroll, 1);
    setCentralWidget(central);
    setTabOrder(sgTable, sbScroll);

    BuildMenus();
    imView->SetPicture(QImage(":/StartPicture.bmp"));

    // About 696 x 480 with its frame, centred on the desktop: the view beside a
    // full-width grid is the headless renderer's 364 x 424.
    resize(GridWidth(5) + HeadlessHostT::VisibleWidth, HeadlessHostT::VisibleHeight + menuBar()->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfmKiv_Main::~TfmKiv_Main() = default;

void TfmKiv_Main::BuildMenus()
{
    QMenu *file = menuBar()->addMenu("&File");
    file->setObjectName("miFile1");
    miOpen = file->addAction("&Open Table", QKeySequence::Open, this, [this] { Guarded([this] { miOpenClick(); }); });
    miOpen->setObjectName("miOpen");
    miWrite =
        file->addAction("&Write Image", QKeySequence::Save, this, [this] { Guarded([this] { miWriteClick(); }); });
    miWrite->setObjectName("miWrite");
    miWrite->setEnabled(false);
    file->addSeparator()->setObjectName("N1");
    miExit = file->addAction("E&xit", QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { miExitClick(); });
    miExit->setObjectName("miExit");

    miTools = menuBar()->addMenu("&Tools");
    miTools->setObjectName("miTools");
    struct ToolT {
        const char *name;
        const char *text;
        void (TfmKiv_Main::*draw)();
    };
    const ToolT tools[] = {
        {"miDSNF", "&DSNF", &TfmKiv_Main::DrawDSNF},          {"miPSNF", "&PSNF", &TfmKiv_Main::DrawPSNF},
        {"miKSNF", "&KSNF", &TfmKiv_Main::DrawKSNF},          {"miAPSNF", "&APSNF", &TfmKiv_Main::DrawAPSNF},
        {"miISNF1", "ISNF-&1", &TfmKiv_Main::DrawISNF1},      {"miISNF2", "ISNF-&2", &TfmKiv_Main::DrawISNF2},
        {"miWebb", "&Webb function", &TfmKiv_Main::DrawWebb}, {"miMDNF", "&MDNF", &TfmKiv_Main::DrawMDNF},
    };
    for (const ToolT &tool : tools) {
        QAction *item = miTools->addAction(tool.text, this, [this, draw = tool.draw] {
            Guarded([this, draw] {
                // Large tables take a while to draw.
                WaitCursorT wait;
                (this->*draw)();
            });
        });
        item->setObjectName(tool.name);
    }
    miTools->menuAction()->setEnabled(false);

    QMenu *help = menuBar()->addMenu("&Help");
    help->setObjectName("Help1");
    miAbout = help->addAction("&About..", this, [this] { Guarded([this] { miAboutClick(); }); });
    miAbout->setObjectName("miAbout");
}

template <typename F> void TfmKiv_Main::Guarded(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        dialogs->ShowError(this, ErrorDisplayText(QString::fromStdString(e.what())));
    }
}

void TfmKiv_Main::FormCreate()
{
    // The full path whatever its length: a fixed buffer here once sent long
    // working folders to the root folder.
    workDir = QDir::currentPath();
    if (!workDir.endsWith(QLatin1Char('/')))
        workDir += QLatin1Char('/');
    const std::string error = LoadPictures(workDir.toStdString(), pictures);
    if (!error.empty())
        dialogs->ShowError(this, ErrorDisplayText(QString::fromStdString(error)));
}

void TfmKiv_Main::miOpenClick()
{
    const std::optional<QString> chosen = dialogs->ChooseTableFile(this, workDir);
    if (!chosen)
        return;
    OpenTable(*chosen);
}

void TfmKiv_Main::OpenTable(const QString &path)
{
    tableFileName = QFileInfo(path).absoluteFilePath();
    if (LoadTable()) {
        miTools->menuAction()->setEnabled(false);
        miWrite->setEnabled(false);
    } else {
        miTools->menuAction()->setEnabled(true);
    }
}

bool TfmKiv_Main::LoadTable()
{
    SetScrollRange(0);
    SetScrollPosition(0);
    sgTable->hide();
    sgTable->SetTable(nullptr);

    const LoadResultT result = [this] {
        WaitCursorT wait;
        try {
            return ::LoadTable(QFile::encodeName(tableFileName).toStdString(), table);
        } catch (const std::bad_alloc &) {
            // A table too large for the memory is a failed load like any other.
            table.Clear();
            return LoadResultT{true, "not enough memory for the table"};
        }
    }();

    if (!result.loadFailed) {
        sgTable->SetTable(&table);
        sgTable->setFixedWidth(GridWidth(table.VarCount()));
        sgTable->show();
    }
    imView->SetPicture(pictures.StartPicture.Image());
    return result.loadFailed;
}

void TfmKiv_Main::miWriteClick()
{
    const PictureT picture(imView->Picture());
    picture.SaveToFile(QFile::encodeName(ChangeFileExt(tableFileName, ".bmp")).toStdString());
}

void TfmKiv_Main::miExitClick() { close(); }

void TfmKiv_Main::miAboutClick()
{
    TfmAbout fmAbout(this);
    dialogs->RunModal(fmAbout);
}

void TfmKiv_Main::DrawDSNF() { ::DrawDSNF(surface); }
void TfmKiv_Main::DrawPSNF() { ::DrawPSNF(surface); }
void TfmKiv_Main::DrawKSNF() { ::DrawKSNF(surface); }
void TfmKiv_Main::DrawAPSNF() { ::DrawAPSNF(surface); }
void TfmKiv_Main::DrawISNF1() { ::DrawISNF1(surface); }
void TfmKiv_Main::DrawISNF2() { ::DrawISNF2(surface); }
void TfmKiv_Main::DrawWebb() { ::DrawWebb(surface); }
void TfmKiv_Main::DrawMDNF()
{
    ::DrawMDNF(surface, [this] {
        QApplication::restoreOverrideCursor();
        dialogs->ShowNonCovered(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
}

void TfmKiv_Main::ClearPicture() { imView->ClearPicture(); }

void TfmKiv_Main::EnableWrite() { miWrite->setEnabled(true); }

void TfmKiv_Main::SetScrollRange(int range)
{
    scrollRange = range;
    imView->setMinimumHeight(range);
}

void TfmKiv_Main::SetScrollPosition(int pos) { sbScroll->verticalScrollBar()->setValue(pos); }

QSize TfmKiv_Main::ImageSize() const
{
    // Computed rather than read from the widget: the scroll box lays its
    // image out only later, when events are processed.
    QSize size = sbScroll->maximumViewportSize();
    if (scrollRange > size.height()) {
        size.rwidth() -=
            sbScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbScroll->verticalScrollBar());
        size.setHeight(scrollRange);
    }
    return size;
}

void TfmKiv_Main::SetPicture(const QImage &surface) { imView->SetPicture(surface); }

void TfmKiv_Main::PictureChanged() { imView->update(); }

void TfmKiv_Main::Repaint()
{
    // Lay the scroll box out now (its scroll bar may have just appeared, which
    // narrows the image), so the surface shows where it will stay.
    for (int pass = 0; pass < 3 && imView->size() != ImageSize(); ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    imView->repaint();
}
