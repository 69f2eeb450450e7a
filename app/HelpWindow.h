#pragma once

#include <QTextBrowser>
#include <QWidget>

class QListWidget;
struct PicturesT;
struct PresentationT;

// The help's pages, as installed beside the program's other documents, read
// from the program's resources; the example pictures they show are drawn
// here, from the program's own pictures, as the window draws them.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    THelpBrowser(const PicturesT &pictures, QWidget *parent);
    QVariant loadResource(int type, const QUrl &name) override;

private:
    const PicturesT &pictures;
};

// "Kiv Zerarodar Help": the list of the pages beside the page shown.
class TfmHelp : public QWidget {
    Q_OBJECT
public:
    TfmHelp(const PicturesT &pictures, QWidget *owner);
    // Shows `page` ("dsnf.html"), and selects it in the list.
    void ShowPage(const QString &page);
    // The pages in the order of the list, index.html first.
    static QStringList Pages();

private:
    THelpBrowser *browser;
    QListWidget *pages;
};

// The page of a presentation: "dsnf.html".
QString HelpPage(const PresentationT &presentation);
// The example of the pages drawn as the presentation ("DSNF"), as the window
// draws it; null for a name of none.
QImage HelpExample(const QString &presentationName, const PicturesT &pictures);
// Shows the help window of `owner`, made once, at `page`, in front.
TfmHelp &ShowHelp(QWidget &owner, const PicturesT &pictures, const QString &page = "index.html");
