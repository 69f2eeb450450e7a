/*
 * Runs a piece of work on a second thread while the calling thread waits in an event loop, in up
 * to two stages: a short one without a dialog, then one with a progress dialog that can request a
 * stop. The worker shares the locals of RunAside by reference, so the thread is joined on the way
 * out before they go.
 */
#include "app/WorkAside.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace {

// How long work runs before the dialog offers to stop it.
constexpr int DialogDelay = 400; // ms

} // namespace

void RunAside(QWidget *owner, const QString &title, const QString &label, const AsideWorkT &work)
{
    std::stop_source stopSource;
    AsideProgressT told;
    std::exception_ptr failure;
    std::atomic<bool> ended = false;
    QEventLoop waiting;
    std::thread worker([&] {
        try {
            work(stopSource.get_token(), told);
        } catch (...) {
            // An exception leaving the thread function would terminate the program, so it is kept
            // for the caller's thread.
            failure = std::current_exception();
        }
        // Set before the quit is posted: if the check after the first wait still sees false, the
        // quit is yet to come and will end the second wait.
        ended = true;
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Paint and timers go on; input waits.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &waiting, &QEventLoop::quit);
    patience.start(DialogDelay);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    patience.stop();
    if (!ended) {
        QProgressDialog progress(owner);
        progress.setObjectName("dlgWorkAside");
        progress.setWindowTitle(title);
        progress.setWindowModality(Qt::WindowModal);
        progress.setCancelButtonText("&Stop");
        progress.setRange(0, 0);
        // Turns off the progress dialog's own delay, as DialogDelay has already passed.
        progress.setMinimumDuration(0);
        QElapsedTimer clock;
        clock.start();
        auto showTime = [&] {
            const QString seconds = QString::number(clock.elapsed() / 1000) + " s";
            const QString far = told.Text();
            progress.setLabelText(label.arg(far.isEmpty() ? seconds : far + ", " + seconds));
        };
        showTime();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, &progress, showTime);
        ticks.start(1000);
        // Esc, the button and the window's close button all stop.
        auto stop = [&] { stopSource.request_stop(); };
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, stop);
        QObject::connect(&progress, &QDialog::rejected, &progress, stop);
        progress.show();
        // The dialog is modal: the owner takes no input until it ends.
        waiting.exec();
    }
    worker.join();
    // Read without a lock, since join has ended the only writer.
    if (failure)
        std::rethrow_exception(failure);
}
