#pragma once

#include <QApplication>

class UserDialogsT;

// The application object. An exception that a handler lets escape reaches the
// exception display here instead of ending the program.
class TKivApplication : public QApplication {
    Q_OBJECT
public:
    // `dialogs` shows the exception display; it must outlive the application.
    TKivApplication(int &argc, char **argv, UserDialogsT &dialogs);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    UserDialogsT &dialogs;
};
