#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QEvent>

#include <stdexcept>

#include "app/KivApplication.h"

namespace {

// A handler that fails the way a platform error does.
class ThrowingObjectT : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Cannot create file /nowhere/f.bmp");
        return QObject::event(e);
    }
};

} // namespace

TEST(KivApplication, AnEscapedErrorReachesTheExceptionDisplayAndTheLoopGoesOn)
{
    ScriptedDialogsT &dialogs = ApplicationDialogs();
    dialogs.errors.clear();
    ThrowingObjectT object;
    QEvent first(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(&object, &first));
    QApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::processEvents();
    EXPECT_EQ(dialogs.errors,
              QStringList({"Cannot create file /nowhere/f.bmp.", "Cannot create file /nowhere/f.bmp."}));
    EXPECT_EQ(QApplication::applicationName(), "Kiv Zerarodar");
}

// The installed desktop entry is org.kivzerarodar.Kiv.desktop.
TEST(KivApplication, NamesItsDesktopEntry) { EXPECT_EQ(QGuiApplication::desktopFileName(), "org.kivzerarodar.Kiv"); }
