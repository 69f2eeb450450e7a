#include "tests/app/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "app/HelpWindow.h"
#include "describe/Presentations.h"

namespace {

class HelpTest : public AppFixture {
protected:
    TfmHelp *Help() { return window->findChild<TfmHelp *>("fmHelp"); }
    THelpBrowser *Browser() { return Help()->findChild<THelpBrowser *>("tbHelp"); }
    QString PageShown() { return Browser()->source().fileName(); }
    // The picture the page shows under `name`, as the browser loads it.
    QImage PageImage(const QString &name)
    {
        return Browser()->loadResource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    }
};

// F1 opens the help window: on the contents without a drawing, on the page
// of the presentation drawn with one; a second F1 brings back the same window.
TEST_F(HelpTest, F1OpensTheHelpAtThePageOfTheDrawing)
{
    TfmKiv_Main &w = Start();
    EXPECT_EQ(w.findChild<QAction *>("miHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w.findChild<QAction *>("miHelp")->text(), "Kiv Zerarodar &Help");
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(Help()->windowTitle(), "Kiv Zerarodar Help");
    EXPECT_EQ(PageShown(), "index.html");
    // Closing the main window ends the program, the help open or not.
    EXPECT_FALSE(Help()->testAttribute(Qt::WA_QuitOnClose));

    Open(WriteFile("t.tab", "4 Ones 1 2"));
    Trigger("miKMap");
    Trigger("miHelp");
    EXPECT_EQ(w.findChildren<TfmHelp *>().size(), 1);
    EXPECT_EQ(PageShown(), "kmap.html");
    EXPECT_EQ(Help()->findChild<QListWidget *>("lbPages")->currentItem()->text(), "Karnaugh Map");
}

// A page for each presentation, named in the list by the presentation's
// name, with its example drawn as the window draws it; the table file,
// the formulas and the keys have theirs; every link leads to a page.
TEST_F(HelpTest, EachPresentationHasAPageWithItsExample)
{
    Start();
    Trigger("miHelp");
    auto *list = Help()->findChild<QListWidget *>("lbPages");
    const QStringList pages = TfmHelp::Pages();
    ASSERT_EQ(list->count(), pages.size());
    EXPECT_EQ(pages.size(), int(Presentations().size()) + 4);
    for (const char *page : {"index.html", "table-file.html", "formulas.html", "shortcuts.html"})
        EXPECT_TRUE(pages.contains(page)) << page;
    for (const PresentationT &presentation : Presentations()) {
        SCOPED_TRACE(presentation.name);
        const auto row = static_cast<int>(pages.indexOf(HelpPage(presentation)));
        ASSERT_GE(row, 0);
        list->setCurrentRow(row);
        EXPECT_EQ(PageShown(), HelpPage(presentation));
        EXPECT_EQ(list->item(row)->text().toStdString(), PresentationTitle(presentation));
        EXPECT_TRUE(Help()->findChild<QTextBrowser *>()->documentTitle().startsWith(
            QString::fromStdString(PresentationTitle(presentation))));
        const QString html = Browser()->toHtml();
        const QString example = "example-" + QString::fromUtf8(presentation.name) + ".png";
        EXPECT_TRUE(html.contains(example));
        const QImage shown = PageImage(example);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, HelpExample(QString::fromUtf8(presentation.name), window->Pictures()));
        // The installed page's picture, drawn by kiv-render, is the same.
        QImage installed(QString(KIV_HELP_PICTURES "/") + example);
        ASSERT_FALSE(installed.isNull()) << example.toStdString();
        EXPECT_EQ(installed.convertToFormat(shown.format()), shown);
    }
    const QRegularExpression link("href=\"([^\"#:]+)\"");
    for (const QString &page : pages) {
        QFile file(":/help/" + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &m : link.globalMatch(text))
            EXPECT_TRUE(pages.contains(m.captured(1)))
                << page.toStdString() << " links to " << m.captured(1).toStdString();
    }
    EXPECT_EQ(HelpExample("NoSuchForm", window->Pictures()), QImage());
}

// The page of the formulas names every binding level the reader has.
TEST_F(HelpTest, TheFormulaPageTellsTheBindingLevels)
{
    QFile file(":/help/formulas.html");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char *sign : {"negation", "Peirce arrow", "conjunction", "disjunction", "implication", "equivalence"})
        EXPECT_TRUE(text.contains(sign)) << sign;
    // Tightest first.
    EXPECT_LT(text.indexOf("<td>negation"), text.indexOf("<td>conjunction"));
    EXPECT_LT(text.indexOf("<td>conjunction"), text.indexOf("<td>disjunction"));
    EXPECT_LT(text.indexOf("<td>disjunction"), text.indexOf("<td>implication"));
    EXPECT_LT(text.indexOf("<td>implication"), text.indexOf("<td>equivalence"));
}

} // namespace
