/*
 * Checks that an exception thrown in an event handler ends as a message in the application's
 * dialogs and does not stop event handling. An object throws on a user event, which each case
 * delivers twice: sent directly, then through the queue. The last test checks the desktop entry's
 * name.
 */
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QEvent>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "app/KivApplication.h"

namespace {

// A handler that fails the way a platform error does, or as memory that
// runs out.
class ThrowingObjectT : public QObject {
public:
    explicit ThrowingObjectT(std::function<void()> fail) : fail(std::move(fail)) {}
    bool event(QEvent *e) override
    {
        // Other events take the usual path, so the object fails only when the test asks it to.
        if (e->type() == QEvent::User)
            fail();
        return QObject::event(e);
    }

private:
    std::function<void()> fail;
};

} // namespace

TEST(KivApplication, AnEscapedErrorReachesTheExceptionDisplayAndTheLoopGoesOn)
{
    const struct {
        const char *name;
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {"platform error", [] { throw std::runtime_error("Cannot create file /nowhere/f.bmp"); },
         "Cannot create file /nowhere/f.bmp."},
        {"memory", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"memory of an array", [] { throw std::bad_array_new_length(); }, "Out of memory."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogsT &dialogs = ApplicationDialogs();
        // The dialogs are shared by the whole test program, so messages from earlier cases are
        // removed.
        dialogs.errors.clear();
        ThrowingObjectT object(c.fail);
        QEvent first(QEvent::User);
        EXPECT_FALSE(QApplication::sendEvent(&object, &first));
        // The queue takes ownership of a posted event, hence the new; the sent one stays on the
        // stack.
        QApplication::postEvent(&object, new QEvent(QEvent::User));
        QApplication::processEvents();
        // One message for each delivery: the second shows that events are still handled after the
        // first error.
        EXPECT_EQ(dialogs.errors, QStringList({c.shown, c.shown}));
        EXPECT_EQ(QApplication::applicationName(), "Kiv Zerarodar");
    }
}

// The installed desktop entry is org.kivzerarodar.Kiv.desktop.
TEST(KivApplication, NamesItsDesktopEntry) { EXPECT_EQ(QGuiApplication::desktopFileName(), "org.kivzerarodar.Kiv"); }
