#include <gtest/gtest.h>

#include "KivApplication.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    TKivApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
