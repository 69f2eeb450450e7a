/*
 * Checks the About dialog by the pixels it paints as well as by the places and texts of its
 * widgets. Two tests open it from the main window's menu action, with their checks in a callback
 * that the scripted dialogs run in place of a user; the third builds the dialog directly under
 * several application fonts. A label counts as whole when it paints as much ink as a taller copy
 * of itself. The icon test compares the pictures in use with those in the resources, pixel by
 * pixel.
 */
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "app/About.h"

namespace {

const char *const TextLabels[] = {"ProductName", "Version", "Copyright", "Comments", "Licence"};

// How much ink a label's picture holds: how much darker than its background
// its pixels are, all told.
int64_t Ink(QLabel &label)
{
    // The picture is what the label paints at its present size, so text cut off by its edges is
    // missing from the sum.
    const QImage image = label.grab().toImage();
    const int background = qGray(label.palette().color(QPalette::Window).rgb());
    int64_t ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += std::max(0, background - qGray(image.pixel(x, y)));
    return ink;
}

// Whether the label shows its text whole: as much ink as the same label ten
// pixels taller, where the text sits five pixels lower and nothing is cut.
void ExpectWholeText(QLabel &label)
{
    SCOPED_TRACE(label.objectName().toStdString());
    EXPECT_GE(label.height(), label.fontMetrics().height());
    QLabel roomy(label.text());
    roomy.setFont(label.font());
    // The copy needs the same wrapping and width, or its lines could break elsewhere and the sums
    // would differ for a label that is not cut.
    roomy.setWordWrap(label.wordWrap());
    roomy.resize(label.width(), label.height() + 10);
    const int64_t shown = Ink(label);
    // A label that paints nothing would equal its blank copy, so some ink is required first.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(shown, Ink(roomy));
}

// Sets the application's font for as long as it lives.
class AppFontT {
public:
    // The member is initialised before the body runs, so it holds the font from before the change.
    explicit AppFontT(const QFont &font) : previous(QApplication::font()) { QApplication::setFont(font); }
    ~AppFontT() { QApplication::setFont(previous); }
    // A copy would set the old font back a second time, at its own end.
    AppFontT(const AppFontT &) = delete;
    AppFontT &operator=(const AppFontT &) = delete;

private:
    QFont previous;
};

} // namespace

class AboutTest : public AppFixture {};

TEST_F(AboutTest, LabelsShowTheirWholeText)
{
    Start();
    // The checks run only if the dialog opens, and a failed ASSERT leaves only the callback; the
    // count at the end proves that they ran, and once.
    int shown = 0;
    dialogs.onModal = [&](QDialog &box) {
        ++shown;
        for (const char *name : TextLabels) {
            auto *label = box.findChild<QLabel *>(name);
            ASSERT_NE(label, nullptr) << name;
            ExpectWholeText(*label);
        }
        EXPECT_EQ(box.findChild<QLabel *>("Copyright")->pos(), QPoint(8, 80));
        EXPECT_EQ(box.findChild<QLabel *>("Copyright")->text(), "Written for the course in mathematical logic");
        EXPECT_EQ(box.findChild<QLabel *>("Licence")->text(), "Free software under the MIT licence");
        // Below the comments, within the panel.
        EXPECT_GT(box.findChild<QLabel *>("Licence")->y(), box.findChild<QLabel *>("Comments")->geometry().bottom());
        // A widget's geometry is relative to its parent, so the label's is moved by the panel's
        // position before the two are compared.
        EXPECT_TRUE(box.findChild<QWidget *>("Panel1")->geometry().contains(
            box.findChild<QLabel *>("Licence")->geometry().translated(box.findChild<QWidget *>("Panel1")->pos())));
    };
    Trigger("miAbout");
    EXPECT_EQ(shown, 1);
}

TEST_F(AboutTest, LabelsGrowWithTheirFont)
{
    for (const int pixels : {11, 12, 16, 20}) {
        SCOPED_TRACE(pixels);
        QFont font("DejaVu Sans");
        font.setPixelSize(pixels);
        // Set before the dialog is built, which then starts with this font; the dialog, declared
        // later, is destroyed before the old font returns.
        const AppFontT appFont(font);
        TfmAbout box(nullptr);
        for (const char *name : TextLabels) {
            auto *label = box.findChild<QLabel *>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->font().pixelSize(), pixels);
            EXPECT_GE(label->height(), QFontMetrics(font).height()) << name;
            ExpectWholeText(*label);
        }
    }
}

TEST_F(AboutTest, IconIsDrawnForItsPlace)
{
    TfmKiv_Main &w = Start();
    const QImage large(":/Icon48.png");
    const QImage small(":/Icon.png");
    ASSERT_EQ(large.size(), QSize(48, 48));
    ASSERT_EQ(small.size(), QSize(16, 16));
    EXPECT_TRUE(w.windowIcon().availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(w.windowIcon().availableSizes().contains(QSize(48, 48)));
    // Both sides are brought to one pixel format because QImage holds images of different formats
    // unequal.
    EXPECT_EQ(w.windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              small.convertToFormat(QImage::Format_ARGB32))
        << "small uses keep the icon drawn at 16 x 16";

    int shown = 0;
    dialogs.onModal = [&](QDialog &box) {
        ++shown;
        const auto *icon = box.findChild<QLabel *>("ProgramIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->geometry(), QRect(8, 8, 65, 57));
        const QImage shownIcon = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shownIcon, large.convertToFormat(QImage::Format_ARGB32)) << "the 48 x 48 drawing, not a scaled one";
    };
    Trigger("miAbout");
    EXPECT_EQ(shown, 1);
}
