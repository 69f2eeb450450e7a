#include "app/KivApplication.h"

#include "app/UserDialogs.h"

TKivApplication::TKivApplication(int &argc, char **argv, UserDialogsT &dialogs)
    : QApplication(argc, argv), dialogs(dialogs)
{
    setApplicationName("Kiv Zerarodar");
    // Wayland finds the window's desktop entry, and so its icon, by this name.
    setDesktopFileName(KIV_APP_ID);
}

bool TKivApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunShowingErrors(dialogs, activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
