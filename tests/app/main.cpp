#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "app/KivApplication.h"
#include "tests/app/AppFixture.h"

namespace {
ScriptedDialogsT applicationDialogs;
} // namespace

ScriptedDialogsT &ApplicationDialogs() { return applicationDialogs; }

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    // Recent tables go to a settings folder of this test process's own: ctest
    // runs many at once.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    TKivApplication application(argc, argv, applicationDialogs);
    return RUN_ALL_TESTS();
}
