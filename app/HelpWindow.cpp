/*
 * Lists the help pages beside a browser that reads them from the program's resources, and draws
 * their example pictures when a page asks for them. The list and the browser drive each other: a
 * row made current sets the browser's source, and a source reached by a link makes its row
 * current. Page file names are the common key, carried by the list's items and looked up in
 * Pages(). ShowHelp finds the owner's window or makes it, then sends it to a page.
 */
#include "app/HelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <string>

#include "describe/DerivedResults.h"
#include "describe/Presentations.h"
#include "render/Crop.h"
#include "render/DrawPresentation.h"
#include "render/FormulaSurface.h"
#include "render/HeadlessHost.h"
#include "render/Replay.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/TruthTable.h"

namespace {

constexpr const char *PagesRoot = "qrc:/help/";
// The installed pages name their pictures so, beside them.
const QRegularExpression ExampleName("^example-(.+)\\.png$");

// Falls back to the file name where the page cannot be opened or has no title. The pattern's dot
// does not match a line break, so the title has to stand on one line.
QString PageTitle(const QString &page)
{
    QFile file(":/help/" + page);
    if (!file.open(QIODevice::ReadOnly))
        return page;
    const QRegularExpressionMatch title =
        QRegularExpression("<title>(.*)</title>").match(QString::fromUtf8(file.readAll()));
    return title.hasMatch() ? title.captured(1) : page;
}

} // namespace

QString HelpPage(const PresentationT &presentation)
{
    std::string page(presentation.name);
    // The parameter is an unsigned char because std::tolower is undefined for a negative char.
    std::ranges::transform(page, page.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return QString::fromStdString(page) + ".html";
}

QImage HelpExample(const QString &presentationName, const PicturesT &pictures)
{
    const PresentationT *presentation = FindPresentation(presentationName.toStdString());
    if (!presentation)
        return {};
    // A fresh table and fresh derived results for each call, so the example never depends on the
    // table open in the window.
    TruthTableT table;
    MakeFormulaTable(ParseFormula(KIV_HELP_EXAMPLE).formula, table);
    HeadlessHostT host;
    FormulaSurfaceT surface(host, pictures, table);
    DerivedResultsT derived;
    DrawPresentation(*presentation, surface, derived);
    // Cut to what is drawn: the page has no room for the view's white.
    if (const std::shared_ptr<const DisplayListT> &drawing = host.Drawing())
        return RenderImage(CroppedDrawing(*drawing), 1, SignDrawingT::Pictures);
    // Reached when the host holds no display list; its picture is returned uncropped.
    return host.Picture();
}

THelpBrowser::THelpBrowser(const PicturesT &pictures, QWidget *parent) : QTextBrowser(parent), pictures(pictures)
{
    setObjectName("tbHelp");
    setAccessibleName("Help page");
    setOpenExternalLinks(true);
}

QVariant THelpBrowser::loadResource(int type, const QUrl &name)
{
    // For "example-DSNF.png" the captured name is "DSNF", and the picture is drawn now. Other
    // images and the pages themselves go to QTextBrowser.
    if (type == QTextDocument::ImageResource)
        if (const QRegularExpressionMatch example = ExampleName.match(name.fileName()); example.hasMatch())
            return HelpExample(example.captured(1), pictures);
    return QTextBrowser::loadResource(type, name);
}

QStringList TfmHelp::Pages()
{
    QStringList list{"index.html"};
    for (const PresentationT &presentation : Presentations())
        list << HelpPage(presentation);
    list << "table-file.html"
         << "formulas.html"
         << "shortcuts.html";
    return list;
}

TfmHelp::TfmHelp(const PicturesT &pictures, QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName("fmHelp");
    // Open or not, it does not keep the program running once the main
    // window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("Kiv Zerarodar Help");
    resize(820, 600);
    auto *layout = new QHBoxLayout(this);
    pages = new QListWidget(this);
    pages->setObjectName("lbPages");
    pages->setAccessibleName("Help pages");
    pages->setFixedWidth(180);
    // A presentation's page by its name alone, as the Tools menu has it.
    for (const QString &page : Pages()) {
        QString title = PageTitle(page);
        for (const PresentationT &presentation : Presentations())
            if (HelpPage(presentation) == page)
                title = QString::fromStdString(PresentationTitle(presentation));
        auto *item = new QListWidgetItem(title, pages);
        // The handlers need the file name back, and the title shown does not give it.
        item->setData(Qt::UserRole, page);
    }
    browser = new THelpBrowser(pictures, this);
    layout->addWidget(pages);
    layout->addWidget(browser, 1);
    connect(pages, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            browser->setSource(QUrl(PagesRoot + item->data(Qt::UserRole).toString()));
    });
    // A link followed selects its page in the list.
    connect(browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &source) {
        // fileName() leaves out the path and an anchor, so a link within a page keeps its row. A
        // page not in the list gives -1 and leaves the selection. Comparing with the current row
        // ends the round between the two handlers.
        const auto row = static_cast<int>(Pages().indexOf(source.fileName()));
        if (row >= 0 && row != pages->currentRow())
            pages->setCurrentRow(row);
    });
}

void TfmHelp::ShowPage(const QString &page)
{
    // Setting the row is enough for a listed page, as the list's handler loads it. A page outside
    // the list is loaded directly.
    const auto row = static_cast<int>(Pages().indexOf(page));
    if (row >= 0 && row != pages->currentRow())
        pages->setCurrentRow(row);
    else if (row < 0)
        browser->setSource(QUrl(PagesRoot + page));
}

TfmHelp &ShowHelp(QWidget &owner, const PicturesT &pictures, const QString &page)
{
    auto *help = owner.findChild<TfmHelp *>("fmHelp", Qt::FindDirectChildrenOnly);
    if (!help)
        help = new TfmHelp(pictures, &owner);
    help->ShowPage(page);
    help->show();
    help->raise();
    help->activateWindow();
    return *help;
}
