#pragma once

#include <QGuiApplication>

// The wait cursor while long work holds the program; undone however the work
// ends.
struct WaitCursorT {
    WaitCursorT() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorT() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursorT(const WaitCursorT &) = delete;
    WaitCursorT &operator=(const WaitCursorT &) = delete;
};
