#include "app/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

TfmAbout::TfmAbout(QWidget *owner) : QDialog(owner)
{
    setObjectName("fmAbout");
    setAccessibleName("About Kiv Zerarodar");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, 281, 161);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    // The largest size the icon is drawn at that fits its 65 x 57 place.
    constexpr int IconSize = 48;
    auto *icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setGeometry(8, 8, 65, 57);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (owner)
        icon->setPixmap(owner->windowIcon().pixmap(IconSize, IconSize));

    // A label is at least a line of its font tall: the box does not take the
    // window's font, and a line of the font it has may be taller than 13 px,
    // which would cut the descenders off.
    auto label = [panel](const char *name, const QString &text, QPoint at, int width) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(name);
        l->setGeometry(QRect(at, QSize(width, std::max(13, l->fontMetrics().height()))));
        return l;
    };
    label("ProductName", "Product Name: Kiv Zerarodar", {88, 16}, 180);
    label("Version", "Version: " KIV_VERSION, {88, 40}, 100);
    label("Copyright", "Written for the course in mathematical logic", {8, 80}, 265);
    QLabel *comments = label("Comments", "Comments: Made as a Labwork for Math. Logic", {8, 104}, 223);
    comments->setWordWrap(true);
    comments->resize(223, std::max(comments->height(), comments->heightForWidth(223)));
    QLabel *licence =
        label("Licence", "Free software under the MIT licence", {8, comments->geometry().bottom() + 5}, 265);
    licence->setWordWrap(true);
    licence->resize(265, std::max(licence->height(), licence->heightForWidth(265)));

    // The box keeps its size unless a large font needs more room below.
    const int panelHeight = std::max(161, licence->geometry().bottom() + 9);
    panel->resize(281, panelHeight);
    setFixedSize(298, panelHeight + 52);

    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(111, panelHeight + 19, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    ok->setFocus();
}
