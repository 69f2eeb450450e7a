#pragma once

#include <QApplication>

class UserDialogsT;

// The application object. An exception that a handler lets escape reaches the
// exception display here instead of ending the program.
class TKivApplication : public QApplication {
    Q_OBJECT
public:
    TKivApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static void ShowException(const QString &text);
    // Where the exception display goes; the real message box by default.
    static void SetDialogs(UserDialogsT *dialogs);
};
