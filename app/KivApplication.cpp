#include "KivApplication.h"

#include <exception>

#include "UserDialogs.h"

namespace {
UserDialogsT defaultDialogs;
UserDialogsT *currentDialogs = &defaultDialogs;
} // namespace

TKivApplication::TKivApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName("Kiv-Zerarodar");
}

bool TKivApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowException(QString::fromStdString(e.what()));
    } catch (...) {
        ShowException("Unknown error");
    }
    return false;
}

void TKivApplication::ShowException(const QString &text)
{
    currentDialogs->ShowError(activeWindow(), ErrorDisplayText(text));
}

void TKivApplication::SetDialogs(UserDialogsT *dialogs) { currentDialogs = dialogs ? dialogs : &defaultDialogs; }
