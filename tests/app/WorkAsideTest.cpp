#include "app/WorkAside.h"

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Presses Stop on the dialog once it is shown; counts the dialogs seen.
class StopPresserT {
public:
    explicit StopPresserT(QWidget &owner)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, &owner] {
            auto *dialog = owner.findChild<QProgressDialog *>("dlgWorkAside");
            if (!dialog || !dialog->isVisible() || dialog->wasCanceled())
                return;
            ++dialogs;
            label = dialog->labelText();
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == "&Stop")
                    button->click();
        });
        poll.start(20);
    }
    int dialogs = 0;
    QString label;

private:
    QTimer poll;
};

} // namespace

// Work that ends at once shows no dialog; long work gets one, whose Stop asks
// the work to stop; either way the work is over when RunAside returns.
TEST(WorkAside, LongWorkIsOfferedAStopAndShortWorkIsNot)
{
    QWidget owner;
    owner.show();
    StopPresserT presser(owner);
    bool ran = false;
    RunAside(&owner, "Title", "Working: %1.", [&](std::stop_token, AsideProgressT &) { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(presser.dialogs, 0);

    bool stopped = false;
    RunAside(&owner, "Title", "Working: %1.", [&](std::stop_token stop, AsideProgressT &) {
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stopped = true;
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(presser.dialogs, 1);
    EXPECT_EQ(presser.label, "Working: 0 s.");
    EXPECT_EQ(owner.findChild<QProgressDialog *>("dlgWorkAside"), nullptr);
}

// The dialog shows what the work told of its progress before the time.
TEST(WorkAside, TheDialogShowsTheProgressTold)
{
    QWidget owner;
    owner.show();
    StopPresserT presser(owner);
    RunAside(&owner, "Title", "Working: %1.", [&](std::stop_token stop, AsideProgressT &told) {
        told.Tell("best 181 literals, at least 171");
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_EQ(presser.dialogs, 1);
    EXPECT_EQ(presser.label, "Working: best 181 literals, at least 171, 0 s.");
}

TEST(WorkAside, WhatTheWorkThrowsIsThrownAfterItEnds)
{
    QWidget owner;
    EXPECT_THROW(
        RunAside(&owner, "Title", "%1", [](std::stop_token, AsideProgressT &) { throw std::runtime_error("no"); }),
        std::runtime_error);
}
