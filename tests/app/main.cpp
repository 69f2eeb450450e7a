#include <gtest/gtest.h>

#include "AppFixture.h"
#include "KivApplication.h"

namespace {
ScriptedDialogsT applicationDialogs;
} // namespace

ScriptedDialogsT &ApplicationDialogs() { return applicationDialogs; }

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    TKivApplication application(argc, argv, applicationDialogs);
    return RUN_ALL_TESTS();
}
