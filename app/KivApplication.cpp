#include "KivApplication.h"

#include "UserDialogs.h"

TKivApplication::TKivApplication(int &argc, char **argv, UserDialogsT &dialogs)
    : QApplication(argc, argv), dialogs(dialogs)
{
    setApplicationName("Kiv-Zerarodar");
}

bool TKivApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunShowingErrors(dialogs, activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
